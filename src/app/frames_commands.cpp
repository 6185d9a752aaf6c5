// The main window's side of the frames window: the parameters window's "Add frame"
// pictogram opens it when it turns the option on. While it is open the parameters window
// is hidden; it comes back when the frames window closes. Cancel puts everything back as
// it was before the click: the frame settings and the option, which goes off again.
#include "app/main_window.h"
#include "app/window_commands.h"
#include "engine/app_state.h"
#include "parameters/frames_window.h"
#include "parameters/parameters_window.h"

namespace velloria {

void InstallFramesWindow(MainWindow& main) {
  auto* parameters = qobject_cast<ParametersWindow*>(main.parametersWindow());
  if (parameters == nullptr) return;
  auto* frames = new FramesWindow(main.state(), &main);
  QObject::connect(parameters, &ParametersWindow::frameWindowRequested, frames,
                   [parameters, frames] {
                     parameters->hide();
                     frames->open();
                   });
  QObject::connect(frames, &QDialog::finished, parameters, [&main, parameters](int result) {
    if (result == QDialog::Rejected) main.state().model.Options.AddFrame = false;
    parameters->showModel();
    parameters->show();
  });
}

}  // namespace velloria
