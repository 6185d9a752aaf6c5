/*
 * Turns the progress reports of a run into the display's start, its shown percentage and its end,
 * checks the stop-at-percent marker on each report, and carries out Cancel, leaving what is drawn
 * to the virtual hooks.
 */
#include "engine/run_progress.h"

namespace velloria {

ColourValue RunProgress::BarColour(int32_t percent) {
  // mod 256 brought to 0..255 also for a negative report.
  auto channel = [](int32_t v) { return ((v % 256) + 256) % 256; };
  // Example: 50 % gives (80, 157, 203); -40 % gives red 246 rather than a negative channel.
  return RgbColour(channel(percent + 30), channel(percent + 107), channel(percent + 153));
}

int32_t RunProgress::BarWidth(int32_t percent, int32_t barWidth) {
  // Widened to 64 bits so that percent times width cannot overflow; e.g. 37 % of 300 pixels is
  // 111.
  return static_cast<int32_t>(static_cast<int64_t>(percent) * barWidth / 100);
}

void RunProgress::ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) {
  if (done == 0 && phase == 1) {
    active_ = true;
    shown_ = 0;
    RunStarted();
  }
  if (done >= total && phase >= phaseCount) {
    active_ = false;
    shown_ = -1;
    RunEnded();
    return;
  }
  shown_ = ProgressPercent(done, total, phase, phaseCount);
  active_ = true;
  PercentShown(shown_);
  if (done >= total) return;
  if (shown_ >= StopPercent && !StopRequested) StopAtPercent();
}

void RunProgress::StopAtPercent() {
  // A display that reads 100 % never stops the run, whatever the marker says.
  if (shown_ == 100) return;
  if (shown_ >= StopPercent) {
    StopRequested = true;
    Cancel();
  }
}

void RunProgress::Cancel() {
  const bool ok = BatchOrScriptVisible || ConfirmCancel();
  if (ok) {
    StopRequested = true;
    Progress(101, 100, 1, 1);
    CancelConfirmed();
  } else {
    StopRequested = false;
    StopPercent = 100;
    CancelDeclined();
  }
}

}  // namespace velloria
