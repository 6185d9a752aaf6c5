/*
 * Implements TestRun's hooks: each call the work makes bumps a counter or appends a record, and
 * pump and ShowProgress also set StopRequested once their count reaches the chosen stop value.
 */
#include "support/run_contexts.h"

namespace velloria {

TestRun::TestRun(RunKind kind, RandomGenerator& random) : RunContext(random) { SetKind(kind); }

// Bases are built before members, so RunContext gets its reference to ownRandom_ before ownRandom_
// is seeded.
TestRun::TestRun(RunKind kind, uint32_t seed) : RunContext(ownRandom_), ownRandom_(seed) {
  SetKind(kind);
}

void TestRun::SetKind(RunKind kind) {
  Processing = kind == RunKind::Full;
  ForPreview = kind == RunKind::Preview;
}

void TestRun::pump() {
  ++pumps;
  if (pumps == stopAtPump) StopRequested = true;
  if (onPump) onPump(*this);
}

void TestRun::ShowProgress(int32_t done, int32_t total, int32_t phase, int32_t phaseCount) {
  reports.push_back({done, total, phase, phaseCount});
  // The size is at least 1 after the push, so stopAtReport 0 never stops; 3 stops on the third
  // report.
  if (reports.size() == stopAtReport) StopRequested = true;
  if (onProgress) onProgress(*this);
}

void TestRun::LiveView(const Bitmap& picture, int percent) {
  ++liveViews;
  liveViewPercents.push_back(percent);
  if (keepPictures) liveViewPictures.push_back(picture);
}

void TestRun::RefreshDrawing(const Bitmap& drawing) {
  ++refreshes;
  if (keepPictures) lastRefresh = drawing;
}

void TestRun::BusyCursor(bool busy) { busyCursor.push_back(busy); }

}  // namespace velloria
