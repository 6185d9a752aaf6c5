/*
 * Decides when the preview computes and what the pane shows. The single-shot preview timer calls
 * runPreview; a repeating debounce waits for the left button to come up before arming it; a
 * separate single-shot timer re-applies soften and texture. Dragging and zooming show the raw
 * source crop at once and push the preview timer further out. runPreview copies the parameters and
 * starts a worker thread, which posts finishComputation back to this object's thread; that call
 * joins the thread, shows the result unless it is stale, and starts any request that waited.
 */
#include "parameters/preview_controller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <chrono>

#include "engine/app_state.h"
#include "parameters/preview_navigation.h"
#include "ui/gui_run_context.h"
#include "ui/qt_pictures.h"

namespace velloria {
namespace {

constexpr int kDebounceMs = 200;        // and the preview delay after the button is released
constexpr int kTextureRefreshMs = 250;  // PreviewTimer

}  // namespace

PreviewController::PreviewController(AppState& state, GuiRunContext& ctx, QWidget* window)
    : QObject(window), app_(state), ctx_(ctx), window_(window) {
  // By default this asks Qt for the global button state; the debounce and runPreview both consult
  // it.
  leftButtonDown = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
  previewTimer_.setObjectName("PreviewDelayTimer");
  previewTimer_.setSingleShot(true);
  connect(&previewTimer_, &QTimer::timeout, this, &PreviewController::runPreview);
  debounce_.setObjectName("DebounceTimer");
  // Not single-shot, so while the button is held it fires every 200 ms and does nothing; the first
  // firing after release stops it and arms the preview 200 ms later.
  debounce_.setInterval(kDebounceMs);
  connect(&debounce_, &QTimer::timeout, this, [this] {
    if (leftButtonDown()) return;
    debounce_.stop();
    arm(kDebounceMs);
  });
  textureRefresh_.setObjectName("TextureRefreshTimer");
  textureRefresh_.setSingleShot(true);
  textureRefresh_.setInterval(kTextureRefreshMs);
  connect(&textureRefresh_, &QTimer::timeout, this, &PreviewController::updateTexture);
}

PreviewController::~PreviewController() { stopAndWait(); }

// interval_ keeps the armed delay so armMore can grow it; each call restarts the countdown from
// zero.
void PreviewController::arm(int ms) {
  interval_ = ms;
  previewTimer_.start(ms);
}

// Example: from disarmed (0), three drag moves with armMore(100, 500) arm 100, 200 and 300 ms; the
// fifth and later moves stay at 500.
void PreviewController::armMore(int add, int limit) { arm(ArmedInterval(interval_, add, limit)); }

void PreviewController::disarm() {
  interval_ = 0;
  previewTimer_.stop();
}

void PreviewController::startDebounce() { debounce_.start(); }

void PreviewController::startTextureRefresh() { textureRefresh_.start(); }

void PreviewController::beginDrag(QPoint at) {
  disarm();
  // While the stop request stays set, runPreview starts nothing and finishComputation drops a
  // finished result.
  ctx_.StopRequested = true;
  dragging_ = true;
  last_ = at;
}

void PreviewController::dragTo(QPoint at) {
  if (!dragging_) return;
  PanPreview(preview_.view, at.x() - last_.x(), at.y() - last_.y());
  showRawRegion();
  last_ = at;
  // Each move restarts the timer, so the preview waits until the mouse has rested.
  armMore(100, 500);
}

void PreviewController::endDrag() {
  dragging_ = false;
  // Release adds a longer delay: from 500 after a drag the timer is armed at 700, from disarmed at
  // 200.
  armMore(200, 700);
}

void PreviewController::zoomSliderMoved(int position) {
  // Positions outside 25..100 are clamped first; position 40 gives zoom 85. An unchanged zoom
  // neither redraws nor re-arms.
  const int zoom = ZoomAtSliderPosition(std::clamp(position, kZoomSliderFirst, kZoomSliderLast));
  if (zoom == preview_.view.zoom) return;
  ZoomPreview(preview_.view, zoom);
  showRawRegion();
  armMore(100, 700);
}

void PreviewController::showRawRegion() {
  const Bitmap crop = PreviewCrop(app_.ws.Source, preview_.view);
  QImage picture = ToQImage(crop);
  // A crop already 220 wide is shown as it stands; any other width is stretched to 220 x 220,
  // ignoring the aspect ratio.
  if (crop.width() != kPreviewSide) {
    picture =
        picture.scaled(kPreviewSide, kPreviewSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  emit pictureShown(picture, -1);
}

void PreviewController::updateTexture() {
  ReapplyPreviewFinishing(preview_, app_.model.Options);
  showPicture(PreviewDisplay(preview_.result, preview_.view.zoom));
}

void PreviewController::runPreview() {
  // Disarming resets interval_ to 0, so later armMore calls start from a fresh delay.
  disarm();
  // A preview asked for while the button is held (a slider drag) is dropped; the release
  // arms it again.
  if (leftButtonDown()) return;
  if (computing_) {
    // The newest request wins: the computing preview stops at its next check and this
    // one starts when it has ended.
    pending_ = true;
    ctx_.StopRequested = true;
    return;
  }
  if (ctx_.Processing || !window_->isVisible() || ctx_.StopRequested) return;
  // A nonzero runningStyle in the pane's state also keeps a preview from starting.
  if (preview_.runningStyle != 0) return;
  emit previewStarting();
  // The parameter rule a preview applies shows on the sliders; the worker then computes
  // with a copy of the parameters, which the window may change meanwhile.
  if (PreviewedStyle(app_.ws, app_.model).number == app_.model.CurrentStyle) {
    app_.model.KeepParameterOrder(true);
  }
  // The copies are made on this thread before the worker starts, so the worker never touches
  // app_.model or preview_.
  workerModel_ = app_.model;
  workerState_.view = preview_.view;
  workerState_.base = preview_.base;
  workerState_.runningStyle = 0;
  computing_ = true;
  workerDone_ = false;
  emit computingChanged(true);
  ctx_.beginWork();
  // workerDone_ is set before the queued call so that stopAndWait's wait can end without the event
  // loop running.
  worker_ = std::thread([this] {
    ComputePreview(app_.ws, workerModel_, ctx_, workerState_);
    workerDone_ = true;
    QMetaObject::invokeMethod(
        this, [this] { finishComputation(); }, Qt::QueuedConnection);
  });
}

void PreviewController::finishComputation() {
  // Guards against a second call: when stopAndWait has already joined the thread, the queued call
  // that the worker posted returns here.
  if (!worker_.joinable()) return;
  worker_.join();
  computing_ = false;
  ctx_.beginWork();  // live views still queued from it are not shown
  emit computingChanged(false);
  // Example: a drag during computation sets StopRequested, so the finished result is dropped and
  // the pane keeps its last picture.
  const bool stale = pending_ || ctx_.StopRequested;
  if (!stale) {
    preview_.result = std::move(workerState_.result);
    preview_.base = std::move(workerState_.base);
    showPicture(PreviewDisplay(preview_.result, preview_.view.zoom));
    emit previewComputed();
  }
  if (pending_) {
    pending_ = false;
    ctx_.StopRequested = false;  // the stop was meant for the preview that has ended
    runPreview();
  }
}

void PreviewController::stopAndWait() {
  // Cleared first so that the finishComputation below does not start the waiting request.
  pending_ = false;
  if (!worker_.joinable()) return;
  ctx_.StopRequested = true;
  ctx_.waitForWorker(workerDone_);
  finishComputation();
}

void PreviewController::showLive(const Bitmap& picture, int percent) {
  // Working pictures arriving after the computation ended, or empty ones, are ignored; a picture
  // differing from 220 in either side is stretched.
  if (!computing_ || picture.empty()) return;
  QImage shown = ToQImage(picture);
  if (shown.width() != kPreviewSide || shown.height() != kPreviewSide) {
    shown =
        shown.scaled(kPreviewSide, kPreviewSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  emit pictureShown(shown, percent);
}

void PreviewController::showPicture(const Bitmap& picture, int percent) {
  emit pictureShown(ToQImage(picture), percent);
}

}  // namespace velloria
