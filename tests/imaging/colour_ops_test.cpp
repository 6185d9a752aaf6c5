// Channel-wise point operations: inversion, brightness, contrast, saturation, blend.
#include "imaging/colour_ops.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "colour_fixtures.h"
#include "imaging/numeric.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

using test::Picture;
using test::RandomPicture;

// --- Straightforward per-pixel versions of the formulas, for comparison on random
// pictures with the table-driven code. ---

int BrightnessOf(int v, int p) {
  // Negative percents scale the value toward 0 by p% of itself; positive ones move it toward 255
  // by p% of the remaining gap. Integer division truncates toward zero, so v = 101 and p = -30
  // give 101 - 30 = 71.
  return Clamp255(p <= 0 ? v + p * v / 100 : v + p * (255 - v) / 100);
}
// Moves the value away from the pivot by p% of its distance, or toward it when p is negative, then
// clamps. For example, pivot 128, p = 50 and v = 27 give 27 - 50, which clamps to 0.
int ContrastOf(int v, int pivot, int p) { return Clamp255(v + (v - pivot) * p / 100); }

// Applies fn to the first three bytes of every pixel of a copy, leaving any fourth byte and the
// row padding as they were.
template <typename ChannelFn>
Bitmap MapChannels(Bitmap b, ChannelFn fn) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      for (int c = 0; c < 3; ++c) b.pixel(x, y)[c] = static_cast<uint8_t>(fn(b.pixel(x, y)[c]));
  return b;
}

Bitmap SaturationReference(Bitmap b, int p) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      uint8_t* px = b.pixel(x, y);
      // m is the truncated mean of the three channels. With p = -100 each channel becomes exactly
      // m, since c - (c - m) cancels.
      const int m = (px[0] + px[1] + px[2]) / 3;
      for (int c = 0; c < 3; ++c)
        px[c] = static_cast<uint8_t>(Clamp255(px[c] + p * (px[c] - m) / 100));
    }
  return b;
}

// --- Inversion ---

TEST(InvertColours, EachChannelBecomes255Minus) {
  Bitmap b = Picture(3, 1, {RgbColour(0, 128, 255), RgbColour(1, 2, 3), RgbColour(200, 100, 50)});
  InvertColours(b);
  EXPECT_EQ(
      b,
      Picture(3, 1, {RgbColour(255, 127, 0), RgbColour(254, 253, 252), RgbColour(55, 155, 205)}));
  // Rows of 21 bytes: whole words and a tail on every row.
  const Bitmap original = RandomPicture(7, 3, 4);
  Bitmap c = original;
  InvertColours(c);
  EXPECT_EQ(c, MapChannels(original, [](int v) { return 255 - v; }));
}

TEST(InvertColours, LeavesRowPaddingAndAlphaAlone) {
  Bitmap b(1, 2);  // 3 bytes of pixel, 1 byte of padding per row
  // Writes a marker into the padding byte of row 0, which inversion must leave alone, while the
  // never-set pixel of row 1 inverts to white.
  b.row(0)[3] = 7;
  InvertColours(b);
  EXPECT_EQ(b.colourAt(0, 1), kWhite);
  EXPECT_EQ(b.row(0)[3], 7);

  Bitmap c = Picture(2, 1, {RgbColour(10, 20, 30), RgbColour(40, 50, 60)}, PixelFormat::Bgra32);
  // A marker alpha on the second pixel: its colour inverts to (215, 205, 195), but the fourth byte
  // must stay 99.
  c.pixel(1, 0)[3] = 99;
  InvertColours(c);
  EXPECT_EQ(c.colourAt(1, 0), RgbColour(215, 205, 195));
  EXPECT_EQ(c.pixel(1, 0)[3], 99);
}

// --- Brightness ---

TEST(AdjustBrightness, Formula) {
  struct Case {
    int percent, in, out;
  };
  const Case cases[] = {
      {0, 77, 77},     {100, 0, 255}, {100, 200, 255},
      {-100, 255, 0},  {-100, 17, 0}, {30, 100, 146},  // 100 + 30*155 div 100 = 100 + 46
      {-30, 101, 71},   // 101 + (-3030) div 100 = 101 - 30 (div truncates toward zero)
      {-1, 99, 99},     // -99 div 100 = 0
      {150, 100, 255},  // out of range: clamped
  };
  for (const Case& c : cases) {
    // The picture is three by two, so the pixel checked, (2, 1), lies on a row after the first.
    Bitmap b = Bitmap::Filled(3, 2, RgbColour(c.in, c.in, c.in));
    AdjustBrightness(b, c.percent);
    EXPECT_EQ(b.colourAt(2, 1), RgbColour(c.out, c.out, c.out)) << c.percent << " " << c.in;
  }
}

TEST(AdjustBrightness, ExtremesOnRandomPicture) {
  const Bitmap original = RandomPicture(5, 3, 11);
  // At +100 every channel reaches 255 and at -100 every channel reaches 0, whatever the picture; 0
  // must change nothing.
  Bitmap same = original, white = original, black = original;
  AdjustBrightness(same, 0);
  AdjustBrightness(white, 100);
  AdjustBrightness(black, -100);
  EXPECT_EQ(same, original);
  EXPECT_EQ(white, Bitmap::Filled(5, 3, kWhite));
  EXPECT_EQ(black, Bitmap::Filled(5, 3, kBlack));
}

TEST(AdjustBrightness, Sets32BitTo24Bit) {
  Bitmap b = Picture(2, 1, {RgbColour(100, 0, 255), RgbColour(0, 0, 0)}, PixelFormat::Bgra32);
  AdjustBrightness(b, 30);
  EXPECT_EQ(b.format(), PixelFormat::Bgr24);
  // Channels 0 and 255 show both ends: 0 + 30 * 255 / 100 = 76, and 255 stays 255.
  EXPECT_EQ(b, Picture(2, 1, {RgbColour(146, 76, 255), RgbColour(76, 76, 76)}));
}

// --- Contrast ---

TEST(AdjustContrast, Formula) {
  struct Case {
    int pivot, percent, in, out;
  };
  // Pivot 0 doubles the value at 100% (100 to 200), pivot 255 pulls 200 down by its distance of 55
  // to 145, and percent 0 leaves any value as it is.
  const Case cases[] = {
      {128, 50, 100, 86},   // 100 + (-28*50) div 100
      {128, 50, 101, 88},   // 101 + (-1350) div 100 = 101 - 13
      {128, 50, 27, 0},     // 27 - 50: clamped
      {128, 50, 250, 255},  // 250 + 61: clamped
      {128, -50, 27, 77},   // 27 + 5050 div 100
      {0, 100, 100, 200},  {255, 100, 200, 145}, {90, 0, 33, 33},
  };
  for (const Case& c : cases) {
    Bitmap b = Bitmap::Filled(1, 1, RgbColour(c.in, c.in, c.in));
    AdjustContrast(b, c.pivot, c.percent);
    EXPECT_EQ(b.colourAt(0, 0), RgbColour(c.out, c.out, c.out))
        << c.pivot << " " << c.percent << " " << c.in;
  }
}

TEST(ChannelTables, MatchFormulasOnRandomPicture) {
  const Bitmap original = RandomPicture(37, 23, 5);
  // Percents of both signs and both extremes, with pivot 97 off the middle, compare the
  // table-driven results with the formulas above on every channel value the picture contains.
  for (int p : {-100, -37, -1, 1, 45, 100}) {
    Bitmap b = original;
    AdjustBrightness(b, p);
    EXPECT_EQ(b, MapChannels(original, [p](int v) { return BrightnessOf(v, p); })) << p;
    Bitmap c = original;
    AdjustContrast(c, 97, p);
    EXPECT_EQ(c, MapChannels(original, [p](int v) { return ContrastOf(v, 97, p); })) << p;
  }
}

// --- Saturation ---

TEST(AdjustSaturation, FormulaAroundChannelMean) {
  struct Case {
    int percent;
    ColourValue in, out;
  };
  const Case cases[] = {
      // m = 360 div 3 = 120: 10 - 55 -> 0, 100 - 10, 250 + 65 -> 255
      {50, RgbColour(10, 100, 250), RgbColour(0, 90, 255)},
      // 10 + 3630 div 100, 100 + 660 div 100, 250 + (-4290) div 100 (toward zero)
      {-33, RgbColour(10, 100, 250), RgbColour(46, 106, 208)},
      {-100, RgbColour(10, 100, 251), RgbColour(120, 120, 120)},
      {0, RgbColour(10, 100, 251), RgbColour(10, 100, 251)},
  };
  for (const Case& c : cases) {
    Bitmap b = Bitmap::Filled(1, 1, c.in);
    RunContext ctx;
    AdjustSaturation(b, c.percent, ctx);
    EXPECT_EQ(b.colourAt(0, 0), c.out) << c.percent;
  }
}

TEST(AdjustSaturation, MinusHundredGreysEveryPixelIncludingLastRowAndColumn) {
  // Single-row and single-column sizes make sure the first and last rows and columns are all
  // reached.
  for (auto [w, h] : {std::pair{1, 1}, {5, 1}, {1, 6}, {7, 5}}) {
    const Bitmap original = RandomPicture(w, h, 3);
    Bitmap b = original;
    RunContext ctx;
    AdjustSaturation(b, -100, ctx);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const ColourValue c = original.colourAt(x, y);
        const int m = (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
        EXPECT_EQ(b.colourAt(x, y), RgbColour(m, m, m)) << w << "x" << h << " at " << x << "," << y;
      }
    Bitmap same = original;
    // Percent 0 must return the picture unchanged.
    AdjustSaturation(same, 0, ctx);
    EXPECT_EQ(same, original);
  }
}

TEST(AdjustSaturation, MatchesFormulaOnRandomPicture) {
  const Bitmap original = RandomPicture(41, 19, 8);
  for (int p : {-70, 25, 100, 180}) {
    Bitmap b = original;
    RunContext ctx;
    AdjustSaturation(b, p, ctx);
    EXPECT_EQ(b, SaturationReference(original, p)) << p;
  }
}

TEST(AdjustSaturation, StopKeepsFinishedRowsAndLeavesTheRest) {
  const Bitmap original = RandomPicture(6, 7, 21);
  const Bitmap full = SaturationReference(original, -100);
  for (int k : {1, 3, 7}) {
    Bitmap b = original;
    TestRun ctx(RunKind::Quiet);
    ctx.stopAtPump = k;  // stops from inside the message loop after k rows
    AdjustSaturation(b, -100, ctx);
    // There is one pump per finished row. The run stops after row k - 1, and rows from k on keep
    // their colours; k = 7 equals the height, so the whole picture completes.
    EXPECT_EQ(ctx.pumps, k);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 6; ++x)
        EXPECT_EQ(b.colourAt(x, y), (y < k ? full : original).colourAt(x, y)) << k << " " << y;
  }
}

TEST(AdjustSaturation, ServesTheMessageLoopOnlyWhileParametersAreHidden) {
  const Bitmap original = RandomPicture(4, 5, 2);
  Bitmap b = original;
  TestRun ctx(RunKind::Quiet);
  ctx.stopAtPump = 100;
  // With ForPreview set, the message loop is not served at all: pumps stays 0 and every row is
  // still adjusted.
  ctx.ForPreview = true;
  AdjustSaturation(b, 40, ctx);
  EXPECT_EQ(ctx.pumps, 0);
  EXPECT_EQ(b, SaturationReference(original, 40));

  // A stop request already standing ends the run after its first row.
  Bitmap c = original;
  // ForPreview is still set, so the stop is noticed without the loop being served, and only row 0
  // turns grey.
  ctx.StopRequested = true;
  AdjustSaturation(c, -100, ctx);
  const Bitmap grey = SaturationReference(original, -100);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(c.colourAt(x, 0), grey.colourAt(x, 0));
    EXPECT_EQ(c.colourAt(x, 1), original.colourAt(x, 1));
  }
}

// --- Blend ---

TEST(BlendMultiply, HandComputedPixels) {
  struct Case {
    int mix, strength, darkness, a, b, out;
  };
  const Case cases[] = {
      // blend 12800/255 + 25400/255 = 50 + 99; product 20000/255 = 78;
      // 78*64/255 + 149*191/255 = 19 + 111
      {128, 64, 50, 200, 100, 130},
      // blend 125 + 24; product 12500/255 = 49; 12 + 111
      {128, 64, 50, 50, 250, 123},
      // darkness 100: product 20000/55 = 363, capped at 255; 64 + 111
      {128, 64, 100, 200, 100, 175},
      // strength 255: the product alone; 30000/255
      {77, 255, 50, 200, 150, 117},
  };
  for (const Case& c : cases) {
    // Both pictures have green 0 and blue 255, so only red carries the case. Green must stay 0,
    // and the blue of the result is not pinned by the check.
    const Bitmap first = Bitmap::Filled(3, 1, RgbColour(c.a, 0, 255));
    Bitmap second = Bitmap::Filled(3, 1, RgbColour(c.b, 0, 255));
    BlendMultiply(first, second, c.mix, c.strength, c.darkness);
    EXPECT_EQ(second.colourAt(2, 0), RgbColour(c.out, 0, second.colourAt(2, 0) >> 16))
        << c.a << " " << c.b;
    EXPECT_EQ(GreenOf(second.colourAt(0, 0)), 0);
  }
}

TEST(BlendMultiply, StrengthZeroIsTheLinearBlend) {
  const Bitmap first = RandomPicture(5, 3, 1);
  const Bitmap original = RandomPicture(5, 3, 2);
  for (int mix : {0, 90, 255}) {
    Bitmap second = original;
    // With strength 0 the result is the plain blend, b weighted by mix and a by 255 - mix, each
    // term truncated on its own. Mix 0 yields the first picture and 255 the second.
    BlendMultiply(first, second, mix, 0, 50);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        for (int c = 0; c < 3; ++c) {
          const int a = first.pixel(x, y)[c], b = original.pixel(x, y)[c];
          EXPECT_EQ(second.pixel(x, y)[c], b * mix / 255 + a * (255 - mix) / 255);
        }
    if (mix == 0) {
      EXPECT_EQ(second, first);
    }
    if (mix == 255) {
      EXPECT_EQ(second, original);
    }
  }
}

TEST(BlendMultiply, MatchesFormulasOnRandomPictures) {
  const Bitmap first = RandomPicture(67, 29, 31);
  const Bitmap original = RandomPicture(67, 29, 32);
  struct Case {
    int mix, strength, darkness;
  };
  // The cases include mix and strength outside 0..255 and darkness far below zero. The expected
  // value uses them unclamped and clamps only the final sum.
  const Case cases[] = {{0, 0, 50},     {255, 255, 50},    {128, 64, 113}, {17, 230, 0},
                        {200, 99, -40}, {90, 180, -30000}, {300, 120, 50}, {-20, -5, 20}};
  for (const Case& c : cases) {
    Bitmap second = original;
    BlendMultiply(first, second, c.mix, c.strength, c.darkness);
    // The product divisor is 455 - 4 * darkness, with darkness floored at -20000. Darkness 50
    // gives 255, so the product is a * b / 255; -30000 is taken as -20000, giving 80455.
    const int divisor = 455 - 4 * std::max(c.darkness, -20000);
    for (int y = 0; y < 29; ++y)
      for (int x = 0; x < 67; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          const int a = first.pixel(x, y)[ch], b = original.pixel(x, y)[ch];
          const int blend = b * c.mix / 255 + a * (255 - c.mix) / 255;
          // The product is capped at 255 before strength mixes it with the blend.
          const int product = std::min(a * b / divisor, 255);
          const int expected =
              Clamp255(product * c.strength / 255 + blend * (255 - c.strength) / 255);
          ASSERT_EQ(second.pixel(x, y)[ch], expected)
              << c.mix << " " << c.strength << " " << c.darkness;
        }
  }
}

TEST(BlendMultiply, DifferentSizesChangeNothing) {
  const Bitmap first = RandomPicture(5, 3, 1);
  for (auto [w, h] : {std::pair{4, 3}, {5, 4}}) {
    const Bitmap original = RandomPicture(w, h, 2);
    Bitmap second = original;
    // When the sizes differ nothing happens: second stays exactly as it was.
    BlendMultiply(first, second, 100, 100, 50);
    EXPECT_EQ(second, original);
  }
}

TEST(BlendMultiply, DarknessAbove113IsTakenAs113) {
  const Bitmap first = Bitmap::Filled(1, 1, RgbColour(2, 1, 40));
  Bitmap limit = Bitmap::Filled(1, 1, RgbColour(4, 1, 40));
  Bitmap beyond = limit;
  // Darkness 113 is the last value with a positive divisor, 455 - 452 = 3.
  BlendMultiply(first, limit, 0, 255, 113);
  BlendMultiply(first, beyond, 0, 255, 200);  // divisor would be -345
  // darkness 113 divides by 3: 8/3, 1/3, 1600/3 capped
  EXPECT_EQ(limit.colourAt(0, 0), RgbColour(2, 0, 255));
  // Darkness 200 must produce the same pixels as 113, so larger darkness values are taken as 113.
  EXPECT_EQ(beyond, limit);
}

}  // namespace
}  // namespace velloria
