// The preview engine: the region, the display, the run flags around a preview, and the
// per-style rules that differ from the drawing run.
#include "engine/preview.h"

#include <gtest/gtest.h>

#include "engine/hand_over.h"
#include "engine/style_catalogue.h"
#include "imaging/filters.h"
#include "imaging/resample.h"

namespace velloria {
namespace {

// A picture whose every pixel tells where it is: red = x, green = y, blue = 7.
Bitmap Coordinates(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setColour(x, y, RgbColour(x % 256, y % 256, 7));
  return picture;
}

TEST(PreviewRegion, SourcePixelsInsideAndTheFillOutside) {
  const Bitmap source = Coordinates(30, 20);
  PreviewView view;
  view.originX = 25;  // 5 source columns, then the fill
  view.originY = -3;  // 3 fill rows above the source
  const Bitmap crop = PreviewCrop(source, view);
  ASSERT_EQ(crop.width(), 220);
  ASSERT_EQ(crop.height(), 220);
  EXPECT_EQ(crop.colourAt(0, 3), RgbColour(25, 0, 7));
  EXPECT_EQ(crop.colourAt(4, 22), RgbColour(29, 19, 7));
  EXPECT_EQ(crop.colourAt(5, 3), kPreviewFill);   // right of the source
  EXPECT_EQ(crop.colourAt(0, 2), kPreviewFill);   // above it
  EXPECT_EQ(crop.colourAt(0, 23), kPreviewFill);  // below it
  view.originX = -500;                            // wholly outside
  EXPECT_EQ(PreviewCrop(source, view), Bitmap::Filled(220, 220, kPreviewFill));
}

TEST(PreviewRegion, CropSideFollowsTheZoom) {
  for (auto [zoom, side] : {std::pair{100, 220}, {50, 440}, {25, 880}, {33, 666}, {99, 222}}) {
    PreviewView view;
    view.zoom = zoom;
    EXPECT_EQ(view.CropSize(), side) << zoom;
  }
}

TEST(PreviewDisplay, OneToOneAtFullZoomAndStretchedAndSharpenedBelow) {
  const Bitmap result = Coordinates(240, 240);
  Bitmap expected(220, 220);
  for (int y = 0; y < 220; ++y)
    for (int x = 0; x < 220; ++x) expected.setColour(x, y, result.colourAt(x, y));
  EXPECT_EQ(PreviewDisplay(result, 100), expected);

  const Bitmap large = Coordinates(880, 880);
  Bitmap stretched = Bitmap::Filled(220, 220, kWhite);
  BilinearStretch(large, stretched);
  Sharpen(stretched);
  EXPECT_EQ(PreviewDisplay(large, 25), stretched);
}

struct PreviewFixture : ::testing::Test {
  Workspace ws;
  ParameterModel model;
  RunContext ctx;
  PreviewState state;
  void SetUp() override {
    ws.Source = Coordinates(300, 260);
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
  }
};

TEST_F(PreviewFixture, SkippedWhileARunAStopOrAnotherPreviewIsPending) {
  model.CurrentStyle = 14;
  ctx.Processing = true;
  EXPECT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Skipped);
  ctx.Processing = false;
  ctx.StopRequested = true;
  EXPECT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Skipped);
  ctx.StopRequested = false;
  state.runningStyle = 5;
  EXPECT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Skipped);
  state.runningStyle = 0;
  ctx.ProgressMuted = true;
  EXPECT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
  EXPECT_FALSE(ctx.ProgressMuted);
  EXPECT_FALSE(ctx.ForPreview);  // put back as it was
  EXPECT_EQ(state.runningStyle, 0);
}

TEST_F(PreviewFixture, NoEffectStyleHandsOverFirstThenAdjustsTheResult) {
  model.CurrentStyle = 14;
  model.ParamValues[14] = {30, 20, 10, 0, 0};
  model.Options.SoftenEdges = true;
  state.view.originX = 40;
  ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
  const Bitmap crop = PreviewCrop(ws.Source, state.view);
  Bitmap expected;
  HandOver(crop, expected, model.Options);
  ColourAdjust(expected, expected, 30, 20, 10, 0, 0, ctx);
  EXPECT_EQ(state.result, expected);
  EXPECT_EQ(state.base, crop);  // the base is the region before soften and texture
}

TEST_F(PreviewFixture, MergeWithADrawingOfAnotherWidthPreviewsTheNoEffectStyle) {
  ws.Drawing = Coordinates(200, 260);
  model.CurrentStyle = 13;
  model.ParamValues[14] = {30, 20, 10, 0, 0};
  ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
  PreviewState noEffect;
  model.CurrentStyle = 14;
  ASSERT_EQ(ComputePreview(ws, model, ctx, noEffect), PreviewOutcome::Computed);
  EXPECT_EQ(state.result, noEffect.result);
  EXPECT_EQ(state.base, noEffect.base);
}

// The preview never changes the style the user chose.
TEST_F(PreviewFixture, PreviewKeepsTheModelsStyle) {
  ws.Drawing = Coordinates(200, 260);
  model.CurrentStyle = 13;
  ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
  EXPECT_EQ(model.CurrentStyle, 13);
}

TEST_F(PreviewFixture, TextureReappliedToTheBaseWithoutComputingTheStyleAgain) {
  model.CurrentStyle = 14;
  ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
  const Bitmap base = state.base;
  model.Options.Texture = true;
  model.Options.TextureNumber = 3;
  model.Options.TextureStrength = 60;
  ReapplyPreviewFinishing(state, model.Options);
  Bitmap expected;
  HandOver(base, expected, model.Options);
  EXPECT_EQ(state.result, expected);
  EXPECT_EQ(state.base, base);
}

// Every style with a preview gives a result of the region's size and leaves the run flags
// at rest, also at 25 % and with the region reaching past the source.
TEST_F(PreviewFixture, EveryStyleWithAPreviewFillsTheRegion) {
  for (const StyleInfo& style : Styles()) {
    const char* name = style.english;
    for (int zoom : {100, 73}) {
      model.CurrentStyle = style.number;
      state.view.zoom = zoom;
      state.view.originX = 150;
      state.view.originY = -20;
      ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed) << name;
      EXPECT_EQ(state.result.width(), state.view.CropSize()) << name << " " << zoom;
      EXPECT_EQ(state.result.height(), state.view.CropSize()) << name << " " << zoom;
      EXPECT_FALSE(ctx.Processing) << name;
      EXPECT_FALSE(ctx.StopRequested) << name;
      EXPECT_EQ(PreviewDisplay(state.result, zoom).width(), kPreviewSide);
    }
  }
}

}  // namespace
}  // namespace velloria
