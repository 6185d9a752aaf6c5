/*
 * Handles the retouch mode. While runContext().Retouching is set, an event filter on the drawing
 * view and the main window turns presses, drags and releases into a BrushStroke that tints the
 * drawing, and turns the wheel into brush size steps in a RetouchBrushWindow. On release the
 * untinted drawing comes back, and a worker thread computes the style on the stroke's region and
 * builds the finished drawing and its packed history step. finishStroke, queued back or called by
 * stopAndWait, joins the thread and commits the result unless it was cancelled; strokeBase_ holds
 * the drawing as it was before the stroke.
 */
#include "app/retouch_brush.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include "app/main_window.h"
#include "app/picture_pane.h"
#include "app/retouch_brush_window.h"
#include "engine/history.h"
#include "engine/style_catalogue.h"
#include "i18n/qt_text.h"
#include "parameters/parameters_window.h"
#include "parameters/style_texts.h"

namespace velloria {

// A white ring around a black one stays visible on light and dark pictures; the hotspot is the
// centre of the cross, 10,10 for a side of 21.
QCursor BrushCursor(int side) {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::white);
  painter.drawEllipse(0, 0, side - 1, side - 1);
  painter.setPen(Qt::black);
  painter.drawEllipse(1, 1, side - 3, side - 3);
  const int c = side / 2;
  painter.drawLine(c, c - 3, c, c + 3);
  painter.drawLine(c - 3, c, c + 3, c);
  painter.end();
  return QCursor(picture, c, c);
}

RetouchBrush::RetouchBrush(MainWindow& main) : QObject(&main), main_(main) {
  setObjectName("RetouchBrush");
  main_.drawingView()->installEventFilter(this);
  main_.installEventFilter(this);
}

RetouchBrush::~RetouchBrush() {
  // window_ is empty when the mode was never entered, so it is checked before deleting.
  if (window_) delete window_.data();
}

bool RetouchBrush::active() const { return main_.runContext().Retouching; }

void RetouchBrush::toggle() {
  if (active()) {
    leave(false);
  } else {
    enter();
  }
}

void RetouchBrush::enter() {
  if (active() || main_.commandsBusy()) return;
  GuiRunContext& ctx = main_.runContext();
  // A running job is asked to stop before the mode flag is set.
  ctx.StopRequested = true;
  if (QWidget* parameters = main_.parametersWindow()) parameters->hide();
  ctx.Retouching = true;
  Workspace& ws = main_.state().ws;
  std::string error;
  // The drawing is saved as a history step before any stroke; a failed save is reported, but
  // retouching still starts.
  if (!main_.state().history.SaveToHistory(ws, History::kDrawingStep, ws.DrawingCaption, &error))
    main_.dialogs().ShowError(&main_, i18n::TrEngine(error));
  main_.ShowChangedPictures();
  // The window is made on the first entry and reused; when the user closes it, the mode ends and
  // the parameters window comes back.
  if (!window_) {
    window_ = new RetouchBrushWindow(&main_);
    connect(window_, &RetouchBrushWindow::brushChanged, this, &RetouchBrush::rebuildCursor);
    connect(window_, &RetouchBrushWindow::closedByUser, this, [this] { leave(true); });
    window_->installEventFilter(this);
    window_->move(main_.x() + 25, main_.y() + 140);
  }
  window_->show();
  window_->raise();
  // Tracking delivers moves without a pressed button, so edge scrolling works while merely
  // hovering.
  main_.drawingView()->setMouseTracking(true);
  rebuildCursor();
}

void RetouchBrush::leave(bool showParameters) {
  if (!active()) return;
  // A stroke still computing is stopped, and its result dropped, before the mode flag is cleared.
  stopAndWait();
  GuiRunContext& ctx = main_.runContext();
  ctx.Retouching = false;
  ctx.StopRequested = true;
  if (stroke_) {
    // A stroke left open: its tint goes with it.
    main_.state().ws.Drawing = std::move(strokeBase_);
    stroke_.reset();
  }
  main_.drawingView()->setMouseTracking(false);
  main_.drawingView()->setCursor(Qt::OpenHandCursor);
  main_.drawingView()->update();
  if (window_ && window_->isVisible()) window_->dismiss();
  if (showParameters && main_.parametersWindow()) main_.parametersWindow()->show();
}

void RetouchBrush::rebuildCursor() {
  if (!active() || !window_) return;
  // The cursor is rebuilt whenever the zoom or the brush settings change, with its side taken from
  // both.
  main_.drawingView()->setCursor(
      BrushCursor(BrushCursorSide(main_.zoom(), window_->brushSize(), window_->doubled())));
}

QPoint RetouchBrush::drawingPixel(QPoint local) const {
  return {DrawingPixelOf(local.x(), main_.zoom()), DrawingPixelOf(local.y(), main_.zoom())};
}

bool RetouchBrush::eventFilter(QObject* watched, QEvent* event) {
  // Outside the mode every event passes through untouched.
  if (!active()) return false;
  const QEvent::Type type = event->type();
  // Escape in the brush window stops a stroke as it does in the main window.
  if (watched == window_) {
    if (type != QEvent::KeyPress || !strokeComputing()) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    main_.EscapePressed();
    return true;
  }
  // The wheel sizes the brush over the drawing and anywhere else in the main window.
  if (type == QEvent::Wheel && window_) {
    // One step per 120 units of angle delta, one standard wheel notch: -240 shrinks the brush two
    // steps. Smaller deltas give 0 steps, yet the event is still consumed.
    const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(notches); ++i) window_->stepSize(notches > 0);
    return true;
  }
  // Mouse events on the main window itself pass through; only those on the drawing view paint.
  if (watched == &main_) return false;
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      press();
      return true;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      drag(mouse->position().toPoint(), (mouse->buttons() & Qt::LeftButton) != 0);
      return true;
    }
    case QEvent::MouseButtonRelease:
      release(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    case QEvent::Resize:  // the zoom changed
      rebuildCursor();
      // Returning false lets the view handle its own resize as well.
      return false;
    default:
      return false;
  }
}

void RetouchBrush::press() {
  // One stroke at a time: a press while a stroke is open or computing is ignored.
  if (stroke_ || strokeComputing() || !window_) return;
  GuiRunContext& ctx = main_.runContext();
  // A shown parameters window is hidden and its run asked to stop; if commands are still busy, the
  // press then ends without a stroke.
  if (QWidget* parameters = main_.parametersWindow(); parameters && parameters->isVisible()) {
    ctx.StopRequested = true;
    parameters->hide();
  }
  if (main_.commandsBusy()) return;
  Workspace& ws = main_.state().ws;
  // The drawing as it was before any dab, restored when the stroke is applied or dropped.
  strokeBase_ = ws.Drawing;
  stroke_ = std::make_unique<BrushStroke>(ws.Drawing.width(), ws.Drawing.height(),
                                          BrushStampSide(window_->brushSize(), window_->doubled()),
                                          window_->strength());
}

void RetouchBrush::drag(QPoint local, bool leftDown) {
  // While progress is muted, moves neither paint nor scroll.
  if (main_.runContext().ProgressMuted) return;
  if (leftDown && stroke_ && !strokeComputing()) {
    const QPoint at = drawingPixel(local);
    stroke_->Dab(main_.state().ws.Drawing, at.x(), at.y());
    main_.drawingView()->update();
  }
  scrollAtEdges(local);
}

void RetouchBrush::scrollAtEdges(QPoint local) {
  PictureView* drawing = main_.drawingView();
  QWidget* pane = drawing->parentWidget();
  const QPoint inPane = drawing->mapToParent(local);
  const EdgeScroll scroll = ScrollAtEdges(inPane.x(), inPane.y(), pane->width(), pane->height(),
                                          drawing->x(), drawing->y());
  if (!scroll.moved) return;
  drawing->move(scroll.left, scroll.top);
  PictureView* source = main_.sourceView();
  source->move((drawing->width() - source->width()) / 2 + drawing->x(),
               (drawing->height() - source->height()) / 2 + drawing->y());
  pane->update();
  source->parentWidget()->update();
}

void RetouchBrush::release(QPoint local) {
  // The release adds a last dab at its own point, so a click without a move still paints one
  // stamp.
  if (!stroke_ || strokeComputing() || main_.runContext().Processing) return;
  const QPoint at = drawingPixel(local);
  stroke_->Dab(main_.state().ws.Drawing, at.x(), at.y());
  applyStroke();
}

void RetouchBrush::applyStroke() {
  AppState& state = main_.state();
  Workspace& ws = state.ws;
  // The tinted drawing is replaced by the untinted base before the region is prepared, so the
  // region is taken from the drawing as it was.
  ws.Drawing = std::move(strokeBase_);
  FramePlacement placement;
  placement.drawingShownWidth = main_.drawingView()->width();
  placement.drawingShownHeight = main_.drawingView()->height();
  placement.sourceShownWidth = main_.sourceView()->width();
  placement.sourceShownHeight = main_.sourceView()->height();
  placement.zoom = main_.zoom();
  placement.margin = state.model.Options.Frame.Margin;
  region_ = PrepareBrushRegion(ws.Source, ws.Drawing, *stroke_, SourceOffsetFor(placement));
  // With no region the stroke ends here: its tint is already gone, and strokeEnded still fires.
  if (!region_) {
    stroke_.reset();
    main_.drawingView()->update();
    main_.dialogs().ShowMessage(
        &main_, i18n::TrMessage("The brush stroke lies outside the drawing: nothing was painted."));
    emit strokeEnded();
    return;
  }
  if (QWidget* parameters = main_.parametersWindow()) parameters->hide();
  main_.drawingView()->update();
  // The main window gets stopAndWait as the way to stop this side work.
  main_.beginSideWork([this] { stopAndWait(); });
  GuiRunContext& ctx = main_.runContext();
  ctx.StopRequested = false;
  ctx.Processing = true;
  ctx.beginWork();
  done_ = false;
  worker_ = std::thread([this] {
    const Workspace& ws = main_.state().ws;
    const Bitmap painted =
        ComputeStyleOnRegion(*region_, ws, main_.state().model, main_.runContext());
    // The finished drawing and its history snapshot are made here too, beside the window:
    // packing a 12 MP drawing takes about half a second. The window keeps the drawing as it
    // is until this worker has ended.
    if (!painted.empty() && painted.sameSize(region_->source)) {
      finished_ = ws.Drawing;
      FinishBrushStroke(finished_, *region_, painted, *stroke_);
      packed_ = History::PackForStep(finished_, History::kDrawingStep);
    }
    done_ = true;
    // finishStroke is queued to this object's thread; if stopAndWait has already joined the
    // worker, the queued call finds no joinable thread and returns.
    QMetaObject::invokeMethod(
        this, [this] { finishStroke(); }, Qt::QueuedConnection);
  });
}

void RetouchBrush::stopAndWait() {
  if (!worker_.joinable()) return;
  GuiRunContext& ctx = main_.runContext();
  // abandoned_ marks the result to be dropped, and finishStroke runs now instead of waiting for
  // the queued call.
  abandoned_ = true;
  ctx.stopWithoutAsking();
  ctx.waitForWorker(done_);
  finishStroke();
  abandoned_ = false;
}

void RetouchBrush::finishStroke() {
  if (!worker_.joinable()) return;  // already finished (someone waited for it)
  worker_.join();
  // Cancelled by the user, or stopped because the brush or the window closes.
  const bool cancelled = main_.sideWorkCancelled() || abandoned_;
  main_.endSideWork();
  AppState& state = main_.state();
  Workspace& ws = state.ws;
  if (!cancelled && !finished_.empty()) {
    ws.Drawing = std::move(finished_);
    ws.DrawingCaption = StyleNameText(state.model.CurrentStyleInfo()).toStdString();
    std::string error;
    if (!state.history.SavePackedStep(ws, std::move(packed_), ws.DrawingCaption, &error))
      main_.dialogs().ShowError(&main_, i18n::TrEngine(error));
    main_.ShowChangedPictures();
  }
  main_.drawingView()->update();
  // These are cleared in every case, so the next press can start a new stroke.
  stroke_.reset();
  region_.reset();
  finished_ = Bitmap();
  packed_ = {};
  if (window_ && window_->isVisible()) window_->activateWindow();
  emit strokeEnded();
}

void InstallRetouchBrush(MainWindow& main) {
  auto* brush = new RetouchBrush(main);
  auto* parameters = qobject_cast<ParametersWindow*>(main.parametersWindow());
  // Without a ParametersWindow the brush is still made, but no signal toggles it.
  if (parameters == nullptr) return;
  QObject::connect(parameters, &ParametersWindow::brushModeRequested, brush, &RetouchBrush::toggle);
  // A drawing run shows its drawing in the pane: the brush gives the pane back first.
  QObject::connect(parameters, &ParametersWindow::drawRequested, brush,
                   [brush] { brush->leave(false); });
}

}  // namespace velloria
