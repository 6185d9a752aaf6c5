// The main window's side of a drawing run: the one-shot run timer, the progress display
// in the status bar with the run menu, Cancel, Escape and saving the image in progress.
#include <QApplication>
#include <QDateTime>
#include <QMenuBar>
#include <cstdio>
#include <utility>

#include "app/main_window.h"
#include "app/picture_pane.h"
#include "app/status_panel.h"
#include "engine/saving.h"
#include "i18n/qt_text.h"
#include "ui/qt_pictures.h"

namespace velloria {

namespace {
// A working picture other than the drawing is copied for display at most this often.
constexpr qint64 kStandInIntervalMs = 150;
// The one style that records its brushstrokes for the high-definition replay and SVG.
constexpr int kPainting4Style = 7;
}  // namespace

bool MainWindow::askStopRun() {
  // The title is the caption of the run menu's cancel entry.
  return dialogs_->AskOkCancel(this, i18n::TrLabel(i18n::Text::InterruptProcess),
                               i18n::TrLabel(i18n::Text::StopQuestion));
}

void MainWindow::connectRunContext() {
  ctx_.onRunStarted = [this] {
    status_->showRunStarted();
    menuBar_->hide();
    runMenuBar_->show();
  };
  ctx_.onPercentShown = [this](int percent) { status_->showPercent(percent); };
  ctx_.onRunEnded = [this] {
    status_->showRunEnded();
    runMenuBar_->hide();
    menuBar_->show();
  };
  ctx_.onConfirmCancel = [this] { return askStopRun(); };
  ctx_.onCancelConfirmed = [this] {
    if (parametersWindow_) parametersWindow_->show();
  };
  ctx_.onCancelDeclined = [this] { status_->placeStopMarker(100); };
  ctx_.onRefreshDrawing = [this](const Bitmap& drawing) { onRefreshDrawing(drawing); };
  ctx_.onBusyCursor = [](bool busy) {
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
}

void MainWindow::RequestDrawing(int delayMs) {
  // Stops a preview that may still be computing; the next idle moment clears the flag.
  ctx_.StopRequested = true;
  if (parametersWindow_) parametersWindow_->hide();
  runTimer_.start(delayMs);
  activateWindow();
}

void MainWindow::onRunTimer() {
  if (ctx_.StopRequested || runActive_ || ctx_.PumpDepth() > 0 || previewComputing() ||
      QApplication::activeModalWidget() != nullptr) {
    return;  // fires again after the next interval
  }
  runTimer_.stop();
  runDrawingNow();
}

void MainWindow::runDrawingNow() {
  Workspace& ws = state_.ws;
  runActive_ = true;
  ws.SavedZoom = zoom_;
  setZoom(100);
  CenterImages();
  ctx_.StopPercent = status_->stopPercent();
  ctx_.ForPreview = parametersWindow_ && parametersWindow_->isVisible();
  ctx_.ResetPumpGap();
  lastStandInMs_ = 0;

  DrawingRunOptions options;
  options.PreviewBase = previewBase();
  options.Seed = std::exchange(nextRunSeed_, std::nullopt);
  options.Caption = currentStyleName().toStdString();
  lastRun_ = RunDrawing(ws, state_.model, state_.history, ctx_, options);
  ctx_.FinishPumpGap();
  lastRunGapMs_ = ctx_.LargestPumpGapMs();
  if (qEnvironmentVariableIsSet("VELLORIA_PUMP_LOG")) {
    std::fprintf(stderr,
                 "velloria: style %d on %dx%d: longest wait of the window %.1f ms, "
                 "events served %lld times\n",
                 state_.model.CurrentStyle, ws.SourceWidth, ws.SourceHeight, lastRunGapMs_,
                 static_cast<long long>(ctx_.PumpCount()));
  }

  runActive_ = false;
  ctx_.Processing = false;
  // The display ends with the run whatever the style reported.
  status_->showRunEnded();
  runMenuBar_->hide();
  menuBar_->show();
  ws.UpdateSizes();
  sourceView()->setPicture(&ws.Source);
  drawingView()->setPicture(&ws.Drawing);
  setZoom(ws.SavedZoom);
  CenterImages();
  status_->setStyleName(QString::fromStdString(ws.DrawingCaption) + "   ");
  updateUndoRedo();
  // The strokes Painting 4 records belong to its drawing; another style's drawing (also
  // a stopped one) replaces that drawing.
  if (state_.model.CurrentStyle != kPainting4Style && lastRun_.status != RunStatus::Refused &&
      lastRun_.status != RunStatus::Waiting) {
    forgetRecordedStrokes();
  }
  if (lastRun_.status == RunStatus::Refused || lastRun_.status == RunStatus::Failed ||
      !lastRun_.error.empty()) {
    dialogs_->ShowError(this, QString::fromStdString(lastRun_.error));
  }
  emit runFinished();
}

void MainWindow::onRefreshDrawing(const Bitmap& drawing) {
  PictureView* view = drawingView();
  if (&drawing == &state_.ws.Drawing) {
    if (view->hasStandIn() || view->picture() != &state_.ws.Drawing) {
      view->setPicture(&state_.ws.Drawing);
    }
    view->update();
    return;
  }
  // A working picture: the part the pane shows is copied, because the picture may be
  // gone by the next repaint.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (drawing.empty() || now - lastStandInMs_ < kStandInIntervalMs) return;
  lastStandInMs_ = now;
  const QRect visible = view->visibleRegion().boundingRect();
  if (visible.isEmpty() || view->width() <= 0 || view->height() <= 0) return;
  const int w = drawing.width();
  const int h = drawing.height();
  auto px = [&](int x) { return static_cast<int>(static_cast<int64_t>(x) * w / view->width()); };
  auto py = [&](int y) { return static_cast<int>(static_cast<int64_t>(y) * h / view->height()); };
  const QRect where = QRect(QPoint(px(visible.left()) - 1, py(visible.top()) - 1),
                            QPoint(px(visible.right() + 1) + 1, py(visible.bottom() + 1) + 1))
                          .intersected(QRect(0, 0, w, h));
  if (where.isEmpty()) return;
  view->setStandIn(ViewAsQImage(drawing).copy(where), where, QSize(w, h));
}

void MainWindow::CancelRun() { ctx_.Cancel(); }

void MainWindow::EscapePressed() {
  if (!ctx_.Processing) return;
  if (askStopRun()) {
    ctx_.StopRequested = true;
    if (parametersWindow_) parametersWindow_->show();
  }
}

void MainWindow::SaveImageInProgress() {
  const Workspace& ws = state_.ws;
  const std::string proposed =
      ProposedInProgressName(ws.SourceName, status_->percentText().toStdString());
  saveThroughDialog(proposed, [this] {
    if (parametersWindow_ && parametersWindow_->isVisible()) parametersWindow_->hide();
    return dialogs_->WarnOkCancel(this, "?", kOverwriteQuestion);
  });
}

}  // namespace velloria
