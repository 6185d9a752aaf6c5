// GuiRunContext: the run context the windows hand to drawing runs and previews. Its pump()
// serves the Qt event loop, and every display hook of RunProgress is forwarded to a
// std::function that the window showing it sets (an unset hook does what the quiet base
// class does). One instance exists, owned by the main window, so the stop flag and the
// run flags are shared by the drawing run and the preview.
#pragma once

#include <chrono>
#include <functional>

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
  void RunStarted() override;
  void PercentShown(int32_t percent) override;
  void RunEnded() override;
  bool ConfirmCancel() override;
  void CancelConfirmed() override;
  void CancelDeclined() override;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastPump_{};   // the last serving
  Clock::time_point lastMark_{};   // the last serving or the reset, for the gaps
  bool pumped_ = false;
  bool measuring_ = false;
  double largestGapMs_ = 0;
  int64_t pumpCount_ = 0;
  int pumpDepth_ = 0;
};

}  // namespace velloria
