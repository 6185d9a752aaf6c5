#include "engine/drawing_run.h"

#include <gtest/gtest.h>

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "engine/preview.h"
#include "engine/run_progress.h"
#include "engine/style_catalogue.h"
#include "imaging/filters.h"
#include "styles/edge_pencil.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

// A 5 x 3 gradient (odd width: row padding) as the source.
Bitmap Gradient(int width = 5, int height = 3) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(50 * x, 90 * y, 200 - 30 * x));
  return b;
}

class DrawingRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ws.Source = Gradient();
    ws.Drawing = Bitmap::Filled(7, 2, RgbColour(1, 2, 3));
    ws.UpdateSizes();
    ws.SourceChanged = true;
    ws.SilentMode = true;
    model.CurrentStyle = kNoEffectStyle;
  }
  RunResult Run(const DrawingRunOptions& options = {}) {
    return RunDrawing(ws, model, history, ctx, options);
  }
  Workspace ws;
  ParameterModel model;
  History history;
  RunContext ctx;
};

// The parameter rules of a style's row hold before it draws: in a run, and in the preview
// where the row asks for them there. Values start out of order and the model is read after.
TEST(StyleRowRules, ParametersAreOrderedBeforeTheStyleDraws) {
  struct Case {
    int style;
    bool preview;
    ParamRow start;
    ParamRow expected;
  };
  const Case cases[] = {
      {15, false, {120, 40, 30, 0, 0}, {40, 40, 30, 0, 0}},        // P1 lowered to P2, run
      {15, true, {120, 40, 30, 0, 0}, {40, 40, 30, 0, 0}},         // and preview
      {7, false, {90, 30, 25, 0, 30}, {90, 30, 25, 0, 30}},        // Painting 4: the run keeps P1
      {7, true, {90, 30, 25, 0, 30}, {30, 30, 25, 0, 30}},         // its preview lowers it
      {10, false, {3, 3, 10, 200, 20}, {3, 3, 10, 20, 20}},        // P4 down to P5
      {22, false, {10, 20, 30, 200, 20}, {10, 20, 30, 200, 200}},  // P5 up to P4
      {25, true, {10, 20, 30, 200, 20}, {10, 20, 30, 200, 200}},
      {4, false, {200, 10, 30, 200, 20}, {200, 10, 30, 200, 20}},  // no rule: untouched
  };
  for (const Case& c : cases) {
    Workspace ws;
    ws.Source = Gradient(9, 7);
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
    ParameterModel model;
    model.CurrentStyle = c.style;
    model.ParamValues[c.style] = c.start;
    History history;
    RunContext ctx;
    if (c.preview) {
      PreviewState state;
      ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
    } else {
      DrawingRunOptions options;
      options.RecordHistory = false;
      RunDrawing(ws, model, history, ctx, options);
    }
    EXPECT_EQ(model.ParamValues[c.style], c.expected)
        << c.style << (c.preview ? " preview" : " run");
  }
}

// A style that applies soften and texture itself gets them once in a run, from its own
// finishing; the dispatcher does not apply them a second time.
TEST_F(DrawingRunTest, OwnFinishingIsNotAppliedTwice) {
  model.CurrentStyle = 1;
  model.Options.SoftenEdges = true;
  const StyleParams p = model.CurrentParams();
  ASSERT_EQ(Run().status, RunStatus::Completed);
  Bitmap expected;
  SelfFinishing finishing;
  finishing.SoftenEdges = true;
  SobelSketch(ws.Source, expected, p, finishing, ctx);
  EXPECT_EQ(ws.Drawing, expected);
}

// "Don't erase background" keeps the drawing only for a style that paints over it; any
// other style starts from the source's copy whatever the box says.
TEST_F(DrawingRunTest, KeptBackgroundOnlyForStylesPaintingOverTheDrawing) {
  model.Options.EraseBackground = true;
  model.ParamValues[kNoEffectStyle] = {150, 90, 70, 160, 40};
  ASSERT_FALSE(Style(kNoEffectStyle).has(kPaintsOverDrawing));
  ASSERT_EQ(Run().status, RunStatus::Completed);
  Bitmap expected;
  ColourAdjust(ws.Source, expected, 150, 90, 70, 160, 40, ctx);
  EXPECT_EQ(ws.Drawing, expected);
}

TEST_F(DrawingRunTest, NoEffectAtDefaultsCopiesTheSourceAndRecordsOneStep) {
  const RunResult result = Run();
  EXPECT_EQ(result.status, RunStatus::Completed);
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(ws.Drawing, ws.Source);
  EXPECT_EQ(ws.DrawingWidth, 5);
  EXPECT_EQ(ws.DrawingHeight, 3);
  EXPECT_FALSE(ctx.Processing);
  EXPECT_FALSE(ws.SourceChanged);
  EXPECT_FALSE(ws.SilentMode);
  EXPECT_TRUE(ws.ShowParametersWhenIdle);
  EXPECT_EQ(history.Position(), 1);
  EXPECT_EQ(history.KindAt(1), History::kDrawingStep);
  EXPECT_EQ(history.DrawingCount(), 1);
  EXPECT_EQ(ws.DrawingCaption, "Frame, texture and text only");
}

TEST_F(DrawingRunTest, NoEffectWithAdjustmentsEqualsColourAdjustThenFinishing) {
  model.ParamValues[kNoEffectStyle] = {150, 90, 70, 160, 40};
  model.Options.SoftenEdges = true;
  RunContext quiet;
  Bitmap expected;
  ColourAdjust(ws.Source, expected, 150, 90, 70, 160, 40, quiet);
  SoftenImage(expected);
  DrawingRunOptions options;
  options.Caption = "Frame, texture and text only" + std::string(53, ' ');
  options.RecordHistory = false;
  Run(options);
  EXPECT_EQ(ws.Drawing, expected);
  EXPECT_NE(ws.Drawing, ws.Source);
  EXPECT_EQ(history.Position(), 0);
  EXPECT_EQ(ws.DrawingCaption, options.Caption);
}

TEST_F(DrawingRunTest, KeptBackgroundIsNotResetButNoEffectStillReadsTheSource) {
  model.ParamValues[kNoEffectStyle] = {140, 128, 60, 128, 0};
  model.Options.EraseBackground = true;
  RunContext quiet;
  Bitmap expected;
  ColourAdjust(ws.Source, expected, 140, 128, 60, 128, 0, quiet);
  Run();
  EXPECT_EQ(ws.Drawing, expected);
}

TEST_F(DrawingRunTest, ScriptRunHandsTheSourceOverUnadjusted) {
  model.ParamValues[kNoEffectStyle] = {200, 128, 50, 128, 0};
  DrawingRunOptions options;
  options.ScriptRunning = true;
  Run(options);
  EXPECT_EQ(ws.Drawing, ws.Source);
}

TEST_F(DrawingRunTest, StyleOutsideTheCatalogueStoresTheResetDrawing) {
  model.CurrentStyle = 40;
  const RunResult result = Run();
  EXPECT_EQ(result.status, RunStatus::Completed);
  EXPECT_EQ(ws.Drawing, ws.Source);
  EXPECT_EQ(history.KindAt(1), History::kDrawingStep);
  EXPECT_FALSE(ws.SilentMode);
  EXPECT_EQ(ws.DrawingCaption, "");
}

TEST_F(DrawingRunTest, WaitsWhileAStopIsPending) {
  ctx.StopRequested = true;
  const Bitmap before = ws.Drawing;
  EXPECT_EQ(Run().status, RunStatus::Waiting);
  EXPECT_EQ(ws.Drawing, before);
  EXPECT_EQ(history.Position(), 0);
}

TEST_F(DrawingRunTest, SeedIsSetRightBeforeTheStyleDraws) {
  RandomGenerator generator(99);
  RunContext seeded(generator);
  DrawingRunOptions options;
  options.Seed = 1234u;
  RunDrawing(ws, model, history, seeded, options);
  EXPECT_EQ(generator.seed(), 1234u);  // style 14 draws no random numbers
}

TEST(FinishingTest, StoppedRunKeepsItsPictureAndEndsTheDisplay) {
  Workspace ws;
  ws.Source = Gradient();
  ws.Drawing = Bitmap::Filled(9, 8, RgbColour(5, 6, 7));
  ParameterModel model;
  RunProgress ctx;
  ctx.Processing = true;
  ctx.Progress(0, 100, 1, 1);
  ASSERT_TRUE(ctx.DisplayActive());
  ctx.StopRequested = true;
  DrawingRunOptions options;
  Finalize(ws, model, ctx, options);
  EXPECT_EQ(ws.Drawing.width(), 9);
  EXPECT_EQ(ws.DrawingWidth, 5);
  EXPECT_EQ(ws.DrawingHeight, 3);
  EXPECT_FALSE(ctx.Processing);
  EXPECT_FALSE(ctx.DisplayActive());
  EXPECT_FALSE(ws.ShowParametersWhenIdle);
}

TEST(FinishingTest, FinishedRunIsCutToTheSourceSizeAroundTheCentre) {
  Workspace ws;
  ws.Source = Bitmap(3, 2);
  ws.Drawing = Gradient(6, 5);  // block from (6 div 2 - 1, 5 div 2 - 1) = (2, 1)
  ParameterModel model;
  RunContext ctx;
  ctx.Processing = true;
  DrawingRunOptions options;
  options.BatchVisible = true;
  Finalize(ws, model, ctx, options);
  ASSERT_EQ(ws.Drawing.width(), 3);
  ASSERT_EQ(ws.Drawing.height(), 2);
  const Bitmap big = Gradient(6, 5);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(ws.Drawing.colourAt(x, y), big.colourAt(x + 2, y + 1));
  EXPECT_EQ(ws.DrawingWidth, 3);
  EXPECT_FALSE(ctx.Processing);
  EXPECT_FALSE(ws.ShowParametersWhenIdle);  // a batch conversion keeps the window closed
}

TEST(FinishingTest, SmallerDrawingIsCentredOnTheFillColour) {
  Bitmap drawing = Gradient(2, 1);
  // Block corner (1 - 2, 0 - 1) = (-1, -1): drawing pixel (0,0) lands at (1,1).
  CutToSourceSize(drawing, 4, 3, RgbColour(9, 9, 9));
  ASSERT_EQ(drawing.width(), 4);
  EXPECT_EQ(drawing.colourAt(0, 0), RgbColour(9, 9, 9));
  EXPECT_EQ(drawing.colourAt(1, 1), Gradient(2, 1).colourAt(0, 0));
  EXPECT_EQ(drawing.colourAt(2, 1), Gradient(2, 1).colourAt(1, 0));
  EXPECT_EQ(drawing.colourAt(3, 1), RgbColour(9, 9, 9));
  EXPECT_EQ(drawing.colourAt(1, 2), RgbColour(9, 9, 9));
}

TEST(FinishingTest, CropBackTakesTheBlockAtHalfTheDifference) {
  Bitmap drawing = Gradient(7, 5);
  CropCentreBack(drawing, 4, 2);  // from ((7-4) div 2, (5-2) div 2) = (1, 1)
  ASSERT_EQ(drawing.width(), 4);
  ASSERT_EQ(drawing.height(), 2);
  EXPECT_EQ(drawing.colourAt(0, 0), Gradient(7, 5).colourAt(1, 1));
  EXPECT_EQ(drawing.colourAt(3, 1), Gradient(7, 5).colourAt(4, 2));
}

TEST_F(DrawingRunTest, RunningOutOfMemoryFailsWithTheMessageAndKeepsTheWorkspaceUsable) {
  // A saturation change makes the adjustment chain serve the message loop between rows.
  model.ParamValues[kNoEffectStyle] = {128, 128, 70, 128, 0};
  // A message pump that finds no memory, as a large allocation inside a style would.
  TestRun failing(RunKind::Quiet);
  failing.onPump = [](TestRun&) { throw std::bad_alloc(); };
  const RunResult result = RunDrawing(ws, model, history, failing);
  EXPECT_EQ(result.status, RunStatus::Failed);
  EXPECT_EQ(result.error, kNotEnoughMemoryMessage);
  EXPECT_TRUE(failing.RunFailed);
  EXPECT_TRUE(failing.StopRequested);
  EXPECT_FALSE(failing.Processing);
  EXPECT_EQ(ws.Drawing.width(), ws.Source.width());
}

}  // namespace
}  // namespace velloria
