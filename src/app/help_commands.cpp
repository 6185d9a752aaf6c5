/*
 * Connects the Help-menu actions and the print action of the main window to their commands, and
 * runs the update check. Each command does nothing while the main window reports Processing. The
 * secondary windows are direct children of the main window, found with findChild and created on
 * first use by WindowOf, so each is made once and then reused. Every update check goes through one
 * UpdateChecker child that InstallHelpCommands creates, so it must run before any check; each
 * started check connects a single-shot handler that reports the outcome. The site is read from
 * freshly collected settings each time it is needed.
 */
#include "app/help_commands.h"

#include <QAction>
#include <QRandomGenerator>
#include <functional>

#include "app/about_window.h"
#include "app/credits_window.h"
#include "app/donation_window.h"
#include "app/main_window.h"
#include "app/print_preview_window.h"
#include "app/site_pages.h"
#include "app/update_checker.h"
#include "i18n/qt_text.h"
#include "velloria_version.h"

namespace velloria {

using i18n::Text;

namespace {

// Collects the settings on each call, so a changed site applies from the next command on.
std::string Site(MainWindow& form) { return form.CollectSettings().UpdateSite; }

// The window of type W that belongs to `form`, made on first use.
template <typename W, typename... Args>
W* WindowOf(MainWindow& form, Args&&... args) {
  // Searches direct children only; a new window gets the form as its last constructor argument,
  // which makes it the window's parent.
  W* window = form.findChild<W*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) window = new W(std::forward<Args>(args)..., &form);
  return window;
}

void Raise(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

// The offer of a new version: line 182 naming the site, then the version and " ?".
void OfferDownload(MainWindow& form, const UpdateAnswer& answer) {
  const std::string site = Site(form);
  const QString text = QString::fromStdString(
      i18n::FillIn(i18n::CurrentCatalogue().line(Text::DownloadVersionInvitation), site) + " " +
      answer.version + " ?");
  // An empty title; OK opens the download page on the same site.
  if (form.dialogs().AskOkCancel(&form, "", text)) {
    OpenSitePage(&form, form.dialogs(), site, kDownloadPagePath);
  }
}

UpdateChecker& CheckerOf(MainWindow& form) {
  // Expects a direct child named UpdateChecker to exist whenever a check starts.
  return *form.findChild<UpdateChecker*>("UpdateChecker", Qt::FindDirectChildrenOnly);
}

// Starts a check; `manual` answers every outcome, the silent one only a new version.
void StartCheck(MainWindow& form, bool manual) {
  UpdateChecker& checker = CheckerOf(form);
  QAction* command = form.findChild<QAction*>("CheckForUpdate");
  if (!checker.start(Site(form), kVersion)) return;  // the running check will answer
  // Only a manual check disables the menu command; the handler enables it again whatever the
  // outcome.
  if (manual && command != nullptr) command->setEnabled(false);
  QObject::connect(
      &checker, &UpdateChecker::finished, &form,
      [&form, manual, command](const UpdateAnswer& answer) {
        if (command != nullptr) command->setEnabled(true);
        switch (answer.verdict) {
          case UpdateVerdict::NewVersion:
            OfferDownload(form, answer);
            break;
          case UpdateVerdict::UpToDate:
            if (manual) form.dialogs().ShowMessage(&form, i18n::TrLabel(Text::UpToDate));
            break;
          case UpdateVerdict::NoInformation:
            if (manual) {
              form.dialogs().ShowError(
                  &form, i18n::TrMessage("The update site gave no version information.\n%1")
                             .arg(i18n::TrEngine(answer.error)));
            }
            break;
        }
      },
      Qt::SingleShotConnection);
}

void CheckForUpdate(MainWindow& form) {
  if (form.runContext().Processing) return;
  // An empty page address means no site is configured, so the user is told so instead of a check
  // starting.
  if (SitePage(Site(form), kVersionFilePath).empty()) {
    form.dialogs().ShowMessage(&form, NoSiteMessage());
    return;
  }
  StartCheck(form, true);
}

void OnlineHelp(MainWindow& form) {
  if (form.runContext().Processing) return;
  const std::string site = Site(form);
  if (SitePage(site, kHelpPagePath).empty()) {
    form.dialogs().ShowMessage(&form, NoSiteMessage());
    return;
  }
  const QString question = QString::fromStdString(
      i18n::FillIn(i18n::CurrentCatalogue().line(Text::OnlineHelpQuestion), site));
  if (form.dialogs().AskOkCancel(&form, "", question)) {
    OpenSitePage(&form, form.dialogs(), site, kHelpPagePath);
  }
}

void Print(MainWindow& form) {
  if (form.runContext().Processing) return;
  // The preview window is built once with the settings and the dialogs, and prepared again on
  // every Print.
  auto* window = WindowOf<PrintPreviewWindow>(form, form.state().ws, form.dialogs());
  window->prepare();
  Raise(window);
}

// Connects the placeholder action `name`: enabled, its hint cleared, and its earlier
// connections replaced.
void Connect(MainWindow& form, const char* name, std::function<void()> command) {
  QAction* action = form.findChild<QAction*>(name);
  if (action == nullptr) return;
  // Removes every triggered connection from this action to the form, so installing twice leaves a
  // single handler per action.
  QObject::disconnect(action, &QAction::triggered, &form, nullptr);
  action->setEnabled(true);
  action->setToolTip({});
  QObject::connect(action, &QAction::triggered, &form, std::move(command));
}

}  // namespace

void InstallHelpCommands(MainWindow& form) {
  form.setWindowTitle(QString("Velloria ") + kVersion);
  // Owned by the form as its parent; CheckerOf finds it later.
  new UpdateChecker(&form);
  Connect(form, "Print", [&form] { Print(form); });
  Connect(form, "OnlineHelp", [&form] { OnlineHelp(form); });
  Connect(form, "CheckForUpdate", [&form] { CheckForUpdate(form); });
  Connect(form, "Credits", [&form] {
    if (!form.runContext().Processing) Raise(WindowOf<CreditsWindow>(form));
  });
  Connect(form, "About", [&form] {
    if (form.runContext().Processing) return;
    auto* window = WindowOf<AboutWindow>(form, form.dialogs());
    window->setSite(Site(form));
    Raise(window);
  });
  Connect(form, "Donation", [&form] {
    if (form.runContext().Processing) return;
    auto* window = WindowOf<DonationWindow>(form, form.dialogs());
    // Prepared on each opening, so the message follows the current language and the picture button
    // the current site.
    window->prepare(form.state().ws.LanguageName, Site(form));
    Raise(window);
  });
}

void RunSilentUpdateCheck(MainWindow& form) {
  // Does nothing when update checks are turned off or no site is configured.
  if (!form.state().ws.CheckForUpdates || SitePage(Site(form), kVersionFilePath).empty()) return;
  StartCheck(form, false);
}

void MaybeCheckForUpdateAtStart(MainWindow& form) {
  // bounded(4) returns 0..3, so the check runs only when it draws 0.
  if (QRandomGenerator::global()->bounded(4) == 0) RunSilentUpdateCheck(form);
}

}  // namespace velloria
