// RunContext: what a running algorithm may ask of whoever runs it (progress, live view,
// stop flag, message pump) and the run flags it reads. Windows, the command line and the
// tests each supply their own; the base class is the quiet one that shows nothing.
#pragma once

#include <atomic>
#include <cstdint>

#include "imaging/random.h"

namespace velloria {

class Bitmap;

class RunContext {
 public:
  explicit RunContext(RandomGenerator& random = ProgramRandom()) : random_(&random) {}
  virtual ~RunContext() = default;
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // --- Run flags. Atomic: a window may run the work on a worker thread and set or read
  // them from its own thread while the work goes on (a stop, the run display). ---
  // The one stop flag. Algorithm loops test it and return with what they have drawn.
  std::atomic<bool> StopRequested{false};
  // Set for a full run in the main window; clear for a preview run.
  std::atomic<bool> Processing{false};
  // Set while progress must not be shown (nested work inside a run).
  std::atomic<bool> ProgressMuted{false};
  // Set while the run draws for the parameters window: its preview, or a run started while
  // that window covers the drawing. Such a run shows no live drawing and serves no events;
  // styles ask isPreview().
  std::atomic<bool> ForPreview{false};
  // Set while the retouch brush paints: the run leaves the drawing pane alone; styles ask
  // mayShowDrawing().
  std::atomic<bool> Retouching{false};
  // Set by an algorithm that gave up (memory ran out); the caller tells the user.
  std::atomic<bool> RunFailed{false};

  // Workspace colour means of the current source, read by the detail filters.
  // These are the values before any picture has been loaded.
  int64_t MeanRed = 116;
  int64_t MeanGreen = 149;
  int64_t MeanBlue = 69;

  bool isPreview() const { return ForPreview; }
  bool mayShowDrawing() const { return !Retouching; }

  // --- Run contract. ---
  // Reports progress: `done` of `total` within phase `phase` of `phaseCount`.
  // Does nothing while Processing is clear (preview), when phaseCount is 0 or while
  // ProgressMuted is set; otherwise hands the report to ShowProgress.
  void Progress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) {
    if (!Processing || phaseCount == 0 || ProgressMuted) return;
    ShowProgress(done, total, phase, phaseCount);
  }
  // The percentage a report stands for: ((done*101) div total + (phase-1)*100) div
  // phaseCount, in 32-bit integer arithmetic. A total of 0 or less counts as no progress
  // within the phase (the report would otherwise divide by zero).
  static int32_t ProgressPercent(int32_t done, int32_t total, int32_t phase, int32_t phaseCount);

  // Shows a working picture in the preview while a preview run computes; percent < 0
  // shows the picture without a percentage.
  virtual void LiveView(const Bitmap& picture, int percent) {
    (void)picture;
    (void)percent;
  }
  // Paints the working drawing into the drawing pane during a full run.
  virtual void RefreshDrawing(const Bitmap& drawing) { (void)drawing; }
  // Serves pending user input (Cancel, the stop marker, repaints). The GUI processes
  // Qt events here; the command line and tests do nothing.
  virtual void pump() {}
  // Shows or hides the busy cursor for work that does not report progress.
  virtual void BusyCursor(bool busy) { (void)busy; }

  // The program-wide random generator this run draws from.
  RandomGenerator& random() { return *random_; }

 protected:
  // Receives the reports that pass the gate of Progress().
  virtual void ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) {
    (void)done;
    (void)total;
    (void)phase;
    (void)phaseCount;
  }

 private:
  RandomGenerator* random_;
};

}  // namespace velloria
