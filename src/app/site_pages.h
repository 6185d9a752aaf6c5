// The product site's pages, opened with the desktop's default handler. The site is the
// "[UpdateSite]" setting; without one the commands say so instead of opening anything.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace velloria {

class Dialogs;

// The message shown where a command needs the site and none is configured.
QString NoSiteMessage();

// Opens the page at `path` of `site` in the desktop's browser. Without a usable site, says
// that none is configured; when no browser opens, shows the address to copy.
void OpenSitePage(QWidget* parent, Dialogs& dialogs, const std::string& site, const char* path);

}  // namespace velloria
