// The run contexts the tests hand to styles, filters and runs: one class that records what
// the work asked of its run (progress reports, message-loop visits, live views, drawing
// refreshes, busy cursor) and can ask it to stop at a chosen moment, in the three kinds a
// run comes in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/random.h"
#include "imaging/run_context.h"

namespace velloria {

// How the run presents itself to the work it runs.
enum class RunKind {
  Quiet,    // no flag set: the command line's kind, progress reports are dropped
  Full,     // Processing set: a full run in the main window, progress is reported
  Preview,  // ForPreview set: the parameters window's preview
};

// One report that passed the gate of RunContext::Progress: done, total, phase, phase count.
using ProgressReport = std::array<int32_t, 4>;

class TestRun : public RunContext {
 public:
  explicit TestRun(RunKind kind = RunKind::Full, RandomGenerator& random = ProgramRandom());
  // A run drawing from its own generator seeded with `seed`.
  TestRun(RunKind kind, uint32_t seed);

  // --- When to ask for a stop (0: never). ---
  // On this visit to the message loop (1 = the first).
  int stopAtPump = 0;
  // On the progress report that makes this many.
  size_t stopAtReport = 0;
  // Called on every visit / report after it is counted, for tests that need more.
  std::function<void(TestRun&)> onPump, onProgress;

  // --- What the work asked. ---
  int pumps = 0;
  std::vector<ProgressReport> reports;
  int refreshes = 0;
  int liveViews = 0;
  std::vector<int> liveViewPercents;
  std::vector<bool> busyCursor;
  // With keepPictures set: every picture shown as a live view and the last drawing refreshed.
  bool keepPictures = false;
  std::vector<Bitmap> liveViewPictures;
  Bitmap lastRefresh;

  void pump() override;
  void LiveView(const Bitmap& picture, int percent) override;
  void RefreshDrawing(const Bitmap& drawing) override;
  void BusyCursor(bool busy) override;

 protected:
  void ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) override;

 private:
  void SetKind(RunKind kind);
  RandomGenerator ownRandom_;
};

}  // namespace velloria
