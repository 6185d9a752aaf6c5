#include "engine/drawing_run.h"

#include <gtest/gtest.h>

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "engine/run_progress.h"
#include "engine/style_catalogue.h"
#include "engine/style_drivers.h"
#include "imaging/filters.h"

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

// Every style of the catalogue has its driver, under the catalogue's driver name, and its
// preview; none is refused as unavailable.
TEST(DriverTable, EveryCatalogueStyleDrawsAndPreviews) {
  for (const StyleInfo& style : Styles()) {
    const DriverEntry* entry = FindDriverEntry(style.number);
    ASSERT_NE(entry, nullptr) << style.number;
    EXPECT_STREQ(entry->name, style.driver) << style.number;
    EXPECT_NE(entry->preview, nullptr) << style.number;
    EXPECT_EQ(UnavailableStyleMessage(style.number), "") << style.number;
  }
}

TEST_F(DrawingRunTest, FrameAndTextOptionsAreRefused) {
  model.Options.AddFrame = true;
  EXPECT_EQ(Run().error, "Frames are not available yet.");
  model.Options.AddFrame = false;
  model.Options.AddText = true;
  EXPECT_EQ(Run().status, RunStatus::Refused);
  EXPECT_EQ(history.Position(), 0);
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

TEST_F(DrawingRunTest, SeedIsSetRightBeforeTheDriver) {
  RandomGenerator generator(99);
  RunContext seeded(generator);
  DrawingRunOptions options;
  options.Seed = 1234u;
  RunDrawing(ws, model, history, seeded, options);
  EXPECT_EQ(generator.seed(), 1234u);  // style 14 draws no random numbers
}

TEST_F(DrawingRunTest, DriverTableMatchesTheCatalogue) {
  for (const DriverEntry& entry : DriverTable()) {
    ASSERT_NE(FindStyle(entry.style), nullptr);
    EXPECT_STREQ(entry.name, Style(entry.style).driver) << entry.style;
    EXPECT_EQ(FindDriver(entry.style), entry.run);
  }
  EXPECT_NE(FindDriver(kNoEffectStyle), nullptr);
  EXPECT_EQ(FindDriver(-1), nullptr);
  EXPECT_EQ(FindDriver(kStyleCount), nullptr);
  EXPECT_EQ(UnavailableStyleMessage(kNoEffectStyle), "");
  EXPECT_EQ(UnavailableStyleMessage(99), "");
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
  DriverRun run{ws, model, ctx, options};
  Finalize(run);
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
  DriverRun run{ws, model, ctx, options};
  Finalize(run);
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

// A context whose message pump finds no memory, as a large allocation inside a style would.
class OutOfMemoryContext : public RunContext {
 public:
  void pump() override { throw std::bad_alloc(); }
};

TEST_F(DrawingRunTest, RunningOutOfMemoryFailsWithTheMessageAndKeepsTheWorkspaceUsable) {
  // A saturation change makes the adjustment chain serve the message loop between rows.
  model.ParamValues[kNoEffectStyle] = {128, 128, 70, 128, 0};
  OutOfMemoryContext failing;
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
