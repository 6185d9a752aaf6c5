// RunProgress: the run context of a full drawing run. It turns the progress reports of
// the algorithms into the shown percentage, the bar colour and the start and end of the
// progress display, and runs the stop-at-percent rule and the Cancel command. What is
// shown (status bar, menus, a terminal bar) is left to the hooks a window or the command
// line overrides; the decisions are made here.
#pragma once

#include <cstdint>

#include "imaging/colour.h"
#include "imaging/run_context.h"

namespace velloria {

class RunProgress : public RunContext {
 public:
  using RunContext::RunContext;

  // The stop percentage of the stop-at-percent marker (StopPercentEdit); 100 never stops.
  std::atomic<int32_t> StopPercent{100};
  // The batch or script window is visible: Cancel takes the answer as OK without asking.
  std::atomic<bool> BatchOrScriptVisible{false};

  // The percentage the display shows, -1 while no run display is up.
  int32_t ShownPercent() const { return shown_; }
  bool DisplayActive() const { return active_; }

  // The Cancel command ("Interrupt process (ESC)"): asks unless the batch or script window
  // is visible; OK sets StopRequested and ends the progress display, any other answer
  // clears StopRequested and puts the stop percentage back to 100.
  void Cancel();

  // Bar colour at percentage p: red (p + 30), green (p + 107), blue (p + 153), each mod 256.
  static ColourValue BarColour(int32_t percent);
  // Bar width at percentage p on a status bar `barWidth` pixels wide: (p * width) div 100.
  static int32_t BarWidth(int32_t percent, int32_t barWidth);

 protected:
  void ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) override;

  // First report of a run: hide the status text, the stop marker and the style name,
  // show the percentage, swap in the run menu.
  virtual void RunStarted() {}
  // The shown percentage changed (also on the first report).
  virtual void PercentShown(int32_t percent) { (void)percent; }
  // Last report of a run: bar empty, percentage hidden, normal menu, marker and style
  // name shown again, taskbar progress cleared.
  virtual void RunEnded() {}
  // The cancel question; true for OK.
  virtual bool ConfirmCancel() { return true; }
  // Cancel answered with OK, after the display has ended (shows the parameters window
  // unless a batch conversion runs).
  virtual void CancelConfirmed() {}
  // Cancel declined: the marker goes back to 100 %.
  virtual void CancelDeclined() {}

 private:
  void StopAtPercent();

  // Atomic: the window's Cancel may end the display while a worker reports.
  std::atomic<int32_t> shown_{-1};
  std::atomic<bool> active_{false};
};

}  // namespace velloria
