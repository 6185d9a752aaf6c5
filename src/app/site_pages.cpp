/*
 * Opens a page of the configured update site in the desktop's browser, or says that no site is
 * set, or shows the address when no browser opens.
 */
#include "app/site_pages.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/dialogs.h"
#include "engine/update_check.h"
#include "i18n/qt_text.h"

namespace velloria {

QString NoSiteMessage() {
  return "No update site is configured. Write the site's address (http:// or https://) on "
         "the line after [UpdateSite] in the settings file Velloria.ini.";
}

void OpenSitePage(QWidget* parent, Dialogs& dialogs, const std::string& site, const char* path) {
  const std::string page = SitePage(site, path);
  if (page.empty()) {
    dialogs.ShowMessage(parent, NoSiteMessage());
    return;
  }
  const QString address = QString::fromStdString(page);
  // Strict parsing refuses a malformed address; when opening fails, the address is shown so it can
  // be copied.
  if (!QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode))) {
    dialogs.ShowError(
        parent,
        i18n::TrMessage("No web browser could be opened. The page's address is:\n%1").arg(address));
  }
}

}  // namespace velloria
