// The Help menu's language submenu: the 26 languages as one radio group.
#pragma once

class QMenu;

namespace velloria {

class MainWindow;

// Fills the main window's language submenu (object name "LanguageMenu") with one checkable
// entry per language, in the table's order, each with its own caption and access key;
// choosing one makes it the window's language at once (MainWindow::ChooseLanguage).
void InstallLanguageMenu(MainWindow& window);
// Checks the entry of the current language (and so unchecks the others).
void CheckCurrentLanguage(QMenu& languageMenu);

}  // namespace velloria
