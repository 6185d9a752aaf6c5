/*
 * Carries a run's reports from whatever thread computes to the window's thread. Most hooks go
 * through deliver(). On the window's thread the hook runs at once. From a worker it is queued to
 * windowSide_ together with the serial current at the call, and it is dropped if beginWork() has
 * raised the serial since then. Pictures travel as copies made at the report: a shared copy for
 * live views, and a cropped or scaled QImage for refreshes. A task set by runAtNextReport() runs
 * on the worker at its next report point, while pump() on the window's thread serves the event
 * loop and measures the gaps between servings.
 */
#include "ui/gui_run_context.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <utility>

#include "ui/qt_pictures.h"

namespace velloria {

bool GuiRunContext::onWindowThread() const {
  return QThread::currentThread() == windowSide_.thread();
}

// The incremented serial turns every call queued under the old one into a no-op when it arrives;
// for example, after 3 becomes 4, a refresh queued with 3 is dropped.
uint64_t GuiRunContext::beginWork() {
  partInFlight_ = false;
  answerWithoutAsking_ = false;
  lastPartCopy_ = {};
  lastPostedPercent_ = -1;
  return ++serial_;
}

void GuiRunContext::stopWithoutAsking() {
  // ConfirmCancel() on a worker reads this flag on the window's thread and then answers OK without
  // calling onConfirmCancel.
  answerWithoutAsking_ = true;
  StopRequested = true;
}

void GuiRunContext::deliver(std::function<void()> hook) {
  if (onWindowThread()) {
    hook();
    return;
  }
  // The serial is read when the call is queued, not when it is delivered, so the check inside the
  // lambda tells whether beginWork() ran in between.
  const uint64_t serial = serial_.load();
  QMetaObject::invokeMethod(
      &windowSide_,
      [this, serial, hook = std::move(hook)] {
        if (serial == serial_.load()) hook();
      },
      Qt::QueuedConnection);
}

void GuiRunContext::setShownDrawingPart(const QRectF& fraction, const QSize& onScreen) {
  std::lock_guard<std::mutex> lock(shownMutex_);
  shownFraction_ = fraction;
  shownOnScreen_ = onScreen;
}

void GuiRunContext::LiveView(const Bitmap& picture, int percent) {
  if (onWindowThread()) {
    if (onLiveView) onLiveView(picture, percent);
    return;
  }
  // Live views are preview-sized: the whole working picture is copied.
  auto copy = std::make_shared<const Bitmap>(picture);
  deliver([this, copy, percent] {
    if (onLiveView) onLiveView(*copy, percent);
  });
}

bool GuiRunContext::runAtNextReport(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(taskMutex_);
  // Only one task may wait at a time. A second task is refused rather than replacing the first,
  // and the caller learns this from the false.
  if (waitingTask_) return false;
  waitingTask_ = std::move(task);
  taskWaiting_ = true;
  return true;
}

std::function<void()> GuiRunContext::takeWaitingTask() {
  std::lock_guard<std::mutex> lock(taskMutex_);
  // The flag is cleared under the same lock as the task, so the unlocked check in runWaitingTask()
  // stays false until a new task is set.
  taskWaiting_ = false;
  return std::exchange(waitingTask_, nullptr);
}

void GuiRunContext::runWaitingTask() {
  // The atomic flag is checked first so that frequent reports skip the mutex when nothing waits.
  // On the window's thread the task is left for takeWaitingTask().
  if (!taskWaiting_ || onWindowThread()) return;
  if (std::function<void()> task = takeWaitingTask()) task();
}

void GuiRunContext::waitForWorker(const std::atomic<bool>& done) {
  while (!done) {
    // Only the MetaCall events posted to windowSide_ are sent. These include the worker's blocking
    // cancel question, which would otherwise never be answered while this thread waits here.
    QCoreApplication::sendPostedEvents(&windowSide_, QEvent::MetaCall);
    QThread::msleep(1);
  }
}

void GuiRunContext::ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) {
  runWaitingTask();
  RunProgress::ShowProgress(done, total, phase, phaseCount);
}

void GuiRunContext::RefreshDrawing(const Bitmap& drawing) {
  runWaitingTask();
  if (onWindowThread()) {
    if (onRefreshDrawing) onRefreshDrawing(drawing);
    return;
  }
  copyShownPart(drawing);
}

void GuiRunContext::copyShownPart(const Bitmap& drawing) {
  // partInFlight_ stays true until the window's thread takes the previous part, so at most one
  // part is queued at a time. With 40 ms between copies there are at most about 25 a second.
  if (drawing.empty() || partInFlight_) return;
  const Clock::time_point now = Clock::now();
  if (now - lastPartCopy_ < std::chrono::milliseconds(kRefreshIntervalMs)) return;
  QRectF fraction;
  QSize onScreen;
  {
    std::lock_guard<std::mutex> lock(shownMutex_);
    fraction = shownFraction_;
    onScreen = shownOnScreen_;
  }
  const QSize full(drawing.width(), drawing.height());
  const QRect whole(QPoint(0, 0), full);
  // A pixel to spare on each side for the smoothing at the part's border.
  QRect where = fraction.isEmpty()
                    ? whole
                    : QRect(QPoint(static_cast<int>(fraction.left() * full.width()) - 1,
                                   static_cast<int>(fraction.top() * full.height()) - 1),
                            QPoint(static_cast<int>(fraction.right() * full.width()) + 1,
                                   static_cast<int>(fraction.bottom() * full.height()) + 1))
                          .intersected(whole);
  // An empty fraction means the whole picture. A fraction of (0.25, 0.25, 0.5, 0.5) on a 4000 x
  // 3000 picture gives inclusive corners at (999, 749) and (3001, 2251), a 2003 x 1503 rectangle.
  // If nothing is left after clipping, nothing is copied.
  if (where.isEmpty()) return;
  // Only the part the pane shows is copied, and no finer than the screen shows it: a
  // whole photograph zoomed out costs a screenful, not twelve megapixels.
  const QImage view = ViewAsQImage(drawing);
  const int bytes = drawing.bytesPerPixel();
  // inPlace starts at the top-left pixel of where and keeps the picture's full stride, so no pixel
  // is copied until scaled() or copy() makes part.
  const QImage inPlace(view.constBits() + static_cast<qsizetype>(where.y()) * view.bytesPerLine() +
                           static_cast<qsizetype>(where.x()) * bytes,
                       where.width(), where.height(), view.bytesPerLine(), view.format());
  QImage part;
  if (onScreen.isValid() &&
      (where.width() > onScreen.width() || where.height() > onScreen.height())) {
    // boundedTo() limits each side separately, so 2003 x 1503 on an 800 x 600 pane becomes 800 x
    // 600. The two axes may then shrink by different factors.
    part = inPlace.scaled(where.size().boundedTo(onScreen), Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
  } else {
    part = inPlace.copy();
  }
  // The time is stamped only when a part is really sent, so skipped calls do not push the next
  // copy back.
  lastPartCopy_ = now;
  partInFlight_ = true;
  deliver([this, part, where, full] {
    // If the serial changed, this lambda never runs and the flag stays set until beginWork()
    // clears it.
    partInFlight_ = false;
    if (onDrawingPart) onDrawingPart(part, where, full);
  });
}

void GuiRunContext::pump() {
  // A worker serves no events (the window's thread serves its own); the style calls pump()
  // where its pictures are whole, so a waiting task runs here.
  if (!onWindowThread()) {
    runWaitingTask();
    return;
  }
  const Clock::time_point now = Clock::now();
  // The first call after ResetPumpGap() always serves, because pumped_ is still false.
  if (pumped_ &&
      std::chrono::duration<double, std::milli>(now - lastPump_).count() < kServeIntervalMs) {
    return;
  }
  const double gap = std::chrono::duration<double, std::milli>(now - lastMark_).count();
  // For example, servings at 0 ms and 35 ms record a gap of 35 ms, but only while a measurement is
  // open.
  if (measuring_ && gap > largestGapMs_) largestGapMs_ = gap;
  pumped_ = true;
  ++pumpCount_;
  // The depth is raised while events are served, so code reached from processEvents() sees
  // PumpDepth() above 0.
  ++pumpDepth_;
  QCoreApplication::processEvents();
  --pumpDepth_;
  // The time spent serving events is the window's, not the algorithm's.
  lastPump_ = Clock::now();
  lastMark_ = lastPump_;
}

void GuiRunContext::ResetPumpGap() {
  pumped_ = false;
  measuring_ = true;
  largestGapMs_ = 0;
  pumpCount_ = 0;
  lastMark_ = Clock::now();
}

void GuiRunContext::FinishPumpGap() {
  if (!measuring_) return;
  // The stretch from the last serving to the end also counts, so a run that never pumps reports
  // its whole length as one gap.
  const double gap = std::chrono::duration<double, std::milli>(Clock::now() - lastMark_).count();
  if (gap > largestGapMs_) largestGapMs_ = gap;
  measuring_ = false;
}

void GuiRunContext::BusyCursor(bool busy) {
  deliver([this, busy] {
    if (onBusyCursor) onBusyCursor(busy);
  });
}

void GuiRunContext::RunStarted() {
  // The reset lets the first percentage of each run travel, even one equal to the previous run's
  // last.
  lastPostedPercent_ = -1;
  deliver([this] {
    if (onRunStarted) onRunStarted();
  });
}

void GuiRunContext::PercentShown(int32_t percent) {
  // A worker reports far more often than the percentage changes; only changes travel.
  if (!onWindowThread()) {
    if (percent == lastPostedPercent_) return;
    lastPostedPercent_ = percent;
  }
  deliver([this, percent] {
    if (onPercentShown) onPercentShown(percent);
  });
}

void GuiRunContext::RunEnded() {
  lastPostedPercent_ = -1;
  deliver([this] {
    if (onRunEnded) onRunEnded();
  });
}

bool GuiRunContext::ConfirmCancel() {
  // On the window's thread, answerWithoutAsking_ is not consulted.
  if (onWindowThread()) return onConfirmCancel ? onConfirmCancel() : true;
  // The worker waits for the answer given on the window's thread.
  bool answer = true;
  // The blocking connection lets the lambda write answer on this stack, because the worker waits
  // until the lambda has run. No serial check applies to this call.
  QMetaObject::invokeMethod(
      &windowSide_,
      [this, &answer] { answer = answerWithoutAsking_ || !onConfirmCancel || onConfirmCancel(); },
      Qt::BlockingQueuedConnection);
  return answer;
}

void GuiRunContext::CancelConfirmed() {
  deliver([this] {
    if (onCancelConfirmed) onCancelConfirmed();
  });
}

void GuiRunContext::CancelDeclined() {
  deliver([this] {
    if (onCancelDeclined) onCancelDeclined();
  });
}

}  // namespace velloria
