#include "finishing/frame_step.h"

#include <gtest/gtest.h>

#include "finishing/frame_test_pictures.h"

namespace velloria {
namespace {

using frametest::Marked;
using frametest::MarkedPicture;

constexpr ColourValue kFill = RgbColour(10, 20, 30);
constexpr ColourValue kLine = RgbColour(250, 240, 5);

FrameOptions Plain(FrameKind kind, int margin) {
  FrameOptions o;
  o.kind = kind;
  o.margin = margin;
  o.fillColour = kFill;
  o.lineColour = kLine;
  return o;
}

FrameResult Frame(Bitmap& drawing, int sw, int sh, const FrameOptions& o) {
  RunContext quiet;
  return ApplyFrame(drawing, sw, sh, o, quiet);
}

TEST(FrameStep, WithoutTheOptionTheDrawingIsOnlyCutToTheSourceSizeAroundItsCentre) {
  Bitmap drawing = MarkedPicture(10, 8);
  FrameOptions o = Plain(FrameKind::Lined, 150);
  o.addFrame = false;
  ASSERT_TRUE(Frame(drawing, 6, 4, o).ok());
  ASSERT_EQ(drawing.width(), 6);
  ASSERT_EQ(drawing.height(), 4);
  // The block starts at (10/2 - 6/2, 8/2 - 4/2) = (2, 2).
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(drawing.colourAt(x, y), Marked(x + 2, y + 2)) << x << "," << y;
}

// The solid frame: the drawing sits at (a/2, a/2) of a picture a pixels larger; the fill
// colour lines at insets a/2 and a/2 + 1 (with the right end of the second one reaching
// W' - a/2) paint over the drawing's outer rows and columns. Worked out per margin:
struct SolidCase {
  int margin;
  int innerLeft, innerTop, innerRight, innerBottom;  // the drawing pixels that stay, inclusive
};

class SolidFrame : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidFrame, MarginAndSquaringLines) {
  const SolidCase c = GetParam();
  Bitmap drawing = MarkedPicture(12, 10);
  ASSERT_TRUE(Frame(drawing, 12, 10, Plain(FrameKind::Solid, c.margin)).ok());
  ASSERT_EQ(drawing.width(), 12 + c.margin);
  ASSERT_EQ(drawing.height(), 10 + c.margin);
  const int offset = c.margin / 2;
  for (int y = 0; y < drawing.height(); ++y)
    for (int x = 0; x < drawing.width(); ++x) {
      const bool inner =
          x >= c.innerLeft && x <= c.innerRight && y >= c.innerTop && y <= c.innerBottom;
      EXPECT_EQ(drawing.colourAt(x, y), inner ? Marked(x - offset, y - offset) : kFill)
          << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Margins, SolidFrame,
    ::testing::Values(
        // Margin 0: nothing drawn, the drawing unchanged.
        SolidCase{0, 0, 0, 11, 9},
        // Even margin 10 (m = 5, 22 x 20): lines at x = 5, 6, 15, 16 and y = 5, 6, 13, 14
        // cover the drawing's two outermost rows and columns.
        SolidCase{10, 7, 7, 14, 12},
        // Odd margin 11 (m = 5, 23 x 21): lines at x = 5, 6, 16, 17 and y = 5, 6, 14, 15;
        // x = 17 and y = 15 lie in the margin, so only one column and row go at the far side.
        SolidCase{11, 7, 7, 15, 13},
        // Margin 2 (m = 1, 14 x 12): lines at 1, 2, 11, 12 across and 1, 2, 9, 10 down.
        SolidCase{2, 3, 3, 10, 8}));

TEST(FrameStep, LinedFrameDrawsAClosedRectangleAtInsetMarginLessFiveHalved) {
  Bitmap drawing = MarkedPicture(12, 10);
  ASSERT_TRUE(Frame(drawing, 12, 10, Plain(FrameKind::Lined, 15)).ok());
  ASSERT_EQ(drawing.width(), 27);
  ASSERT_EQ(drawing.height(), 25);
  // v = (15 - 5) / 2 = 5: the outline from (5, 5) to (21, 19).
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 27; ++x) {
      const bool onLine =
          ((x == 5 || x == 21) && y >= 5 && y <= 19) || ((y == 5 || y == 19) && x >= 5 && x <= 21);
      const bool inMargin = x < 7 || y < 7 || x > 18 || y > 16;
      if (onLine)
        EXPECT_EQ(drawing.colourAt(x, y), kLine) << x << "," << y;
      else if (inMargin)
        EXPECT_EQ(drawing.colourAt(x, y), kFill) << x << "," << y;
    }
}

TEST(FrameStep, LinedFrameWithMarginThreeClipsItsLineAway) {
  Bitmap drawing = MarkedPicture(12, 10);
  ASSERT_TRUE(Frame(drawing, 12, 10, Plain(FrameKind::Lined, 3)).ok());
  ASSERT_EQ(drawing.width(), 15);
  for (int y = 0; y < drawing.height(); ++y)
    for (int x = 0; x < drawing.width(); ++x)
      EXPECT_NE(drawing.colourAt(x, y), kLine) << x << "," << y;
}

TEST(FrameStep, TriptychCutsTheSourceSizedDrawingIntoThreeShadedPanels) {
  // A drawing larger than the source is first cut to 90 x 40 around its centre, without margin.
  Bitmap drawing = MarkedPicture(94, 44);
  FrameOptions o = Plain(FrameKind::Triptych, 10);
  o.panelSpacing = 4;
  ASSERT_TRUE(Frame(drawing, 90, 40, o).ok());
  // (90 + 2*4 + 10 - 1) x (40 + 10); panels of 30 x 39 at x = 5, 39, 73, y = 5.
  ASSERT_EQ(drawing.width(), 107);
  ASSERT_EQ(drawing.height(), 50);
  const int lefts[3] = {5, 39, 73};
  for (int k = 0; k < 3; ++k) {
    const int left = lefts[k];
    // Source pixel of panel-local (dx, dy): the cut drawing's (30k + dx, dy), i.e. the
    // original's (30k + dx + 2, dy + 2).
    auto source = [&](int dx, int dy) { return Marked(30 * k + dx + 2, dy + 2); };
    EXPECT_EQ(drawing.colourAt(left + 20, 5 + 20), source(20, 20));
    EXPECT_EQ(drawing.colourAt(left + 29, 5 + 38), source(29, 38));
    // dy = 3 < dx = 15: each channel loses (10 - 3) * 8 = 56.
    const ColourValue s = source(15, 3);
    EXPECT_EQ(drawing.colourAt(left + 15, 5 + 3),
              RgbColour(std::max(0, RedOf(s) - 56), std::max(0, GreenOf(s) - 56),
                        std::max(0, BlueOf(s) - 56)));
    // dx = 2 <= dy = 20: loses (10 - 2) * 8 = 64.
    const ColourValue t = source(2, 20);
    EXPECT_EQ(drawing.colourAt(left + 2, 5 + 20),
              RgbColour(std::max(0, RedOf(t) - 64), std::max(0, GreenOf(t) - 64),
                        std::max(0, BlueOf(t) - 64)));
    EXPECT_EQ(drawing.colourAt(left - 1, 25), kFill);   // the gap (or margin) before the panel
    EXPECT_EQ(drawing.colourAt(left + 10, 44), kFill);  // the row below the 39 panel rows
  }
}

TEST(FrameStep, BrushstrokeBorderRepaintsOnlyItsBandsAndRestoresTheRunFlags) {
  Bitmap drawing = MarkedPicture(60, 50);
  RunContext ctx;
  ctx.Processing = false;
  ctx.ProgressMuted = false;
  // Margin 0: 10-pixel bands cut from the drawing itself.
  ASSERT_TRUE(ApplyFrame(drawing, 60, 50, Plain(FrameKind::Brushstrokes, 0), ctx).ok());
  EXPECT_FALSE(ctx.Processing);
  EXPECT_FALSE(ctx.ProgressMuted);
  ASSERT_EQ(drawing.width(), 60);
  int changed = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool band = x < 10 || y < 10 || x >= 50 || y >= 40;
      if (!band)
        EXPECT_EQ(drawing.colourAt(x, y), Marked(x, y)) << x << "," << y;
      else
        changed += drawing.colourAt(x, y) != Marked(x, y);
    }
  EXPECT_GT(changed, 1000);  // of the 1600 band pixels, nearly all are repainted
}

TEST(FrameStep, CustomFrameRecordsWhereTheDrawingLies) {
  Bitmap drawing = MarkedPicture(64, 48);
  FrameResult r = Frame(drawing, 64, 48, Plain(FrameKind::Custom, 0));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_GT(r.drawingLeft, 0);
  EXPECT_GT(r.drawingTop, 0);
  EXPECT_GT(drawing.width(), 64 + 2 * r.drawingLeft - 4);
}

TEST(FrameOptionsClamp, NumbersComeIntoTheirControlsRanges) {
  FrameOptions o;
  o.kind = static_cast<FrameKind>(9);
  o.margin = 9000;
  o.pictureNumber = 13;
  o.tint = {-300, 400, 7};
  o.panelSpacing = -1;
  FrameOptions c = ClampedFrameOptions(o);
  EXPECT_EQ(c.kind, FrameKind::Solid);
  EXPECT_EQ(c.margin, 5000);
  EXPECT_EQ(c.pictureNumber, 12);
  EXPECT_EQ(c.tint, (FrameTint{-255, 255, 7}));
  EXPECT_EQ(c.panelSpacing, 0);
  o.kind = FrameKind::Coloured;
  o.pictureNumber = 9;
  o.margin = -4;
  o.panelSpacing = 600;
  c = ClampedFrameOptions(o);
  EXPECT_EQ(c.pictureNumber, 5);
  EXPECT_EQ(c.margin, 0);
  EXPECT_EQ(c.panelSpacing, 500);
  o.kind = static_cast<FrameKind>(-1);  // the workspace's "none chosen yet"
  EXPECT_EQ(ClampedFrameOptions(o).kind, FrameKind::Solid);
}

TEST(FrameStep, NegativeMarginIsClampedToNoMargin) {
  Bitmap drawing = MarkedPicture(12, 10);
  ASSERT_TRUE(Frame(drawing, 12, 10, Plain(FrameKind::Solid, -40)).ok());
  EXPECT_EQ(drawing, MarkedPicture(12, 10));
}

TEST(FrameStep, AFramedPictureBeyondTheSizeLimitsIsRefusedAndChangesNothing) {
  Bitmap drawing = MarkedPicture(19000, 2);
  const Bitmap before = drawing;
  const FrameResult r = Frame(drawing, 19000, 2, Plain(FrameKind::Solid, 5000));
  EXPECT_NE(r.error.find("24000 x 5002"), std::string::npos) << r.error;
  EXPECT_EQ(drawing, before);
  FrameOptions triptych = Plain(FrameKind::Triptych, 1000);
  triptych.panelSpacing = 500;  // 19000 + 1000 + 1000 - 1
  EXPECT_NE(Frame(drawing, 19000, 2, triptych).error.find("20999 x 1002"), std::string::npos);
  EXPECT_EQ(drawing, before);
}

TEST(FrameStep, AnEmptyDrawingIsRefused) {
  Bitmap drawing;
  EXPECT_FALSE(Frame(drawing, 10, 10, Plain(FrameKind::Solid, 10)).ok());
  EXPECT_TRUE(drawing.empty());
}

}  // namespace
}  // namespace velloria
