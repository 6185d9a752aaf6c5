// The edge-stroke pencils (styles 1 and 2): Sobel edge test, stroke shapes, the edge
// stroke worked out by hand on a vertical step, hatching-only pictures, the colour blend,
// stopping mid-run, the reference pictures and the parameter extremes.
#include "styles/edge_pencil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/parameter_model.h"
#include "engine/style_catalogue.h"
#include "imaging/colour.h"
#include "imaging/filters.h"
#include "imaging/resample.h"
#include "imaging/texture_overlay.h"
#include "reference_images.h"
#include "styles/direction_table.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

StyleParams Extreme(int style, bool maximum) {
  const StyleInfo* info = FindStyle(style);
  StyleParams p{};
  for (int i = 0; i < 5; ++i) p[i] = maximum ? info->params[i].max : info->params[i].min;
  return p;
}

uint32_t SeedAfterDraws(uint32_t seed, int draws) {
  RandomGenerator g(seed);
  for (int i = 0; i < draws; ++i) g.next();
  return g.seed();
}

TEST(DirectionTable, ConstantsAsWritten) {
  for (int j = -255; j <= 255; j += 17) EXPECT_EQ(Direction(0, j), 3.14159);
  EXPECT_EQ(Direction(1, 1), std::atan(1.0) + 1.5707);
  EXPECT_EQ(Direction(-255, 0), 1.5707);
  EXPECT_EQ(Direction(255, -255), std::atan(-1.0) + 1.5707);
  EXPECT_EQ(Direction(-3, 7), std::atan(7.0 / -3.0) + 1.5707);
}

TEST(EdgeStrokes, EdgeTestAndShapes) {
  struct Case {
    Sobel g;
    int threshold;
    bool edge;
  };
  const Case cases[] = {
      {{-255, 0}, 7, true},  {{100, 100}, 7, false},  // equal magnitudes: no direction
      {{100, -98}, 7, true}, {{-101, 100}, 7, false}, {{13, 0}, 7, false},  // A = 6
      {{14, 0}, 7, true},    {{0, -14}, 7, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsEdgePixel(c.g, c.threshold), c.edge) << c.g.gx << "," << c.g.gy;

  // (150 - 160) div 4 truncates to -2, not -3.
  EXPECT_EQ(SobelStrokeShape(127, 160, 10).limit, 6);
  EXPECT_EQ(SobelStrokeShape(127, 160, 10).start, 14);
  EXPECT_EQ(SobelStrokeShape(127, 127, 30).limit, 18);
  EXPECT_EQ(SobelStrokeShape(127, 127, 30).start, 38 - 5);
  // (A div 2) P3 div 50 - (130 - P2) div 4 = 63*20/50 + 17.
  EXPECT_EQ(ColourSobelStrokeShape(127, 200, 20).limit, 12);
  EXPECT_EQ(ColourSobelStrokeShape(127, 200, 20).start, 25 + 17);
  EXPECT_EQ(ContourStrokeShape(127, 100, 20).start, 25 - 12);
}

// A 4 x 4 vertical step: columns 0, 1 black, columns 2, 3 white. (1, y) and (2, y) for
// y = 1, 2 have Gx = -255, Gy = 0: A = 127, angle 1.5707, so dx = Floor(c cos) = 0 and
// dy = Floor(c sin) = c - 1 (sin 1.5707 is just below 1). With P2 = 160, P3 = 10:
// limit 6, h = 14 - c. Each edge pixel lowers itself by 14 + 14 (count 0, both ends) and
// 13 + 13 (count 1), its neighbours one row away by 12 (count 2) and two rows away by 11.
// Rows 0 .. 2 of columns 0 .. 2 may be touched; row 3 and column 3 may not.
TEST(EdgeStrokes, VerticalStepHandWorked) {
  Bitmap source = Bitmap::Filled(4, 4, kWhite);
  for (int y = 0; y < 4; ++y) {
    source.setColour(0, y, 0);
    source.setColour(1, y, 0);
  }
  EXPECT_EQ(SobelAt(source, 1, 1).gx, -255);
  EXPECT_EQ(SobelAt(source, 2, 2).gx, -255);
  EXPECT_EQ(SobelAt(source, 2, 2).gy, 0);

  RunContext ctx;
  ctx.random().setSeed(99);
  Bitmap drawing;
  SobelSketch(source, drawing, {7, 160, 10, 127, 0}, {}, ctx);
  EXPECT_EQ(ctx.random().seed(), 99u) << "edge pixels draw no random numbers";
  const int row0 = 255 - 12 - 11;        // y0 = 1 at count 2, y0 = 2 at count 3
  const int row12 = 255 - 28 - 26 - 12;  // itself at counts 0, 1; the other at count 2
  const int expected[4] = {row0, row12, row12, 255};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const int v = (x == 1 || x == 2) ? expected[y] : 255;
      EXPECT_EQ(drawing.colourAt(x, y), RgbColour(v, v, v)) << x << "," << y;
    }
}

// A uniform source has no edges. Style 1 draws only hatching: with 2 grey + P4 >= 382 it
// is white paper, and one random number is drawn per inner pixel. A darker grey gives
// hatching strokes from a start of E div 12.
TEST(SobelSketch, UniformSourceIsHatchingOnly) {
  const int w = 9, h = 7;
  RunContext ctx;
  Bitmap drawing;
  // grey (30*100 + 59*100 + 11*100) div 100 = 100; 2*100 + 182 = 382.
  const Bitmap light = Bitmap::Filled(w, h, RgbColour(100, 100, 100));
  ctx.random().setSeed(5);
  SobelSketch(light, drawing, {7, 127, 30, 182, 0}, {}, ctx);
  EXPECT_EQ(drawing, Bitmap::Filled(w, h, kWhite));
  EXPECT_EQ(ctx.random().seed(), SeedAfterDraws(5, (w - 2) * (h - 2)));

  // E = 382 - 170 - 200 = 12: start 1, limit 0: each inner pixel lowered by 1 twice
  // (both ends of count 0) whatever its direction; the last row and column stay white.
  SobelSketch(light, drawing, {7, 127, 30, 170, 0}, {}, ctx);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v = (x >= 1 && x <= w - 2 && y >= 1 && y <= h - 2) ? 253 : 255;
      EXPECT_EQ(drawing.colourAt(x, y), RgbColour(v, v, v)) << x << "," << y;
    }

  // E = 382 - 127 - 0 = 255 on black: strokes of start 21; nothing whiter than the
  // lowering of each pixel by its own stroke centre.
  SobelSketch(Bitmap::Filled(w, h, 0), drawing, ParameterModel::ParamDefaults()[1], {}, ctx);
  for (int y = 1; y <= h - 2; ++y)
    for (int x = 1; x <= w - 2; ++x) EXPECT_LE(RedOf(drawing.colourAt(x, y)), 255 - 42);
}

// Style 2 on a uniform colour without hatching: no strokes, so the inner pixels are the
// blend of white paper with the source (screen 255, multiply s*255 div 256, weights P5),
// then saturation +25 around the channel mean; the border stays white.
TEST(ColourSobelSketch, UniformSourceIsTheBlend) {
  const int w = 5, h = 4;
  const int s[3] = {200, 190, 210};  // grey 195: 2*195 + 50 >= 382
  const Bitmap source = Bitmap::Filled(w, h, RgbColour(s[0], s[1], s[2]));
  StyleParams p = ParameterModel::ParamDefaults()[2];
  p[3] = 50;
  p[4] = 90;
  int blended[3];
  for (int c = 0; c < 3; ++c) blended[c] = ((255 - p[4]) * 255 + p[4] * (s[c] * 255 / 256)) / 256;
  const int m = (blended[0] + blended[1] + blended[2]) / 3;
  int v[3];
  for (int c = 0; c < 3; ++c) v[c] = std::clamp(blended[c] + 25 * (blended[c] - m) / 100, 0, 255);

  RunContext ctx;
  Bitmap drawing;
  ColourSobelSketch(source, drawing, p, {}, ctx);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inner = x >= 1 && x <= w - 2 && y >= 1 && y <= h - 2;
      EXPECT_EQ(drawing.colourAt(x, y), inner ? RgbColour(v[0], v[1], v[2]) : kWhite)
          << x << "," << y;
    }
}

TEST(EdgePencils, StopMidRunKeepsThePartialDrawing) {
  const Bitmap source = Bitmap::Filled(40, 200, 0);  // hatching everywhere
  const Bitmap tile = TextureTile(0);
  SelfFinishing finishing;
  finishing.SoftenEdges = true;
  finishing.Texture = &tile;
  finishing.TextureStrength = 100;
  for (int style : {1, 2}) {
    TestRun ctx;
    ctx.stopAtPump = 1;
    Bitmap drawing;
    if (style == 1)
      SobelSketch(source, drawing, ParameterModel::ParamDefaults()[1], finishing, ctx);
    else
      ColourSobelSketch(source, drawing, ParameterModel::ParamDefaults()[2], finishing, ctx);
    EXPECT_EQ(ctx.pumps, 1);
    EXPECT_EQ(ctx.refreshes, 1);
    ASSERT_EQ(ctx.reports.size(), 20u);  // rows 1 .. 20
    EXPECT_EQ(ctx.reports.back(), (std::array<int, 4>{20 * 100 / 200, 99, 1, 1}));
    EXPECT_NE(drawing.colourAt(10, 10), kWhite) << "rows drawn stay";
    for (int x = 0; x < 40;
         ++x)  // beyond the reach of the last strokes, neither softened nor textured
      ASSERT_EQ(drawing.colourAt(x, 120), kWhite) << style << " " << x;
  }
}

TEST(EdgePencils, ReferencePictures) {
  const Bitmap fixture = reference::SampleFixture();
  RunContext ctx;
  Bitmap drawing;
  ctx.random().setSeed(1);
  SobelSketch(fixture, drawing, ParameterModel::ParamDefaults()[1], {}, ctx);
  reference::ExpectMatchesReference(drawing, "style01_sample64x48");
  ctx.random().setSeed(1);
  ColourSobelSketch(fixture, drawing, ParameterModel::ParamDefaults()[2], {}, ctx);
  reference::ExpectMatchesReference(drawing, "style02_sample64x48");
}

// Thin and flat pictures at the parameter extremes, with both finishing options: the
// drawing keeps the source's size and nothing reaches outside the picture.
TEST(EdgePencils, ExtremeParametersOnThinAndFlatPictures) {
  const Bitmap tile = TextureTile(3);
  SelfFinishing finishing;
  finishing.SoftenEdges = true;
  finishing.Texture = &tile;
  finishing.TextureStrength = 100;
  const Bitmap fixture = reference::SampleFixture();
  std::vector<Bitmap> pictures = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                                  Bitmap::Filled(1, 9, 0),
                                  Bitmap::Filled(9, 1, kWhite),
                                  Bitmap::Filled(3, 3, 0),
                                  Bitmap::Filled(17, 11, RgbColour(128, 128, 128)),
                                  fixture};
  RunContext ctx;
  for (const Bitmap& picture : pictures)
    for (int style : {1, 2})
      for (bool maximum : {false, true}) {
        Bitmap drawing;
        const StyleParams p = Extreme(style, maximum);
        if (style == 1)
          SobelSketch(picture, drawing, p, finishing, ctx);
        else
          ColourSobelSketch(picture, drawing, p, finishing, ctx);
        EXPECT_EQ(drawing.width(), picture.width());
        EXPECT_EQ(drawing.height(), picture.height());
      }
}

// The drivers run the style with the current parameters, straight into the drawing, and
// the style applies soften and texture; no other finishing changes a same-size drawing.
TEST(EdgePencils, DriversDrawWithTheirOwnFinishing) {
  for (int style : {1, 2}) {
    Workspace ws;
    ws.Source = reference::SampleFixture();
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
    ParameterModel model;
    model.CurrentStyle = style;
    model.ParamValues[style] = ParameterModel::ParamDefaults()[style];
    model.ParamValues[style][2] = 60;
    model.Options.SoftenEdges = true;
    model.Options.Texture = true;
    model.Options.TextureNumber = 2;
    model.Options.TextureStrength = 40;
    History history;
    RunContext ctx;
    DrawingRunOptions options;
    options.Seed = 11;
    options.RecordHistory = false;
    ASSERT_EQ(RunDrawing(ws, model, history, ctx, options).status, RunStatus::Completed);
    EXPECT_FALSE(ctx.Processing);

    RunContext direct;
    direct.random().setSeed(11);
    Bitmap expected;
    if (style == 1)
      SobelSketch(ws.Source, expected, model.ParamValues[style], {}, direct);
    else
      ColourSobelSketch(ws.Source, expected, model.ParamValues[style], {}, direct);
    SoftenImage(expected);
    OverlayTexture(expected, TextureTile(2), 40);
    EXPECT_EQ(ws.Drawing, expected) << "style " << style;
  }
}

}  // namespace
}  // namespace velloria
