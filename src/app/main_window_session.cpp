// MainWindow: what a session leaves behind and what quitting asks. The style, its parameters
// and the finishing options are kept in a parameter file beside the settings file; a
// drawing changed since it was last saved is not lost without a question.
#include <string_view>

#include "app/main_window.h"
#include "engine/parameter_files.h"
#include "engine/remembered_work.h"
#include "i18n/qt_text.h"
#include "parameters/parameters_window.h"

namespace velloria {

namespace {

// A fingerprint of the picture's size and pixels: equal pictures give equal values.
size_t PictureHash(const Bitmap& picture) {
  const std::string_view bytes(reinterpret_cast<const char*>(picture.data()), picture.byteSize());
  return std::hash<std::string_view>{}(bytes) ^
         (static_cast<size_t>(picture.width()) * 0x9E3779B97F4A7C15ull + picture.height());
}

}  // namespace

void MainWindow::markDrawingSaved() { savedDrawingHash_ = PictureHash(state_.ws.Drawing); }

bool MainWindow::drawingUnsaved() const {
  return PictureHash(state_.ws.Drawing) != savedDrawingHash_;
}

bool MainWindow::mayClose() {
  if (runActive_)
    return dialogs_->AskOkCancel(this, i18n::TrMessage("Quit"),
                                 i18n::TrMessage("A drawing is being made. Stop it and quit?"));
  if (!drawingUnsaved()) return true;
  switch (dialogs_->AskSaveChanges(
      this, i18n::TrMessage("The drawing has changed since it was last saved.\nDo you want to save "
                            "it before quitting?"))) {
    case SaveQuestionAnswer::Save:
      SaveDrawingAs();
      return !drawingUnsaved();  // a cancelled or failed save keeps the window open
    case SaveQuestionAnswer::Discard:
      return true;
    case SaveQuestionAnswer::Cancel:
      return false;
  }
  return false;
}

std::string MainWindow::rememberedWorkPath() const {
  return settingsPath_.empty() ? std::string() : RememberedWorkPath(settingsPath_);
}

void MainWindow::saveRememberedWork() {
  const std::string path = rememberedWorkPath();
  if (path.empty()) return;
  std::string ignored;  // quitting goes on; the next start keeps the defaults
  SaveRememberedWork(path, state_.model, ignored);
}

void MainWindow::loadRememberedWork() {
  const std::string path = rememberedWorkPath();
  if (path.empty()) return;
  std::string error;
  if (!LoadRememberedWork(path, state_.model, error)) {
    // The first start has no such file; any other failure is worth a word.
    if (error != kParameterFileNotFound) {
      dialogs_->ShowError(
          this, i18n::TrMessage("The drawing parameters of the last session could not be read.\n%1")
                    .arg(i18n::TrEngine(error)));
    }
    return;
  }
  if (auto* window = qobject_cast<ParametersWindow*>(parametersWindow_.data())) window->showModel();
}

}  // namespace velloria
