// The main window's "Script" command (F5) and the parameters window's script pictogram:
// both show the script window beside the parameters window.
#include <QAction>

#include "app/main_window.h"
#include "app/script_window.h"
#include "app/window_commands.h"
#include "parameters/parameters_window.h"

namespace velloria {

void InstallScriptCommands(MainWindow& main) {
  auto* window = new ScriptWindow(main);
  auto show = [&main, window] {
    if (main.commandsBusy()) return;
    main.ShowParametersWindow();
    window->showBesideParameters();
  };
  EnableCommand(main.findChild<QAction*>("Script"), &main, show);
  if (auto* parameters = qobject_cast<ParametersWindow*>(main.parametersWindow()))
    QObject::connect(parameters, &ParametersWindow::scriptWindowRequested, window, show);
}

}  // namespace velloria
