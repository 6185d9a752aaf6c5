// MainWindow: what the parameters window's high-definition and SVG icons ask of the main window.
#include <QDir>
#include <string>

#include "app/main_window.h"
#include "app/picture_pane.h"
#include "app/status_panel.h"
#include "engine/painting_strokes.h"
#include "i18n/qt_text.h"
#include "imaging/codecs/file_bytes.h"
#include "parameters/high_definition_window.h"
#include "parameters/parameters_window.h"

namespace velloria {

// Clears the recorded strokes and hides the high-definition and SVG icons. When the parameters
// window exists, it hides the icons itself; otherwise only the ExportIconsVisible flag is cleared.
void MainWindow::forgetRecordedStrokes() {
  ClearPaintingStrokes();
  if (auto* window = qobject_cast<ParametersWindow*>(parametersWindow_.data())) {
    window->showHighDefinitionIcons(false);
  } else {
    PaintingStrokes().ExportIconsVisible = false;
  }
}

void MainWindow::ExportStrokesSvg() {
  if (busy()) return;
  const Workspace& ws = state_.ws;
  // An empty SvgMemo means there is nothing to export, so the user is told and no file dialog
  // opens.
  if (PaintingStrokes().SvgMemo.empty()) {
    dialogs_->ShowMessage(
        this, i18n::TrMessage("There are no brushstrokes to export: draw with Painting 4 first."));
    return;
  }
  // An empty path ends the command without writing anything.
  const QString path = dialogs_->SaveSvg(this, QString::fromStdString(ws.SaveFolder));
  if (path.isEmpty()) return;
  // The SVG document is sized by the source picture's width and height.
  const std::string text = StrokeSvgDocument(ws.SourceWidth, ws.SourceHeight);
  std::string error;
  // On failure, the error text from ReplaceFileBytes is translated and shown, and the file may be
  // left unwritten.
  if (!ReplaceFileBytes(path.toStdString(), reinterpret_cast<const uint8_t*>(text.data()),
                        text.size(), error)) {
    dialogs_->ShowError(
        this, i18n::TrMessage("The SVG file could not be saved: %1").arg(i18n::TrEngine(error)));
  }
}

void MainWindow::ShowHighDefinitionWindow() {
  if (busy()) return;
  // Repainting needs a non-empty HdStrokeList; otherwise the user is told to draw with Painting 4
  // first.
  if (PaintingStrokes().HdStrokeList.empty()) {
    dialogs_->ShowMessage(
        this, i18n::TrMessage("There are no brushstrokes to repaint: draw with Painting 4 first."));
    return;
  }
  // The window runs modally in exec and is destroyed at the end of this method, so the two
  // connections below only last while it is open.
  HighDefinitionWindow window(state_, ctx_, this);
  // Before a replay, the zoom goes to 100 and both pictures are centred.
  connect(&window, &HighDefinitionWindow::replayStarting, this, [this] {
    setZoom(100);
    CenterImages();
  });
  // After a replay, the status text is shown, the zoom is reset and centred, the undo and redo
  // state is refreshed, and the drawing view is repainted.
  connect(&window, &HighDefinitionWindow::replayFinished, this, [this](const QString& statusText) {
    status_->setStatusText(statusText);
    setZoom(100);
    CenterImages();
    updateUndoRedo();
    drawingView()->update();
  });
  window.exec();
}

}  // namespace velloria
