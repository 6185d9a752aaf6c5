/*
 * Checks the source retouch step, which changes a picture in place by brightness, contrast,
 * saturation, blur or sharpen steps and a median filter, against the integer formulas written out
 * in each test. It also checks the 150 x 150 preview square cut from the source and its black
 * border. Retouched copies a picture, runs ApplySourceRetouch with a fresh RunContext and expects
 * success. Raised contrast and the larger blur steps are compared with EnhanceDetails, Sharpen,
 * BlurImage and SoftenImage themselves, so those filters define the expected pixels.
 */
#include "engine/source_retouch.h"

#include <gtest/gtest.h>

#include "imaging/filters.h"

namespace velloria {
namespace {

Bitmap Flat(int width, int height, int r, int g, int b) {
  return Bitmap::Filled(width, height, RgbColour(r, g, b));
}

// A 3 x 3 grey picture at 40 with 80 in the middle.
Bitmap Spike() {
  Bitmap b = Flat(3, 3, 40, 40, 40);
  b.setColour(1, 1, RgbColour(80, 80, 80));
  return b;
}

// Reads byte 2 of the pixel, which these tests use as red; Flat pictures put the tested value in
// red.
int RedAt(const Bitmap& b, int x, int y) { return b.pixel(x, y)[2]; }

// Takes the picture by value so callers keep their own copy for comparing; a failed run is
// reported, but the copy is still returned.
Bitmap Retouched(Bitmap picture, SourceRetouchSettings settings) {
  RunContext ctx;
  EXPECT_TRUE(ApplySourceRetouch(picture, settings, ctx));
  return picture;
}

TEST(SourceRetouchTest, NeutralSettingsLeaveThePictureAlone) {
  Bitmap picture = Spike();
  // Default-built settings must change nothing, pixel for pixel.
  EXPECT_EQ(Retouched(picture, {}), picture);
}

TEST(SourceRetouchTest, BrightnessFollowsItsFormula) {
  // p > 0: v + p*(255 - v) div 100; p < 0: v + p*v div 100.
  struct Case {
    int percent, value, expected;
  } cases[] = {{20, 100, 131}, {-50, 100, 50}, {100, 7, 255}, {-100, 200, 0}, {1, 0, 2}};
  for (const Case& c : cases) {
    SourceRetouchSettings s;
    s.brightness = c.percent;
    EXPECT_EQ(RedAt(Retouched(Flat(2, 2, c.value, 0, 0), s), 1, 1), c.expected)
        << c.percent << " " << c.value;
  }
}

TEST(SourceRetouchTest, LoweredContrastPullsTowards127) {
  // c < 0: v + (v - 127)*c div 100.
  SourceRetouchSettings s;
  // At -1 each value moves one level: 27 + 100 div 100 = 28, 227 - 1 = 226, and 127 stays where it
  // is.
  s.contrast = -1;
  Bitmap picture = Flat(2, 1, 27, 227, 127);
  picture.setColour(1, 0, RgbColour(227, 27, 127));
  const Bitmap out = Retouched(picture, s);
  EXPECT_EQ(out.colourAt(0, 0), RgbColour(28, 226, 127));
  s.contrast = -50;
  // At -50 on the second pixel: 227 - 100*50 div 100 = 177 and 27 + 100*50 div 100 = 77.
  EXPECT_EQ(Retouched(picture, s).colourAt(1, 0), RgbColour(177, 77, 127));
}

TEST(SourceRetouchTest, RaisedContrastIsDetailEnhancementOfTwiceTheValue) {
  Bitmap picture(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) picture.setColour(x, y, RgbColour(10 * x, 12 * y, 100 + x - y));
  for (int contrast : {1, 37, 100}) {
    SourceRetouchSettings s;
    s.contrast = contrast;
    RunContext ctx;
    Bitmap expected = picture;
    // The expected picture comes from the filter itself at twice the slider value, so this test
    // pins the mapping, not the filter's pixels.
    EnhanceDetails(expected, 2 * contrast, ctx);
    EXPECT_EQ(Retouched(picture, s), expected) << contrast;
    EXPECT_NE(expected, picture);
  }
}

TEST(SourceRetouchTest, SaturationMovesChannelsAwayFromTheirMean) {
  // m = (r + g + b) div 3; c + p*(c - m) div 100, clamped.
  SourceRetouchSettings s;
  s.saturation = 50;
  // The mean of 200, 100 and 0 is 100: red moves to 250, blue to -50 and is clamped to 0, and
  // green stays on the mean.
  EXPECT_EQ(Retouched(Flat(1, 1, 200, 100, 0), s).colourAt(0, 0), RgbColour(250, 100, 0));
  s.saturation = -100;
  EXPECT_EQ(Retouched(Flat(1, 1, 200, 100, 0), s).colourAt(0, 0), RgbColour(100, 100, 100));
}

TEST(SourceRetouchTest, SharpenAndSoftenStepsOnASpike) {
  // Sharpen: n = 8 neighbours div 8, v' = min(max(5v - n, 0) div 4, 255).
  // Soften: ((3x3 sum) div 9 + v) div 2.
  struct Case {
    int steps, centre;
  } cases[] = {{1, (5 * 80 - 40) / 4}, {2, (5 * 90 - 40) / 4}, {-1, ((8 * 40 + 80) / 9 + 80) / 2}};
  for (const Case& c : cases) {
    SourceRetouchSettings s;
    s.blurSharpen = c.steps;
    EXPECT_EQ(RedAt(Retouched(Spike(), s), 1, 1), c.centre) << c.steps;
  }
}

TEST(SourceRetouchTest, BlurStepsBelowMinusThreeUseTheBoxBlur) {
  Bitmap picture(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      picture.setColour(x, y, RgbColour((x * 53 + y * 31) % 256, x * 20, y * 30));
  // Positive steps are that many sharpen passes; negative ones run from the most negative upwards,
  // so any box blurs come before the softenings.
  for (int steps = -5; steps <= 5; ++steps) {
    Bitmap expected = picture;
    for (int i = 0; i < steps; ++i) Sharpen(expected);
    // -5 gives two box blurs then three softenings; -4 one blur then three softenings.
    for (int step = steps; step < 0; ++step)
      step < -3 ? BlurImage(expected) : SoftenImage(expected);
    SourceRetouchSettings s;
    s.blurSharpen = steps;
    EXPECT_EQ(Retouched(picture, s), expected) << steps;
  }
}

TEST(SourceRetouchTest, MedianSliderOneIsAThreeByThreeWindowAndNineElevenByEleven) {
  SourceRetouchSettings s;
  s.median = 1;
  // The 3 x 3 window holds eight 40s and one 80, so the median removes the spike.
  EXPECT_EQ(RedAt(Retouched(Spike(), s), 1, 1), 40);
  // A black row with a white stripe over columns 8..12. The 11-wide window of slider 9 at
  // column 10 holds columns 5..15: five white, six black; the 9-wide one of slider 7 holds
  // columns 6..14: five white, four black.
  Bitmap row = Flat(21, 1, 0, 0, 0);
  for (int x = 8; x <= 12; ++x) row.setColour(x, 0, RgbColour(255, 255, 255));
  s.median = 9;
  EXPECT_EQ(RedAt(Retouched(row, s), 10, 0), 0);
  s.median = 7;
  EXPECT_EQ(RedAt(Retouched(row, s), 10, 0), 255);
}

TEST(SourceRetouchTest, AStopDuringTheMedianKeepsThePicture) {
  RunContext ctx;
  ctx.StopRequested = true;
  Bitmap picture = Spike();
  SourceRetouchSettings s;
  s.median = 2;
  EXPECT_FALSE(ApplySourceRetouch(picture, s, ctx));
  // A stopped run returns false and must leave the caller's picture untouched, not half filtered.
  EXPECT_EQ(picture, Spike());
}

TEST(SourceRetouchTest, PreviewOriginStaysInsideTheSource) {
  struct Case {
    int x, y, w, h, ex, ey;
  } cases[] = {{110, 0, 640, 480, 110, 0},
               {-5, -9, 640, 480, 0, 0},
               {600, 400, 640, 480, 490, 330},
               {110, 0, 100, 80, 0, 0},
               {110, 7, 200, 150, 50, 0}};
  for (const Case& c : cases) {
    // Origins are clamped to 0..size - 150: 600 in a width of 640 becomes 490, a side under 150
    // forces 0, and a 200 x 150 source allows at most 50 and 0.
    const PreviewSquareOrigin o = ClampRetouchOrigin(c.x, c.y, c.w, c.h);
    EXPECT_EQ(o.x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(o.y, c.ey) << c.x << "," << c.y;
  }
}

TEST(SourceRetouchTest, PreviewSquareCopiesTheSourceAtTheOrigin) {
  Bitmap source(400, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) source.setColour(x, y, RgbColour(x % 256, y % 256, 9));
  const Bitmap square = RetouchPreviewSquare(source, {110, 20}, {});
  ASSERT_EQ(square.width(), 150);
  ASSERT_EQ(square.height(), 150);
  EXPECT_EQ(square.colourAt(0, 0), RgbColour(110, 20, 9));
  // The far corner reads source (259, 169); the test's own x % 256 wraps that red to 3.
  EXPECT_EQ(square.colourAt(149, 149), RgbColour(259 % 256, 169, 9));
}

TEST(SourceRetouchTest, ASmallSourceFillsTheCornerAndKeepsTheRest) {
  const Bitmap previous = Flat(150, 150, 1, 2, 3);
  // The 40 x 30 source covers only columns 0..39 and rows 0..29; everywhere else the previous
  // square's pixels stay.
  const Bitmap square = RetouchPreviewSquare(Flat(40, 30, 200, 0, 0), {110, 0}, previous);
  EXPECT_EQ(square.colourAt(39, 29), RgbColour(200, 0, 0));
  EXPECT_EQ(square.colourAt(40, 29), RgbColour(1, 2, 3));
  EXPECT_EQ(square.colourAt(39, 30), RgbColour(1, 2, 3));
}

TEST(SourceRetouchTest, BorderIsTwoBlackSquares) {
  Bitmap square = Flat(150, 150, 90, 90, 90);
  DrawRetouchPreviewBorder(square);
  for (int i : {0, 1, 75, 148, 149}) {
    EXPECT_EQ(square.colourAt(i, 0), 0u);
    EXPECT_EQ(square.colourAt(i, 1), 0u);
    EXPECT_EQ(square.colourAt(0, i), 0u);
    EXPECT_EQ(square.colourAt(149, i), 0u);
    EXPECT_EQ(square.colourAt(148, i), 0u);
  }
  // The pixels just inside the border, at (2, 2) and (147, 147), keep their grey.
  EXPECT_EQ(square.colourAt(2, 2), RgbColour(90, 90, 90));
  EXPECT_EQ(square.colourAt(147, 147), RgbColour(90, 90, 90));
}

}  // namespace
}  // namespace velloria
