/*
 * Drives RunProgress through a subclass that counts each display hook and answers the cancel
 * question on demand. The tests check the percent arithmetic, when the display starts and ends,
 * which reports are ignored, and how the stop marker asks, stops or is reset. Each test sets
 * Processing before reporting, because a context without it, like the preview case, reacts to
 * nothing. The bar helpers are checked as static functions with no context at all.
 */
#include "engine/run_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velloria {
namespace {

// Records what the display would do and answers the cancel question as told.
class RecordingProgress : public RunProgress {
 public:
  // Returned by ConfirmCancel; false makes the context treat the stop as declined.
  bool answer = true;
  int started = 0, ended = 0, asked = 0, confirmed = 0, declined = 0;
  // Every value passed to PercentShown, in order; the report that ends the run adds nothing here.
  std::vector<int32_t> shown;

 protected:
  void RunStarted() override { ++started; }
  void PercentShown(int32_t p) override { shown.push_back(p); }
  void RunEnded() override { ++ended; }
  bool ConfirmCancel() override {
    ++asked;
    return answer;
  }
  void CancelConfirmed() override { ++confirmed; }
  void CancelDeclined() override { ++declined; }
};

struct PercentCase {
  int32_t done, total, phase, phaseCount, percent;
};

TEST(RunProgressTest, PercentFollowsTheTimes101Rule) {
  // The expected values fit done * 101 / total, truncated, then placed in the phase's share of
  // 100. For done 2 of 3 in phase 3 of 3, 202 / 3 = 67 and (200 + 67) / 3 = 89. For 50 of 100 in
  // phase 2 of 2, (100 + 50) / 2 = 75.
  const PercentCase cases[] = {
      {0, 100, 1, 1, 0},
      {50, 100, 1, 1, 50},
      {99, 100, 1, 1, 99},
      // done = total - 1 already reads 100 once total exceeds 101.
      {199, 200, 1, 1, 100},
      {1, 3, 1, 1, 33},
      {2, 3, 1, 1, 67},
      {50, 100, 2, 2, 75},
      {1, 3, 1, 3, 11},
      {2, 3, 3, 3, 89},
      {0, 100, 3, 3, 66},
  };
  for (const PercentCase& c : cases) {
    RecordingProgress ctx;
    ctx.Processing = true;
    ctx.Progress(c.done, c.total, c.phase, c.phaseCount);
    EXPECT_EQ(ctx.ShownPercent(), c.percent)
        << c.done << "/" << c.total << " phase " << c.phase << "/" << c.phaseCount;
  }
}

TEST(RunProgressTest, FirstReportStartsAndLastReportEndsTheDisplay) {
  RecordingProgress ctx;
  ctx.Processing = true;
  ctx.Progress(0, 10, 1, 2);
  EXPECT_EQ(ctx.started, 1);
  EXPECT_TRUE(ctx.DisplayActive());
  ctx.Progress(0, 10, 2, 2);  // a later phase starting at 0 is no new run
  EXPECT_EQ(ctx.started, 1);
  EXPECT_EQ(ctx.ShownPercent(), 50);
  ctx.Progress(10, 10, 1, 2);  // end of phase 1 of 2: shown, not the end
  EXPECT_EQ(ctx.ShownPercent(), 50);
  EXPECT_EQ(ctx.ended, 0);
  // Done above total in the last phase ends the run: RunEnded fires, the display goes inactive and
  // the shown percent becomes -1.
  ctx.Progress(101, 100, 2, 2);
  EXPECT_EQ(ctx.ended, 1);
  EXPECT_FALSE(ctx.DisplayActive());
  EXPECT_EQ(ctx.ShownPercent(), -1);
  // Phase 1 at 10/10 gives 1010 / 10 = 101, halved to 50, which is the same as phase 2 at 0, so 50
  // is shown twice.
  EXPECT_EQ(ctx.shown, (std::vector<int32_t>{0, 50, 50}));
}

TEST(RunProgressTest, GateIgnoresPreviewsMutedReportsAndZeroPhases) {
  RecordingProgress preview;
  preview.Progress(0, 10, 1, 1);
  RecordingProgress muted;
  muted.Processing = true;
  muted.ProgressMuted = true;
  muted.StopPercent = 0;
  muted.Progress(5, 10, 1, 1);
  RecordingProgress zero;
  zero.Processing = true;
  zero.Progress(0, 10, 1, 0);
  // None of the three reached the display or the cancel question, not even the muted one whose
  // marker at 0 is already passed.
  for (const RecordingProgress* ctx : {&preview, &muted, &zero}) {
    EXPECT_EQ(ctx->started + ctx->ended + ctx->asked, 0);
    EXPECT_TRUE(ctx->shown.empty());
    EXPECT_FALSE(ctx->StopRequested);
  }
}

TEST(RunProgressTest, StopAtHundredNeverStops) {
  RecordingProgress ctx;
  ctx.Processing = true;
  // At done 199, 199 * 101 / 200 = 100, so the bar reaches 100 while the untouched marker never
  // asks.
  for (int done = 0; done < 200; ++done) ctx.Progress(done, 200, 1, 1);
  EXPECT_EQ(ctx.shown.back(), 100);
  EXPECT_EQ(ctx.asked, 0);
  EXPECT_FALSE(ctx.StopRequested);
}

TEST(RunProgressTest, StopAtFiftyStopsAtTheFirstReportOfFiftyOrMore) {
  RecordingProgress ctx;
  ctx.Processing = true;
  ctx.StopPercent = 50;
  int stoppedAt = -1;
  for (int done = 0; done < 100 && stoppedAt < 0; ++done) {
    ctx.Progress(done, 100, 1, 1);
    if (ctx.StopRequested) stoppedAt = done;
  }
  EXPECT_EQ(stoppedAt, 50);  // 49*101 div 100 = 49, 50*101 div 100 = 50
  EXPECT_EQ(ctx.asked, 1);
  EXPECT_EQ(ctx.confirmed, 1);
  EXPECT_EQ(ctx.ended, 1);                // Cancel ends the display with Progress(101, 100, 1, 1)
  EXPECT_EQ(ctx.StopPercent.load(), 50);  // the marker stays where the user left it
}

TEST(RunProgressTest, DecliningResetsTheMarkerAndTheRunGoesOn) {
  RecordingProgress ctx;
  ctx.Processing = true;
  ctx.StopPercent = 50;
  ctx.answer = false;
  for (int done = 0; done < 100; ++done) ctx.Progress(done, 100, 1, 1);
  EXPECT_EQ(ctx.asked, 1);
  EXPECT_EQ(ctx.declined, 1);
  // Declining puts the marker back at 100, so the rest of the run passes it without asking again.
  EXPECT_EQ(ctx.StopPercent.load(), 100);
  EXPECT_FALSE(ctx.StopRequested);
  EXPECT_EQ(ctx.ended, 0);
}

TEST(RunProgressTest, BatchOrScriptStopsWithoutAskingAndAStoppedRunIsNotAskedAgain) {
  RecordingProgress ctx;
  ctx.Processing = true;
  // With a batch or script showing, passing the marker stops at once: CancelConfirmed fires
  // without the question.
  ctx.BatchOrScriptVisible = true;
  ctx.StopPercent = 30;
  ctx.Progress(40, 100, 1, 1);
  EXPECT_TRUE(ctx.StopRequested);
  EXPECT_EQ(ctx.asked, 0);
  EXPECT_EQ(ctx.confirmed, 1);
  ctx.Progress(60, 100, 1, 1);  // StopRequested already set: no second stop
  EXPECT_EQ(ctx.confirmed, 1);
}

TEST(RunProgressTest, BarColourLightensAndWrapsAndWidthScales) {
  EXPECT_EQ(RunProgress::BarColour(0), 0x996B1Eu);  // red 30, green 107, blue 153
  EXPECT_EQ(RunProgress::BarColour(100), RgbColour(130, 207, 253));
  // Each channel gains the percent and wraps at 256: 107 + 150 = 257 gives 1, and 153 + 150 = 303
  // gives 47.
  EXPECT_EQ(RunProgress::BarColour(150), RgbColour(180, 1, 47));
  // The width is that percent of the full width, truncated: 50 * 301 / 100 = 150.5 gives 150.
  EXPECT_EQ(RunProgress::BarWidth(50, 301), 150);
  EXPECT_EQ(RunProgress::BarWidth(100, 301), 301);
}

}  // namespace
}  // namespace velloria
