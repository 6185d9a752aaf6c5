// The main window's side of the parameters window's "Load parameters" with Ctrl held, and
// the style samples shown beside its family lists.
#include "app/main_window.h"
#include "app/style_sample_hover.h"
#include "app/window_commands.h"
#include "engine/parameter_file_pictures.h"
#include "i18n/qt_text.h"
#include "parameters/parameters_window.h"

namespace velloria {

// Connects the parameters window's signals to the main window; nothing is connected when that
// window is not a ParametersWindow.
void InstallParametersHooks(MainWindow& main) {
  auto* parameters = qobject_cast<ParametersWindow*>(main.parametersWindow());
  if (parameters == nullptr) return;
  QObject::connect(parameters, &ParametersWindow::picturesReopenRequested, &main,
                   [&main, parameters](const QString& sourcePath, const QString& resultPath) {
                     // A request that arrives while commands run is dropped without a message.
                     if (main.commandsBusy()) return;
                     const IntakeResult result = ReopenParameterFilePictures(
                         main.state().ws, main.state().history, sourcePath.toStdString(),
                         resultPath.toStdString());
                     // On failure the engine's error is translated and shown over the parameters
                     // window, and neither view is refreshed.
                     if (!result.ok) {
                       main.dialogs().ShowError(parameters, i18n::TrEngine(result.error));
                       return;
                     }
                     main.ShowChangedPictures();
                     main.CenterImages();
                   });
  // The lambda reads the ShowPreview setting afresh at each call instead of capturing it once.
  new StyleSampleHover(*parameters, [&main] { return main.CollectSettings().ShowPreview; });
}

}  // namespace velloria
