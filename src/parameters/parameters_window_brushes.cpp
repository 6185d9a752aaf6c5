// ParametersWindow's custom-brush buttons: "Load custom brush" and "Reset brush" of the brush
// paintings (the Enter key loads too). The pictures are made by the engine.
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "engine/app_state.h"
#include "engine/custom_brushes.h"
#include "i18n/qt_text.h"
#include "parameters/custom_brush_window.h"
#include "parameters/parameters_window.h"
#include "parameters/preview_controller.h"
#include "ui/gui_run_context.h"

namespace velloria {
namespace {

constexpr int kBrushPreviewMs = 1000;     // after loading or resetting a brush
constexpr int kMarkBrushPreviewMs = 500;  // after loading or resetting the mark of styles 15, 20
constexpr int kBrushPictureStyle = 7;
constexpr int kBrushSheetStyle = 30;

std::vector<std::string> Paths(const QStringList& files) {
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  return paths;
}

}  // namespace

QString ParametersWindow::brushDialogFolder() const {
  const QString brushes = QString::fromStdString(app_.ws.BrushFolder);
  if (!brushes.isEmpty() && QDir(brushes).exists()) return brushes;
  return QString::fromStdString(app_.ws.OpenFolder);
}

void ParametersWindow::rememberBrushFolder(const QStringList& files) {
  if (!files.isEmpty()) app_.ws.BrushFolder = QFileInfo(files.first()).absolutePath().toStdString();
}

void ParametersWindow::refuseBrush(const std::string& error) {
  if (!error.empty()) brushDialogs_.refuse(this, i18n::TrEngine(error));
}

void ParametersWindow::onLoadCustomBrush(bool fromKey) {
  ParameterModel& model = app_.model;
  const int style = model.CurrentStyle;
  if (!fromKey && style == kBrushPictureStyle) {
    CustomBrushWindow window(app_, ctx_, brushDialogs_, this);
    window.exec();
    // Closing the brush window re-applies the style and previews a second later.
    applyStyleSwitch();
    preview_->arm(kBrushPreviewMs);
    return;
  }
  if (!fromKey && style == kBrushSheetStyle) {
    model.CustomBrushSheetLoaded = true;
    const QStringList files =
        brushDialogs_.chooseFiles(this, brushDialogFolder(), kTransparentPngFilter, true);
    refuseBrush(LoadBrushSheetBrushes(Paths(files), model));
    rememberBrushFolder(files);
    preview_->arm(kBrushPreviewMs);
    return;
  }
  // Painting 10, and the Enter key whatever the style: one picture for the round brush.
  const QStringList files =
      brushDialogs_.chooseFiles(this, brushDialogFolder(), kTransparentPngFilter, false);
  if (!files.isEmpty()) refuseBrush(LoadBristleBrush(files.first().toStdString(), model));
  preview_->arm(kBrushPreviewMs);
}

void ParametersWindow::onLoadMarkBrush() {
  hide();
  const QString folder = brushDialogFolder();
  ctx_.StopRequested = true;
  ctx_.pump();
  const QStringList files = brushDialogs_.chooseFiles(nullptr, folder, kImageFilesFilter, false);
  if (!files.isEmpty()) {
    const std::string error = LoadMarkBrush(files.first().toStdString(), app_.model);
    refuseBrush(error);
    if (error.empty()) {
      rememberBrushFolder(files);
      preview_->arm(kMarkBrushPreviewMs);
    }
  }
  show();
}

void ParametersWindow::onResetBrush() {
  ResetCustomBrushes(app_.model);
  const int style = app_.model.CurrentStyle;
  if (style == kBrushPictureStyle || style == kBrushSheetStyle) applyStyleSwitch();
  preview_->arm(kBrushPreviewMs);
}

void ParametersWindow::onResetSkinBrush() {
  ctx_.StopRequested = true;
  ctx_.pump();
  if (!app_.model.UseCustomBrush) return;
  ResetMarkBrush(app_.model);
  preview_->arm(kMarkBrushPreviewMs);
}

}  // namespace velloria
