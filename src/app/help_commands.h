// The Help menu's commands and the print command: the print preview, the online help, the
// update check (on request and silently at start), the credits, about and donation
// windows; and the version in the main window's caption.
#pragma once

namespace velloria {

class MainWindow;

// Enables the "Print", "OnlineHelp", "CheckForUpdate", "Credits", "About" and "Donation"
// actions of `form` and connects them.
void InstallHelpCommands(MainWindow& form);

// The silent update check: with a site configured and update checks on, asks the site and
// offers the download page only when it announces another version; shows nothing else.
void RunSilentUpdateCheck(MainWindow& form);

// At start: the silent check, about one start in four.
void MaybeCheckForUpdateAtStart(MainWindow& form);

}  // namespace velloria
