// The commands the main window reaches through other windows, connected after the menus
// exist: the source retouch and resize windows, the Ctrl form of "Load parameters", the
// style samples of the parameters window, and the hints of the commands that wait for a
// later version. Each Install function finds its controls by object name.
#pragma once

#include <functional>

class QAction;
class QObject;

namespace velloria {

class IconBar;
class MainWindow;

// All of the below, once, from the main window's constructor.
void InstallWindowCommands(MainWindow& main);

// "Modify source image" (F9, icon 8) and "Resize source image..." (Ctrl+R).
void InstallSourceCommands(MainWindow& main);
// "Script" (F5) and the parameters window's script pictogram: the script window.
void InstallScriptCommands(MainWindow& main);
// "Add text" (Ctrl+T) and the parameters window's add-text option: the text window.
void InstallTextCommands(MainWindow& main);
// "Load parameters" with Ctrl held, and the style-sample popup over the family lists.
void InstallParametersHooks(MainWindow& main);
// The frames window, opened by the parameters window's "Add frame" pictogram.
void InstallFramesWindow(MainWindow& main);
// Menus show the hints of their entries.
void ShowMenuHints(MainWindow& main);

// An icon of the icon bar that does what a menu command does: pressed, it triggers the
// action; it looks disabled and shows the action's hint while the action is disabled.
void LinkIconToAction(MainWindow& main, IconBar& bar, int index, QAction* action);

// Enables a placeholder command of the menus and connects it to `run`; its hint goes.
void EnableCommand(QAction* action, QObject* context, std::function<void()> run);

}  // namespace velloria
