// The retouch brush: the profile, the stamp and cursor sizes, the mask and its tint, the
// painted rectangle, the blend, where the source sits in a framed drawing, and the style
// computed on the touched region of the source.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/brush_mask.h"
#include "engine/brush_region.h"
#include "engine/draw_halftone.h"
#include "engine/style_catalogue.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

// red = x, green = y, blue = 7: a picture whose every pixel tells where it is.
Bitmap Coordinates(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setColour(x, y, RgbColour(x % 256, y % 256, 7));
  return picture;
}

// A photograph-like fixture: smooth gradients with a bright disc, so every style has edges
// and colours to work on.
Bitmap Scene(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = x - width / 2, dy = y - height / 3;
      const bool disc = dx * dx + dy * dy < width * width / 16;
      picture.setColour(
          x, y,
          disc ? RgbColour(240, 200, 60) : RgbColour((x * 5) % 256, (y * 3) % 256, (x + y) % 256));
    }
  return picture;
}

TEST(BrushProfile, LevelsRiseLinearlyFromTheCoreToTheRim) {
  // (d - 38) * 255 / 62, truncated, hand-worked.
  for (auto [distance, level] : {std::pair{0.0, 0},
                                 {38.0, 0},
                                 {50.0, 49},
                                 {69.0, 127},
                                 {99.0, 250},
                                 {100.0, 255},
                                 {141.0, 255}}) {
    EXPECT_EQ(BrushProfileLevel(distance), level) << distance;
  }
  const Bitmap profile = BrushProfile();
  ASSERT_EQ(profile.width(), 200);
  ASSERT_EQ(profile.height(), 200);
  EXPECT_EQ(profile.colourAt(100, 100), RgbColour(0, 0, 0));
  EXPECT_EQ(profile.colourAt(0, 0), kWhite);
  EXPECT_EQ(profile.colourAt(199, 199), kWhite);
  // Pixel (169, 99): centre (169.5, 99.5), 69.502 from the picture's centre: 129.
  EXPECT_EQ(profile.colourAt(169, 99), RgbColour(129, 129, 129));
  // Radially symmetric: the four mirror images of a pixel agree.
  EXPECT_EQ(profile.colourAt(150, 120), profile.colourAt(49, 79));
  EXPECT_EQ(profile.colourAt(150, 120), profile.colourAt(120, 150));
}

TEST(BrushSizes, StampCursorWheelAndMaskLevels) {
  for (auto [size, doubled, side] : {std::tuple{99, false, 100},
                                     {99, true, 200},
                                     {100, false, 100},
                                     {5, true, 12},
                                     {199, false, 200}}) {
    EXPECT_EQ(BrushStampSide(size, doubled), side) << size << " " << doubled;
  }
  // zoom * size div 120, 16 .. 250, + 1, doubled.
  for (auto [zoom, size, doubled, side] : {std::tuple{100, 99, false, 83},
                                           {25, 5, false, 17},
                                           {400, 199, false, 251},
                                           {400, 199, true, 502},
                                           {50, 99, true, 2 * 42}}) {
    EXPECT_EQ(BrushCursorSide(zoom, size, doubled), side) << zoom << " " << size;
  }
  for (auto [size, away, next] : {std::tuple{99, true, 94},
                                  {10, true, 5},
                                  {9, true, 5},
                                  {5, false, 10},
                                  {197, false, 199},
                                  {199, false, 199}}) {
    EXPECT_EQ(WheelBrushSize(size, away), next) << size << " " << away;
  }
  // t*p div 100 + (100-t)*255 div 100, each product divided on its own.
  for (auto [p, t, level] : {std::tuple{0, 100, 0},
                             {200, 100, 200},
                             {0, 5, 242},
                             {255, 50, 254},
                             {100, 50, 177},
                             {249, 5, 254}}) {
    EXPECT_EQ(MaskLevel(p, t), level) << p << " " << t;
  }
}

TEST(BrushPreview, ProfileResampledWithTheStrength) {
  const Bitmap full = BrushPreviewPicture(99, 100);
  const Bitmap weak = BrushPreviewPicture(99, 40);
  ASSERT_EQ(full.width(), 99);
  for (auto [x, y] : {std::pair{49, 49}, {0, 0}, {20, 49}, {70, 30}}) {
    const int v = RedOf(full.colourAt(x, y));
    const int w = 40 * v / 100 + 60 * 255 / 100;
    EXPECT_EQ(weak.colourAt(x, y), RgbColour(w, w, w)) << x << "," << y;
  }
  EXPECT_EQ(full.colourAt(49, 49), RgbColour(0, 0, 0));
}

TEST(EdgeScrolling, MovesNearTheEdgesOnly) {
  struct Case {
    int px, py, left, top;
    EdgeScroll expected;
  };
  // Pane 400 x 300.
  const Case cases[] = {
      {200, 150, -100, -100, {-100, -100, false}},  // in the middle
      {200, 20, -100, -100, {-100, -89, true}},     // top: (50-20) div 3 + 1 = 11
      {20, 150, -100, -100, {-89, -100, true}},     // left
      {200, 20, 0, 0, {0, 0, false}},               // top, but nothing above to show
      {200, 290, 0, 0, {0, -14, true}},             // bottom: |(300-290-50) div 3| + 1
      {395, 150, 0, 0, {-16, 0, true}},             // right: |(400-395-50) div 3| + 1
      {351, 251, 0, 0, {-1, -1, true}},             // just inside both far bands
  };
  for (const Case& c : cases) {
    const EdgeScroll s = ScrollAtEdges(c.px, c.py, 400, 300, c.left, c.top);
    EXPECT_EQ(s.left, c.expected.left) << c.px << "," << c.py;
    EXPECT_EQ(s.top, c.expected.top) << c.px << "," << c.py;
    EXPECT_EQ(s.moved, c.expected.moved) << c.px << "," << c.py;
  }
}

TEST(BrushStroke, DabTintsTheDrawingAndLowersTheMask) {
  const ColourValue grey = RgbColour(40, 200, 90);
  Bitmap drawing = Bitmap::Filled(30, 20, grey);
  BrushStroke stroke(30, 20, BrushStampSide(11, false), 60);
  ASSERT_EQ(stroke.side(), 12);
  stroke.Dab(drawing, 10, 8);
  const Bitmap& stamp = stroke.stamp();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      const int i = x - 10 + 6, j = y - 8 + 6;
      const bool under = i >= 0 && j >= 0 && i < 12 && j < 12;
      const int p = under ? RedOf(stamp.colourAt(i, j)) : 255;
      const int cell = under ? std::min(255, 60 * p / 100 + 40 * 255 / 100) : 255;
      EXPECT_EQ(stroke.cell(x, y), cell) << x << "," << y;
      const ColourValue tinted =
          under && p < 250
              ? RgbColour(std::max(40, 150 - p), std::min(200, 3 * p), std::max(90, 150 - p))
              : grey;
      EXPECT_EQ(drawing.colourAt(x, y), tinted) << x << "," << y;
    }
  }
  // The stamp's centre is the brush's core: fully painted at strength 100, and a second
  // dab only ever lowers a cell.
  EXPECT_EQ(RedOf(stamp.colourAt(6, 6)), 0);
  const uint8_t before = stroke.cell(10, 8);
  stroke.MarkMask(12, 8);
  EXPECT_LE(stroke.cell(10, 8), before);
}

TEST(BrushStroke, DabsAtTheEdgesStayInsideTheDrawing) {
  Bitmap drawing = Bitmap::Filled(8, 6, kWhite);
  BrushStroke stroke(8, 6, 20, 100);
  for (auto [x, y] : {std::pair{0, 0}, {7, 5}, {-30, 2}, {40, 40}}) stroke.Dab(drawing, x, y);
  EXPECT_EQ(stroke.cell(0, 0), 0);
  EXPECT_EQ(stroke.cell(7, 5), 0);
}

TEST(BrushStroke, PaintedRegionIsTheTouchedRectangleWidenedByTen) {
  // A 2-pixel stamp samples the profile at 0 and 99.5 in each direction: its first pixel
  // is the white corner (untouched), the others lie at the rim or in the core, so a dab
  // at (x, y) paints (x, y), (x - 1, y) and (x, y - 1).
  struct Case {
    std::vector<std::pair<int, int>> dabs;
    std::optional<BrushRect> region;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{{50, 40}}, BrushRect{39, 29, 60, 50}},
      {{{50, 40}, {70, 45}}, BrushRect{39, 29, 80, 55}},
      {{{2, 3}}, BrushRect{0, 0, 12, 13}},
      {{{99, 79}}, BrushRect{88, 68, 100, 80}},
      {{{-5, 200}}, std::nullopt},  // wholly outside the drawing
  };
  for (const Case& c : cases) {
    BrushStroke stroke(100, 80, 2, 100);
    for (auto [x, y] : c.dabs) stroke.MarkMask(x, y);
    EXPECT_EQ(stroke.PaintedRegion(), c.region) << c.dabs.size();
  }
  BrushStroke one(100, 80, 2, 100);
  one.MarkMask(50, 40);
  EXPECT_EQ(one.cell(50, 40), 0);
  EXPECT_LT(one.cell(49, 40), 255);
  EXPECT_EQ(one.cell(49, 39), 255);
}

TEST(BlendThroughMask, MixesByTheMaskCell) {
  Bitmap drawing = Coordinates(40, 30);
  const Bitmap original = drawing;
  BrushStroke stroke(40, 30, 16, 70);
  stroke.MarkMask(20, 15);
  const BrushRect region = *stroke.PaintedRegion();
  const Bitmap painted = Bitmap::Filled(region.width(), region.height(), RgbColour(250, 3, 128));
  BlendThroughMask(drawing, painted, region, stroke);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const int m = stroke.cell(x, y);
      const ColourValue was = original.colourAt(x, y);
      const ColourValue expected = RgbColour((250 * (255 - m) + RedOf(was) * m) / 255,
                                             (3 * (255 - m) + GreenOf(was) * m) / 255,
                                             (128 * (255 - m) + BlueOf(was) * m) / 255);
      EXPECT_EQ(drawing.colourAt(x, y), expected) << x << "," << y;
    }
  // Strength 70: the core leaves 0.3 of the drawing.
  EXPECT_EQ(stroke.cell(20, 15), 76);
}

TEST(SourceOffset, FramedDrawingsMoveTheSourceRectangle) {
  struct Case {
    FramePlacement placement;
    SourceOffset offset;
  };
  const Case cases[] = {
      {{400, 300, 400, 300, 100, 0, 0, 0}, {0, 0}},     // no frame
      {{500, 300, 400, 300, 100, 0, 0, 0}, {0, 0}},     // wider only
      {{300, 200, 200, 100, 50, 0, 0, 0}, {100, 100}},  // centred frame at 50 %
      {{301, 203, 200, 100, 100, 0, 0, 0}, {50, 51}},   // odd differences truncate
      {{300, 200, 200, 100, 50, 41, 3, 0}, {23, 20}},   // recorded offset and margin
      {{300, 200, 200, 100, 50, 40, 0, 7}, {20, 27}},
  };
  for (const Case& c : cases) EXPECT_EQ(SourceOffsetFor(c.placement), c.offset);
}

TEST(BrushRegionCut, SourceMovedByTheOffsetAndTheDrawingOutsideIt) {
  const Bitmap source = Coordinates(50, 40);
  const Bitmap drawing = Bitmap::Filled(90, 80, RgbColour(1, 2, 3));
  BrushStroke stroke(90, 80, 2, 100);
  stroke.MarkMask(30, 30);  // region [19, 40) x [19, 40)
  const auto region = PrepareBrushRegion(source, drawing, stroke, SourceOffset{25, 5});
  ASSERT_TRUE(region);
  EXPECT_EQ(region->rect, (BrushRect{19, 19, 40, 40}));
  // Drawing (19, 19) is source (-6, 14): outside, the drawing's pixel.
  EXPECT_EQ(region->source.colourAt(0, 0), RgbColour(1, 2, 3));
  EXPECT_EQ(region->source.colourAt(5, 0), RgbColour(1, 2, 3));
  EXPECT_EQ(region->source.colourAt(6, 0), RgbColour(0, 14, 7));
  EXPECT_EQ(region->source.colourAt(20, 20), RgbColour(14, 34, 7));
  EXPECT_EQ(region->drawingPiece, Bitmap::Filled(21, 21, RgbColour(1, 2, 3)));
}

struct StyleOnRegion : ::testing::Test {
  Workspace ws;
  ParameterModel model;
  RunContext ctx;
  BrushStroke stroke{72, 60, 30, 100};
  void SetUp() override {
    ws.Source = Scene(72, 60);
    ws.Drawing = Bitmap::Filled(72, 60, RgbColour(20, 60, 100));
    ws.UpdateSizes();
    stroke.MarkMask(36, 30);
    stroke.MarkMask(44, 30);
  }
  BrushRegion Region() { return *PrepareBrushRegion(ws.Source, ws.Drawing, stroke, {}); }
  Bitmap Compute(int style, bool soften) {
    model.CurrentStyle = style;
    model.Options.SoftenEdges = soften;
    ctx.random().setSeed(4242);
    ctx.StopRequested = false;  // the shape styles raise it when they give up improving
    return ComputeStyleOnRegion(Region(), ws, model, ctx);
  }
};

// Each row's hand-over: the soften-edges option reaches the region's result exactly when
// the row hands over with it. Every style gives a picture of the region's size, and the run
// flags are at rest afterwards.
TEST_F(StyleOnRegion, EveryStyleRowHandsOverAsItsRowSays) {
  const BrushRegion region = Region();
  for (const StyleInfo& style : Styles()) {
    const Bitmap plain = Compute(style.number, false);
    ASSERT_EQ(plain.width(), region.rect.width()) << style.english;
    ASSERT_EQ(plain.height(), region.rect.height()) << style.english;
    Bitmap softened = plain;
    SoftenImage(softened);
    const Bitmap withOption = Compute(style.number, true);
    if (style.number == 15 || style.number == 16 || style.number == 27 || style.number == 30) {
      // They take the option in their own layers as well, before the hand-over.
      EXPECT_NE(withOption, plain) << style.english;
    } else if (StyleHandsOverFinishing(style.number)) {
      EXPECT_EQ(withOption, softened) << style.english;
    } else {
      EXPECT_EQ(withOption, plain) << style.english;
    }
    EXPECT_FALSE(ctx.Processing);
    EXPECT_FALSE(ctx.Retouching);
  }
  for (int style : {0, 1, 2, 3, 6, 23, 24, 26}) EXPECT_FALSE(StyleHandsOverFinishing(style));
  for (int style : {4, 5, 7, 13, 14, 21, 22, 25, 31}) EXPECT_TRUE(StyleHandsOverFinishing(style));
}

// The halftone region is sharpened once: the run's picture of the same piece is the
// region's picture sharpened a second time.
TEST_F(StyleOnRegion, HalftoneRegionIsSharpenedOnce) {
  const BrushRegion region = Region();
  Bitmap onRegion = Compute(26, false);
  const StyleParams& p = model.ParamValues[26];
  Bitmap twice;
  ASSERT_TRUE(HalftoneLinesPicture(region.source, twice, p[0], p[1], p[2], ctx));
  EXPECT_NE(onRegion, twice);
  Sharpen(onRegion);
  EXPECT_EQ(onRegion, twice);
}

// The merge paints over the drawing's piece; a style computed from the source alone does
// not look at the drawing.
TEST_F(StyleOnRegion, OnlyTheMergeReadsTheDrawing) {
  const Bitmap mergedOverBlue = Compute(13, false);
  const Bitmap sketchOverBlue = Compute(1, false);
  ws.Drawing = Bitmap::Filled(72, 60, RgbColour(250, 240, 10));
  EXPECT_NE(Compute(13, false), mergedOverBlue);
  EXPECT_EQ(Compute(1, false), sketchOverBlue);
}

TEST_F(StyleOnRegion, StrokeBlendsTheStyleAndLeavesTheRestOfTheDrawing) {
  const Bitmap before = ws.Drawing;
  const BrushRegion region = Region();
  const Bitmap painted = Compute(1, false);
  EXPECT_NE(painted, region.source);
  ctx.random().setSeed(4242);
  ASSERT_TRUE(ApplyBrushStroke(ws, model, ctx, stroke, {}));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 72; ++x) {
      const int m = stroke.cell(x, y);
      const bool inside = x >= region.rect.left && x < region.rect.right && y >= region.rect.top &&
                          y < region.rect.bottom;
      if (!inside) {
        ASSERT_EQ(ws.Drawing.colourAt(x, y), before.colourAt(x, y)) << x << "," << y;
        continue;
      }
      const ColourValue d = painted.colourAt(x - region.rect.left, y - region.rect.top);
      const ColourValue r = before.colourAt(x, y);
      EXPECT_EQ(ws.Drawing.colourAt(x, y),
                RgbColour((RedOf(d) * (255 - m) + RedOf(r) * m) / 255,
                          (GreenOf(d) * (255 - m) + GreenOf(r) * m) / 255,
                          (BlueOf(d) * (255 - m) + BlueOf(r) * m) / 255))
          << x << "," << y;
    }
}

TEST_F(StyleOnRegion, NothingPaintedOrStoppedLeavesTheDrawing) {
  const Bitmap before = ws.Drawing;
  BrushStroke outside(72, 60, 30, 100);
  outside.MarkMask(-100, -100);
  EXPECT_FALSE(ApplyBrushStroke(ws, model, ctx, outside, {}));
  EXPECT_EQ(ws.Drawing, before);
  model.CurrentStyle = 26;
  ctx.StopRequested = true;
  EXPECT_FALSE(ApplyBrushStroke(ws, model, ctx, stroke, {}));
  EXPECT_EQ(ws.Drawing, before);
}

}  // namespace
}  // namespace velloria
