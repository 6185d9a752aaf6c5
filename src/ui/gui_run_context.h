// GuiRunContext: the run context the windows hand to drawing runs and previews. Every
// display hook of RunProgress is forwarded to a std::function that the window showing it
// sets (an unset hook does what the quiet base class does). One instance exists, owned by
// the main window, so the stop flag and the run flags are shared by the drawing run and the
// preview (which never compute at the same time).
//
// Work runs beside the window on a worker thread. Called on any thread other than the one
// that made the context, a hook is delivered to the window's thread as a queued call
// carrying copies made at the report (the window never reads a picture the worker is
// drawing), the cancel question waits there for its answer, and pump() serves nothing.
// Called on the window's own thread, hooks run at once and pump() serves the event loop.
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "engine/run_progress.h"

namespace velloria {

class GuiRunContext : public RunProgress {
 public:
  using RunProgress::RunProgress;

  std::function<void()> onRunStarted;
  std::function<void(int)> onPercentShown;
  std::function<void()> onRunEnded;
  // The cancel question; an unset hook answers OK.
  std::function<bool()> onConfirmCancel;
  std::function<void()> onCancelConfirmed;
  std::function<void()> onCancelDeclined;
  std::function<void(const Bitmap&, int)> onLiveView;
  std::function<void(const Bitmap&)> onRefreshDrawing;
  std::function<void(bool)> onBusyCursor;
  // The working drawing refreshed from a worker: `part` shows the rectangle `where` of a
  // picture of size `full` (scaled down to about what the pane displays).
  std::function<void(const QImage& part, const QRect& where, const QSize& full)> onDrawingPart;

  // The part of the drawing the pane displays, as fractions of the picture's width and
  // height (the worker may change the picture's size), and its size on the screen: what a
  // refresh on a worker copies. The window updates it when it pans.
  void setShownDrawingPart(const QRectF& fraction, const QSize& onScreen);
  // Work beside the window starts: notifications still queued from earlier work are dropped
  // from now on. Returns the work's serial.
  uint64_t beginWork();
  // True on the thread that made the context (the window's).
  bool onWindowThread() const;
  // The window closes: the stop is set and a stop-at-percent question that the worker asks
  // from now on is answered OK without showing it (nobody is there to answer).
  void stopWithoutAsking();
  // Runs `task` on the worker at the run's next report point (a progress report, a
  // refresh or a pump()), where the style's pictures are whole; false when another task still
  // waits. The window runs a task still waiting when the run has ended (takeWaitingTask()).
  bool runAtNextReport(std::function<void()> task);
  std::function<void()> takeWaitingTask();
  // Waits on the window's thread until a worker sets `done`, delivering meanwhile the calls
  // the worker queued for this thread (it may be waiting for an answer).
  void waitForWorker(const std::atomic<bool>& done);
  // Refreshes from a worker are copied at most this often.
  static constexpr int64_t kRefreshIntervalMs = 40;

  void LiveView(const Bitmap& picture, int percent) override;
  void RefreshDrawing(const Bitmap& drawing) override;
  // Processes pending Qt events (repaints, Cancel, the stop marker) and records the gap
  // since the events were last served. Some algorithms call it every few microseconds;
  // serving events costs several microseconds each time, so events are served at most
  // every kServeIntervalMs (the first call after ResetPumpGap() always serves).
  void pump() override;
  static constexpr double kServeIntervalMs = 10;
  void BusyCursor(bool busy) override;

  // The longest time the events waited since the last ResetPumpGap(), in milliseconds:
  // from the reset to the first serving, between servings, and from the last serving to
  // FinishPumpGap().
  double LargestPumpGapMs() const { return largestGapMs_; }
  // How many times the events were served since the last ResetPumpGap().
  int64_t PumpCount() const { return pumpCount_; }
  // Starts the measurement (a run begins: its events wait from now on).
  void ResetPumpGap();
  // Ends it (the run returns to the event loop).
  void FinishPumpGap();
  // How many pump() calls are serving events right now: above 0 while a run or a preview
  // waits inside its loop, so nothing may start another run or treat the moment as idle.
  int PumpDepth() const { return pumpDepth_; }

 protected:
  void ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) override;
  void RunStarted() override;
  void PercentShown(int32_t percent) override;
  void RunEnded() override;
  bool ConfirmCancel() override;
  void CancelConfirmed() override;
  void CancelDeclined() override;

 private:
  using Clock = std::chrono::steady_clock;
  // Runs `hook` on the window's thread: at once there, queued from a worker (dropped when
  // newer work began in between).
  void deliver(std::function<void()> hook);
  void copyShownPart(const Bitmap& drawing);
  void runWaitingTask();

  QObject windowSide_;  // lives on the window's thread; queued hooks are delivered to it
  std::atomic<uint64_t> serial_{0};
  std::mutex shownMutex_;
  QRectF shownFraction_;
  QSize shownOnScreen_;
  Clock::time_point lastPartCopy_{};
  std::atomic<bool> partInFlight_{false};
  std::atomic<bool> answerWithoutAsking_{false};
  std::mutex taskMutex_;
  std::function<void()> waitingTask_;
  std::atomic<bool> taskWaiting_{false};
  std::atomic<int32_t> lastPostedPercent_{-1};
  Clock::time_point lastPump_{};  // the last serving
  Clock::time_point lastMark_{};  // the last serving or the reset, for the gaps
  bool pumped_ = false;
  bool measuring_ = false;
  double largestGapMs_ = 0;
  int64_t pumpCount_ = 0;
  int pumpDepth_ = 0;
};

}  // namespace velloria
