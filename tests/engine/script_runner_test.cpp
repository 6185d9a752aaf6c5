#include "engine/script_runner.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/intake.h"
#include "engine/quick_adjustments.h"

namespace velloria {
namespace {

// A 37 x 23 picture with a different colour in most pixels (odd width: row padding).
Bitmap Photo() {
  Bitmap b(37, 23);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      b.setColour(x, y, RgbColour((x * 7 + y * 3) % 256, (x * y) % 256, (255 - x * 5) % 256));
  return b;
}

AppState StateWithPhoto() {
  AppState state;
  EXPECT_TRUE(AdoptSourcePicture(state.ws, Photo()));
  return state;
}

// What a user does by hand for a style step: picks the style, moves the sliders, Draw!.
// An empty value leaves its slider where it is.
RunStatus DrawByHand(AppState& state, RunProgress& ctx, int style,
                     std::vector<std::optional<int32_t>> values) {
  state.model.ClickMasterList(Style(style).styleListIndex, false);
  state.model.ApplyStyleSwitch();
  for (size_t slot = 0; slot < values.size(); ++slot)
    if (values[slot]) state.model.SetSliderValue(static_cast<int>(slot), *values[slot]);
  state.ws.StartFromSource = !state.model.Options.EraseBackground;
  ctx.StopRequested = false;
  return RunDrawing(state.ws, state.model, state.history, ctx).status;
}

Script ThreeSteps() {
  Script script(5);
  const std::vector<std::optional<int32_t>> sobel = {3, std::nullopt, 40};
  script.setStyleRow(1, Style(1), sobel);
  script.setCommandRow(2, ScriptCommand::Invert);
  const std::vector<std::optional<int32_t>> merge = {190, 0, 50};
  script.setStyleRow(3, Style(13), merge);
  return script;
}

TEST(ScriptRunnerTest, AScriptGivesTheBytesOfTheSameStepsDoneByHand) {
  AppState scripted = StateWithPhoto();
  ScriptStore store;
  RunProgress ctx;
  const ScriptRunResult result = RunScript(ThreeSteps(), scripted, store, ctx, {.Seed = 7});
  ASSERT_EQ(result.status, RunStatus::Completed) << result.error;
  EXPECT_EQ(result.stepsRun, 3);

  AppState byHand = StateWithPhoto();
  RunProgress handCtx;
  handCtx.random().setSeed(7);
  ASSERT_EQ(DrawByHand(byHand, handCtx, 1, {3, std::nullopt, 40}), RunStatus::Completed);
  ASSERT_TRUE(InvertImages(byHand.ws, byHand.history, handCtx));
  ASSERT_EQ(DrawByHand(byHand, handCtx, 13, {190, 0, 50}), RunStatus::Completed);

  EXPECT_TRUE(scripted.ws.Drawing == byHand.ws.Drawing);
  // The source pane shows the picture it showed before the run, not the inverted one.
  EXPECT_TRUE(scripted.ws.Source == Photo());
  EXPECT_FALSE(byHand.ws.Source == Photo());
  EXPECT_FALSE(scripted.ws.Drawing == Photo());
}

TEST(ScriptRunnerTest, DefaultScriptMergesTwoSketchesAndGivesTheSourceBack) {
  AppState state = StateWithPhoto();
  ScriptStore store;
  RunProgress ctx;
  ASSERT_EQ(RunScript(DefaultScript(), state, store, ctx).status, RunStatus::Completed);
  EXPECT_EQ(state.model.CurrentStyle, 13);
  EXPECT_TRUE(state.ws.Source == Photo());

  // By hand: sketch 1 kept, sketch 5 from the source, the kept sketch as source, merge.
  AppState hand = StateWithPhoto();
  RunProgress handCtx;
  ASSERT_EQ(DrawByHand(hand, handCtx, 0, {20, 100, 80, 160, 25}), RunStatus::Completed);
  const Bitmap first = hand.ws.Drawing;
  ASSERT_EQ(DrawByHand(hand, handCtx, 24, {63, 211, 75, 30, 255}), RunStatus::Completed);
  hand.ws.Source = first;
  hand.history.SaveToHistory(hand.ws, History::kSourceStep, {});
  ASSERT_EQ(DrawByHand(hand, handCtx, 13, {190, 0, 50}), RunStatus::Completed);
  EXPECT_TRUE(state.ws.Drawing == hand.ws.Drawing);
  ASSERT_TRUE(store.StoredBitmap);
  EXPECT_TRUE(*store.StoredBitmap == first);
}

TEST(ScriptRunnerTest, StopAfterPercentStopsOnlyTheNextStyleStep) {
  Script script(4);
  script.setCommandRow(1, ScriptCommand::StopNextAfter, 30);
  const std::vector<std::optional<int32_t>> none;
  script.setStyleRow(2, Style(1), none);
  script.setCommandRow(3, ScriptCommand::StoreDrawing);
  AppState state = StateWithPhoto();
  ScriptStore store;
  RunProgress ctx;
  ASSERT_EQ(RunScript(script, state, store, ctx, {.Seed = 5}).status, RunStatus::Completed);
  EXPECT_EQ(ctx.StopPercent, 100);

  AppState full = StateWithPhoto();
  RunProgress fullCtx;
  fullCtx.random().setSeed(5);
  ASSERT_EQ(DrawByHand(full, fullCtx, 1, {}), RunStatus::Completed);
  AppState stopped = StateWithPhoto();
  RunProgress stoppedCtx;
  stoppedCtx.StopPercent = 30;
  stoppedCtx.random().setSeed(5);
  ASSERT_EQ(DrawByHand(stopped, stoppedCtx, 1, {}), RunStatus::Stopped);
  ASSERT_FALSE(stopped.ws.Drawing == full.ws.Drawing);
  EXPECT_TRUE(state.ws.Drawing == stopped.ws.Drawing);
  // By hand: after the stopped run, the same style again with the marker back at 100.
  stoppedCtx.StopPercent = 100;
  ASSERT_EQ(DrawByHand(stopped, stoppedCtx, 1, {}), RunStatus::Completed);
  const Bitmap stoppedThenFull = stopped.ws.Drawing;

  // A second style step after the stopped one draws to its end.
  script.insertRow(3);
  script.setStyleRow(3, Style(1), none);
  AppState twice = StateWithPhoto();
  ASSERT_EQ(RunScript(script, twice, store, ctx, {.Seed = 5}).status, RunStatus::Completed);
  EXPECT_TRUE(twice.ws.Drawing == stoppedThenFull);
}

TEST(ScriptRunnerTest, CommandsActOnTheWorkspace) {
  Script script(7);
  script.setCommandRow(1, ScriptCommand::ResizeSource, 20, 10);
  script.setCommandRow(2, ScriptCommand::StoreSource);
  script.setCommandRow(3, ScriptCommand::ResizeDrawing, 1, 50);  // 1 pixel: nothing
  script.setCommandRow(4, ScriptCommand::RetrieveToDrawing);
  script.setCommandRow(5, ScriptCommand::RotateLeft);
  script.setCommandRow(6, ScriptCommand::Swap);
  AppState state = StateWithPhoto();
  ScriptStore store;
  RunProgress ctx;
  ASSERT_EQ(RunScript(script, state, store, ctx).status, RunStatus::Completed);
  // The drawing: the source resized to 20 x 10, turned left, then swapped into the source
  // pane and back out of it; the source pane shows the start picture again.
  EXPECT_EQ(state.ws.Drawing.width(), 10);
  EXPECT_EQ(state.ws.Drawing.height(), 20);
  EXPECT_TRUE(state.ws.Source == Photo());
  EXPECT_EQ(state.ws.SourceWidth, 37);
  EXPECT_EQ(state.ws.DrawingWidth, 10);

  Script huge(2);
  huge.setCommandRow(1, ScriptCommand::ResizeSource, 90000, 90000);
  const ScriptRunResult refused = RunScript(huge, state, store, ctx);
  EXPECT_EQ(refused.status, RunStatus::Failed);
  EXPECT_NE(refused.error.find("line 16: "), std::string::npos) << refused.error;
}

TEST(ScriptRunnerTest, UserStopEndsTheScriptAndSkipsTheRest) {
  // A context whose user presses Cancel at the first progress report.
  class CancelAtOnce : public RunProgress {
   protected:
    void PercentShown(int32_t) override { Cancel(); }
  };
  AppState state = StateWithPhoto();
  ScriptStore store;
  CancelAtOnce ctx;
  ctx.BatchOrScriptVisible = true;
  const ScriptRunResult result = RunScript(ThreeSteps(), state, store, ctx);
  EXPECT_EQ(result.status, RunStatus::Stopped);
  EXPECT_EQ(result.stepsRun, 0);
  EXPECT_TRUE(state.ws.Source == Photo());
}

TEST(ScriptRunnerTest, StyleStepsFindTheirFirstMasterListPosition) {
  for (const StyleInfo& style : Styles())
    EXPECT_EQ(StyleAtPosition(ScriptStylePosition(style.number)), style.number) << style.number;
  EXPECT_EQ(ScriptStylePosition(kNoEffectStyle), 36);
  EXPECT_EQ(ScriptStylePosition(99), 37);
}

}  // namespace
}  // namespace velloria
