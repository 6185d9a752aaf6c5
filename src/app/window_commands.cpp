/*
 * Wires the main window's later commands: InstallWindowCommands runs each installer and then ties
 * icon-bar icons to menu actions found by object name. It therefore needs the menus, actions and
 * icon bar to exist already. An action or bar that is not found is skipped.
 */
#include "app/window_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/icon_bar.h"
#include "app/main_window.h"
#include "app/retouch_brush.h"
#include "parameters/option_bar.h"
#include "parameters/parameters_window.h"

namespace velloria {

namespace {
// The icons of the icon bar that stand for a menu command, and that command.
struct IconCommand {
  int icon;
  const char* action;
};
constexpr IconCommand kIconCommands[] = {
    {8, "RetouchSource"}, {10, "AddText"}, {11, "Print"}, {13, "OnlineHelp"}, {14, "Donation"},
};
}  // namespace

void InstallWindowCommands(MainWindow& main) {
  InstallSourceCommands(main);
  InstallTextCommands(main);
  InstallParametersHooks(main);
  InstallScriptCommands(main);
  InstallRetouchBrush(main);
  InstallFramesWindow(main);
  ShowMenuHints(main);
  if (auto* bar = main.findChild<IconBar*>("IconBar")) {
    for (const IconCommand& link : kIconCommands) {
      if (auto* action = main.findChild<QAction*>(link.action))
        LinkIconToAction(main, *bar, link.icon, action);
    }
  }
}

void EnableCommand(QAction* action, QObject* context, std::function<void()> run) {
  if (action == nullptr) return;
  action->setEnabled(true);
  // Both hints are cleared, so a linked icon then shows an empty hint for this command.
  action->setToolTip(QString());
  action->setStatusTip(QString());
  // The function is moved into the slot; the connection is dropped once the context object is
  // destroyed.
  QObject::connect(action, &QAction::triggered, context, [run = std::move(run)] { run(); });
}

void LinkIconToAction(MainWindow& main, IconBar& bar, int index, QAction* action) {
  auto follow = [&bar, index, action] {
    // Copies the action's enabled state and hint onto the icon, once now and again on every change
    // of the action.
    bar.setIconAvailable(index, action->isEnabled(), action->toolTip());
  };
  follow();
  QObject::connect(action, &QAction::changed, &bar, follow);
  QObject::connect(&bar, &IconBar::iconPressed, action,
                   [&main, index, action](int pressed, Qt::MouseButton button) {
                     // Only a left press on this very icon counts, and it does nothing while the
                     // commands are busy or the action is disabled.
                     if (pressed != index || button != Qt::LeftButton || main.commandsBusy())
                       return;
                     if (action->isEnabled()) action->trigger();
                   });
}

void ShowMenuHints(MainWindow& main) {
  // A greyed entry (a command held during a run, say) tells why in its hint.
  for (QMenu* menu : main.findChildren<QMenu*>()) menu->setToolTipsVisible(true);
}

}  // namespace velloria
