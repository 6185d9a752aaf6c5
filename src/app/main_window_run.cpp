// The main window's side of a drawing run: the one-shot run timer, the progress display
// in the status bar with the run menu, Cancel, Escape and saving the image in progress.
#include <QApplication>
#include <QDateTime>
#include <QMenuBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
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
constexpr int kBrushPictureStyle = 7;

// The part of `view` inside its pane, in the view's coordinates (the view is placed freely
// on the pane and may reach far beyond it).
QRect InsidePane(const PictureView& view) {
  const QWidget* pane = view.parentWidget();
  if (pane == nullptr || !view.isVisible()) return {};
  return QRect(view.mapFrom(pane, QPoint(0, 0)), pane->size()).intersected(view.rect());
}

// The rectangle of `picture` that `view` shows on screen now (stretched to the view), with
// a pixel to spare on each side for the smoothing at its border; empty when none shows.
QRect ShownPart(const PictureView& view, const Bitmap& picture) {
  const QRect visible = InsidePane(view);
  if (visible.isEmpty() || view.width() <= 0 || view.height() <= 0 || picture.empty()) return {};
  const int w = picture.width();
  const int h = picture.height();
  auto px = [&](int x) { return static_cast<int>(static_cast<int64_t>(x) * w / view.width()); };
  auto py = [&](int y) { return static_cast<int>(static_cast<int64_t>(y) * h / view.height()); };
  return QRect(QPoint(px(visible.left()) - 1, py(visible.top()) - 1),
               QPoint(px(visible.right() + 1) + 1, py(visible.bottom() + 1) + 1))
      .intersected(QRect(0, 0, w, h));
}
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
  // A report the worker queued before a stop does not bring the ended display back.
  ctx_.onPercentShown = [this](int percent) {
    if (!ctx_.StopRequested) status_->showPercent(percent);
  };
  ctx_.onRunEnded = [this] {
    status_->showRunEnded();
    runMenuBar_->hide();
    menuBar_->show();
  };
  ctx_.onConfirmCancel = [this] { return askStopRun(); };
  ctx_.onCancelConfirmed = [this] {
    if (stopSideWork_) {
      sideWorkCancelled_ = true;
    } else if (runActive_) {
      parametersAfterRun_ = true;
    } else if (parametersWindow_) {
      parametersWindow_->show();
    }
  };
  ctx_.onCancelDeclined = [this] { status_->placeStopMarker(100); };
  ctx_.onRefreshDrawing = [this](const Bitmap& drawing) { onRefreshDrawing(drawing); };
  ctx_.onDrawingPart = [this](const QImage& part, const QRect& where, const QSize& full) {
    if (!runActive_) return;
    runDrawingSize_ = full;
    drawingView()->setStandIn(part, where, full);
    publishShownDrawingPart();
  };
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

void MainWindow::runDrawingNow() { StartStyleRun(); }

bool MainWindow::StartStyleRun(bool scriptRunning) {
  if (runActive_) return false;
  DrawingRunOptions options;
  options.PreviewBase = previewBase();
  options.Seed = std::exchange(nextRunSeed_, std::nullopt);
  options.Caption = currentStyleName().toStdString();
  options.ScriptRunning = scriptRunning;
  return startDrawingRun(options);
}

void MainWindow::ShowStopPercent(int percent) { status_->placeStopMarker(percent); }

bool MainWindow::startDrawingRun(const DrawingRunOptions& options) {
  if (runActive_) return false;
  Workspace& ws = state_.ws;
  runActive_ = true;
  parametersAfterRun_ = false;
  ws.SavedZoom = zoom_;
  runSourceSize_ = QSize(ws.Source.width(), ws.Source.height());
  runDrawingSize_ = QSize(ws.Drawing.width(), ws.Drawing.height());
  setZoom(100);
  CenterImages();
  ctx_.StopPercent = status_->stopPercent();
  ctx_.ForPreview = parametersWindow_ && parametersWindow_->isVisible();
  ctx_.beginWork();
  // The worker owns the pictures from now on: the panes show copies until it has ended.
  // Here only the parts on screen are copied (a whole 12 MP picture takes far too long
  // for the window's thread); the worker copies the whole source before it draws, and the
  // drawing's shown part follows at its report points.
  showPartOnScreen(sourceView(), ws.Source);
  showPartOnScreen(drawingView(), ws.Drawing);
  publishShownDrawingPart();
  holdWorkspaceCommands(true);
  lastRunGapMs_ = 0;

  runDone_ = false;
  const uint64_t run = ++runNumber_;
  runWorker_ = std::thread([this, options, run] {
    QImage source = ToQImage(state_.ws.Source);
    QMetaObject::invokeMethod(
        this,
        [this, run, source] {
          if (runActive_ && run == runNumber_)
            sourceView()->setStandIn(source, source.rect(), source.size());
        },
        Qt::QueuedConnection);
    workerResult_ = RunDrawing(state_.ws, state_.model, state_.history, ctx_, options);
    runDone_ = true;
    QMetaObject::invokeMethod(
        this, [this] { finishDrawingRun(); }, Qt::QueuedConnection);
  });
  return true;
}

void MainWindow::stopRunAndWait() {
  if (!runWorker_.joinable()) return;
  ctx_.stopWithoutAsking();
  // The worker may be waiting for an answer on this thread: its calls are served while
  // this thread waits.
  ctx_.waitForWorker(runDone_);
  finishDrawingRun();
}

void MainWindow::finishDrawingRun() {
  if (!runWorker_.joinable()) return;  // already finished (the window waited for it)
  runWorker_.join();
  lastRun_ = workerResult_;
  Workspace& ws = state_.ws;
  // A save of the image in progress asked for after the last report point.
  if (std::function<void()> waiting = ctx_.takeWaitingTask()) waiting();
  savePool_.waitForDone();
  ctx_.beginWork();  // nothing the worker queued is shown any more

  runActive_ = false;
  ctx_.Processing = false;
  holdWorkspaceCommands(false);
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
  if (state_.model.CurrentStyle != kBrushPictureStyle && lastRun_.status != RunStatus::Refused &&
      lastRun_.status != RunStatus::Waiting) {
    forgetRecordedStrokes();
  }
  if (parametersAfterRun_ && parametersWindow_) parametersWindow_->show();
  parametersAfterRun_ = false;
  // A refusal (a run that would not fit in memory among them) comes with the engine's text.
  if (lastRun_.status == RunStatus::Refused || lastRun_.status == RunStatus::Failed ||
      !lastRun_.error.empty()) {
    dialogs_->ShowError(this, i18n::TrEngine(lastRun_.error));
  }
  emit runFinished();
}

void MainWindow::publishShownDrawingPart() {
  PictureView* view = drawingView();
  const QRect visible = InsidePane(*view);
  if (visible.isEmpty() || view->width() <= 0 || view->height() <= 0) {
    ctx_.setShownDrawingPart({}, {});
    return;
  }
  // The pane shows the picture stretched to the view.
  const double w = view->width();
  const double h = view->height();
  ctx_.setShownDrawingPart(
      QRectF(visible.x() / w, visible.y() / h, visible.width() / w, visible.height() / h),
      visible.size());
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
  const QRect where = ShownPart(*view, drawing);
  if (where.isEmpty()) return;
  view->setStandIn(ViewAsQImage(drawing).copy(where), where,
                   QSize(drawing.width(), drawing.height()));
}

void MainWindow::showPartOnScreen(PictureView* view, const Bitmap& picture) {
  // Until a copy stands in, the view shows nothing rather than the picture itself.
  view->setPicture(nullptr);
  const QRect where = ShownPart(*view, picture);
  if (where.isEmpty()) return;
  view->setStandIn(ViewAsQImage(picture).copy(where), where,
                   QSize(picture.width(), picture.height()));
}

void MainWindow::CancelRun() { ctx_.Cancel(); }

void MainWindow::beginSideWork(std::function<void()> stopAndWait) {
  stopSideWork_ = std::move(stopAndWait);
  sideWorkCancelled_ = false;
  ctx_.StopPercent = status_->stopPercent();
  holdWorkspaceCommands(true);
}

void MainWindow::endSideWork() {
  stopSideWork_ = nullptr;
  ctx_.beginWork();  // nothing the worker queued is shown any more
  ctx_.Processing = false;
  holdWorkspaceCommands(false);
  status_->showRunEnded();
  runMenuBar_->hide();
  menuBar_->show();
}

void MainWindow::EscapePressed() {
  if (!ctx_.Processing) return;
  if (askStopRun()) {
    ctx_.StopRequested = true;
    if (stopSideWork_) {
      sideWorkCancelled_ = true;
    } else if (runActive_) {
      parametersAfterRun_ = true;
    } else if (parametersWindow_) {
      parametersWindow_->show();
    }
  }
}

void MainWindow::SaveImageInProgress() {
  const Workspace& ws = state_.ws;
  const std::string proposed =
      ProposedInProgressName(ws.SourceName, status_->percentText().toStdString());
  if (!runActive_) {
    saveThroughDialog(proposed, [this] {
      if (parametersWindow_ && parametersWindow_->isVisible()) parametersWindow_->hide();
      return dialogs_->WarnOkCancel(this, "?", kOverwriteQuestion);
    });
    return;
  }
  // The run goes on while the name is chosen; the drawing is copied at the run's next
  // report point (where it is whole) and written beside the window.
  const std::string offered =
      WithFormatExtension(proposed, static_cast<SaveFormat>(lastSaveFilter_));
  const SaveChoice choice = dialogs_->SavePicture(this, QString::fromStdString(ws.SaveFolder),
                                                  QString::fromStdString(offered), lastSaveFilter_);
  if (choice.name.isEmpty()) return;
  const SaveFormat format = FormatOfTypedName(
      choice.name.toStdString(), static_cast<SaveFormat>(std::clamp(choice.filter, 1, 3)));
  lastSaveFilter_ = static_cast<int>(format);
  const std::string path = SaveFileName(choice.name.toStdString(), format);
  if (!MayWriteFile(path,
                    [this] { return dialogs_->WarnOkCancel(this, "?", kOverwriteQuestion); })) {
    return;
  }
  const bool queued = ctx_.runAtNextReport([this, path, format] {
    writeInBackground(std::make_shared<const Bitmap>(state_.ws.Drawing), state_.ws.SourceDpi, path,
                      format);
  });
  if (!queued)
    dialogs_->ShowMessage(
        this, i18n::TrMessage("The previous copy of the drawing is still being taken."));
}

void MainWindow::writeInBackground(std::shared_ptr<const Bitmap> drawing, int dpi, std::string path,
                                   SaveFormat format) {
  savePool_.start([this, drawing, dpi, path, format] {
    std::string error;
    if (WritePicture(path, *drawing, format, dpi, &error)) return;
    QMetaObject::invokeMethod(
        this,
        [this, path, error] {
          dialogs_->ShowError(this, i18n::TrMessage("The drawing could not be saved as %1.\n%2")
                                        .arg(QString::fromStdString(path), i18n::TrEngine(error)));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace velloria
