// The HLS model (integer and real-valued) and the colour operations built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "colour_fixtures.h"
#include "imaging/colour_ops.h"
#include "imaging/hls_lanes.h"
#include "imaging/numeric.h"

namespace velloria {
namespace {

using test::Picture;
using test::RandomPicture;

struct Colour {
  int r, g, b;
};

// --- Conversions ---

TEST(RgbToHls, HandComputedColours) {
  struct Case {
    Colour in;
    int h, l, s;
  };
  const Case cases[] = {
      {{255, 0, 0}, 0, 120, 240},  // L = 61455 div 510, S = 61327 div 255
      {{0, 255, 0}, 80, 120, 240},
      {{0, 0, 255}, 160, 120, 240},
      {{0, 255, 255}, 120, 120, 240},  // green is the first maximum: 80 + 40 - 0
      {{255, 0, 255}, 200, 120, 240},  // 160 + 40 - 0
      // L = 72255 div 510; S = 24105 div 210 (L > 120); Rd 40, Gd 20: H = 160 + 20 - 40
      {{100, 150, 200}, 140, 141, 114},
      // L = 60255 div 510; S = 36125 div 250; Rd 40, Bd 27: H = 80 + 40 - 27
      {{50, 200, 100}, 93, 118, 144},
      // L = 61935 div 510; Bd - Gd = 10086 div 253 - 10246 div 253 = 39 - 40: hue moved up by 240
      {{255, 2, 6}, 239, 121, 240},
  };
  for (const Case& c : cases) {
    const Hls hls = RgbToHls(c.in.r, c.in.g, c.in.b);
    EXPECT_EQ(hls.hue, c.h) << c.in.r << " " << c.in.g << " " << c.in.b;
    EXPECT_EQ(hls.lightness, c.l) << c.in.r << " " << c.in.g << " " << c.in.b;
    EXPECT_EQ(hls.saturation, c.s) << c.in.r << " " << c.in.g << " " << c.in.b;
  }
}

TEST(RgbToHls, GreysHaveSaturationZeroAndHue160) {
  for (int v : {0, 1, 127, 128, 254, 255}) {
    const Hls hls = RgbToHls(v, v, v);
    EXPECT_EQ(hls.saturation, 0) << v;
    EXPECT_EQ(hls.hue, 160) << v;
    EXPECT_EQ(hls.lightness, (2 * v * 240 + 255) / 510) << v;
  }
}

TEST(HlsToRgb, HandComputedColours) {
  struct Case {
    int h, l, s;
    Colour out;
  };
  const Case cases[] = {
      {0, 120, 240, {255, 0, 0}},  // m2 = 57720 div 240 = 240, m1 = 0
      {80, 120, 240, {0, 255, 0}},
      {160, 120, 240, {0, 0, 255}},
      {120, 120, 240, {0, 255, 255}},
      // m2 = 255 - 16194 div 240 = 188, m1 = 94; G: 94 + 1900 div 40 = 141 -> 36075 div 240
      {140, 141, 114, {100, 150, 200}},
      // L > 240 (ColourizeFromSource passes up to 255): not clamped here
      {0, 255, 0, {270, 270, 270}},
  };
  for (const Case& c : cases) {
    const Rgb rgb = HlsToRgb(c.h, c.l, c.s);
    EXPECT_EQ(rgb.red, c.out.r) << c.h << " " << c.l << " " << c.s;
    EXPECT_EQ(rgb.green, c.out.g) << c.h << " " << c.l << " " << c.s;
    EXPECT_EQ(rgb.blue, c.out.b) << c.h << " " << c.l << " " << c.s;
  }
}

TEST(HlsToRgb, SaturationZeroGivesGreyLTimes255Div240) {
  for (int h : {0, 160, 240})
    for (int l : {0, 1, 119, 120, 239, 240}) {
      const Rgb rgb = HlsToRgb(h, l, 0);
      const int grey = l * 255 / 240;
      EXPECT_EQ(rgb.red, grey);
      EXPECT_EQ(rgb.green, grey);
      EXPECT_EQ(rgb.blue, grey);
    }
  EXPECT_EQ(HlsToRgb(0, 240, 0).red, 255);
}

TEST(HueToRgb, WrapsOnceAndInterpolatesWithRounding) {
  // m1 = 30, m2 = 210: h < 40 rises, 40..119 is m2, 120..159 falls, from 160 on m1
  EXPECT_EQ(HueToRgb(30, 210, 13), (89 * 255 + 120) / 240);  // 30 + 2360 div 40
  EXPECT_EQ(HueToRgb(30, 210, 100), (210 * 255 + 120) / 240);
  EXPECT_EQ(HueToRgb(30, 210, 150), (75 * 255 + 120) / 240);  // 30 + 1820 div 40
  EXPECT_EQ(HueToRgb(30, 210, 200), (30 * 255 + 120) / 240);
  EXPECT_EQ(HueToRgb(30, 210, -227), HueToRgb(30, 210, 13));
  EXPECT_EQ(HueToRgb(30, 210, 253), HueToRgb(30, 210, 13));
}

TEST(RgbToHlsReal, TruncatesLightnessAndSaturationAndRoundsHueToEven) {
  struct Case {
    Colour in;
    int h, l, s;
  };
  const Case cases[] = {
      {{255, 0, 0}, 0, 120, 240},
      {{0, 255, 255}, 120, 120, 240},
      // L = 72000/510 = 141.2, S = 24000/210 = 114.3, H = 160 + 40*(-50)/100
      {{100, 150, 200}, 140, 141, 114},
      // grey: L = 61440/510 = 120.5 truncated; the integer model gives 120 too
      {{128, 128, 128}, 160, 120, 0},
      // L = 509*240/510 = 239.5 truncated; S = 240/1
      {{255, 255, 254}, 40, 239, 240},
      {{80, 1, 0}, 0, 37, 240},     // H = 40*1/80 = 0.5 -> 0
      {{80, 3, 0}, 2, 37, 240},     // 1.5 -> 2
      {{80, 0, 1}, 240, 37, 240},   // -0.5 + 240 = 239.5 -> 240
      {{80, 0, 20}, 230, 37, 240},  // -10 + 240
  };
  for (const Case& c : cases) {
    const Hls hls = RgbToHlsReal(c.in.r, c.in.g, c.in.b);
    EXPECT_EQ(hls.hue, c.h) << c.in.r << " " << c.in.g << " " << c.in.b;
    EXPECT_EQ(hls.lightness, c.l) << c.in.r << " " << c.in.g << " " << c.in.b;
    EXPECT_EQ(hls.saturation, c.s) << c.in.r << " " << c.in.g << " " << c.in.b;
  }
}

TEST(HlsToRgbReal, RoundsToEvenAndCaps) {
  struct Case {
    int h, l, s;
    Colour out;
  };
  const Case cases[] = {
      {160, 120, 0, {128, 128, 128}},  // 127.5 -> 128
      {160, 8, 0, {8, 8, 8}},          // 8.5 -> 8
      {0, 240, 0, {255, 255, 255}},
      {0, 250, 0, {255, 255, 255}},  // 265.6 capped
      {0, 120, 240, {255, 0, 0}},
      // m2 = 45126/57600, m1 = 22554/57600: 99.85, 149.81, 199.78
      {140, 141, 114, {100, 150, 200}},
      // m2 = 47824/57600, m1 = 22256/57600: 98.53, 155.125, 211.72
      {140, 146, 136, {99, 155, 212}},
  };
  for (const Case& c : cases) {
    const Rgb rgb = HlsToRgbReal(c.h, c.l, c.s);
    EXPECT_EQ(rgb.red, c.out.r) << c.h << " " << c.l << " " << c.s;
    EXPECT_EQ(rgb.green, c.out.g) << c.h << " " << c.l << " " << c.s;
    EXPECT_EQ(rgb.blue, c.out.b) << c.h << " " << c.l << " " << c.s;
  }
}

TEST(HlsConversions, RoundTripStaysWithinFewLevels) {
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 7)
      for (int b = 0; b < 256; b += 3) {
        const Hls a = RgbToHls(r, g, b);
        const Rgb x = HlsToRgb(a.hue, a.lightness, a.saturation);
        const Hls c = RgbToHlsReal(r, g, b);
        const Rgb y = HlsToRgbReal(c.hue, c.lightness, c.saturation);
        ASSERT_LE(std::abs(x.red - r) + std::abs(x.green - g) + std::abs(x.blue - b), 8);
        ASSERT_LE(std::abs(y.red - r) + std::abs(y.green - g) + std::abs(y.blue - b), 8);
      }
}

// --- Straightforward per-pixel versions of the operations, compared with the
// production code on random pictures. ---

Colour EnhanceReference(Colour in, int p) {
  Hls x = RgbToHls(in.r, in.g, in.b);
  if (x.saturation > 5) {
    const int f = (x.hue > 80 && x.hue < 140) ? p * 3 / 5 : p;
    x.saturation = std::min<int>(
        Round(x.saturation * ((120 - std::abs(x.saturation - 120)) / 120.0 * f / 100 + 1)), 240);
  }
  if (x.lightness > 10)
    x.lightness = std::min(x.lightness * ((255 - x.lightness) / 50 + 100) / 100, 240);
  const Rgb o = HlsToRgb(x.hue, x.lightness, x.saturation);
  return {Clamp255(o.red), Clamp255(o.green), Clamp255(o.blue)};
}

Colour BoostReference(Colour in) {
  Hls x = RgbToHlsReal(in.r, in.g, in.b);
  if (x.saturation > 10)
    x.saturation = std::min(x.saturation * ((255 - x.saturation) / 7 + 100) / 100, 240);
  if (x.lightness > 10)
    x.lightness = std::min(x.lightness * ((255 - x.lightness) / 28 + 100) / 100, 240);
  const Rgb o = HlsToRgbReal(x.hue, x.lightness, x.saturation);
  return {o.red, o.green, o.blue};
}

Colour ColourizeReference(Colour colour, int g) {
  const Hls x = RgbToHls(colour.r, colour.g, colour.b);
  const Rgb o = HlsToRgb(x.hue, g, x.saturation * (255 - g) / 255);
  return {std::min(o.red, 255), std::min(o.green, 255), std::min(o.blue, 255)};
}

template <typename PixelFn>
Bitmap MapPixels(const Bitmap& in, PixelFn fn) {
  Bitmap out(in.width(), in.height());
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      const ColourValue c = in.colourAt(x, y);
      const Colour o = fn(Colour{RedOf(c), GreenOf(c), BlueOf(c)}, x, y);
      out.setColour(x, y, RgbColour(o.r, o.g, o.b));
    }
  return out;
}

// Every colour whose channels come from a set of levels that includes the ends of the
// scale and close neighbours, so that ties and small spreads between channels occur in
// every order; plus a random picture.
std::vector<Bitmap> ComparisonPictures() {
  std::vector<int> levels;
  for (int v = 0; v < 256; v += 8) levels.insert(levels.end(), {v, v + 1});
  levels.insert(levels.end(), {127, 128, 239, 240, 241, 253, 254, 255});
  const int n = static_cast<int>(levels.size());
  Bitmap grid(n * n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k)
        grid.setColour(i * n + j, k, RgbColour(levels[i], levels[j], levels[k]));
  return {grid, RandomPicture(301, 211, 1969)};
}

ColourValue Enhanced(ColourValue c, int p) {
  Bitmap b = Bitmap::Filled(1, 1, c);
  EnhanceColours(b, b, p);
  return b.colourAt(0, 0);
}

// --- EnhanceColours ---

TEST(EnhanceColours, HandComputedPixels) {
  // H 140 (not green: 80 < H < 140 is strict), S 114 -> Round(114*1.475) = 168,
  // L 141 -> 141*102 div 100 = 143; m2 = 211, m1 = 75.
  EXPECT_EQ(Enhanced(RgbColour(100, 150, 200), 50), RgbColour(80, 152, 224));
  // H 93 is green: f = 30, S 144 -> Round(144*1.24) = 179; L 118 -> 120; m2 = 210, m1 = 30.
  EXPECT_EQ(Enhanced(RgbColour(50, 200, 100), 50), RgbColour(32, 223, 95));
  // S 240 gains nothing; L 120 -> 122; m2 = 240, m1 = 4.
  EXPECT_EQ(Enhanced(RgbColour(255, 0, 0), 100), RgbColour(255, 4, 4));
  EXPECT_EQ(RgbToHls(255, 4, 4).saturation, 240);
  // A grey keeps hue and saturation, only lightness moves: L 85 -> 87 -> 92.
  EXPECT_EQ(Enhanced(RgbColour(90, 90, 90), 100), RgbColour(92, 92, 92));
  // Lightness 10 and below stays.
  EXPECT_EQ(Enhanced(RgbColour(10, 10, 10), 100), RgbColour(9, 9, 9));
}

TEST(EnhanceColours, GreysStayGreyAndLowSaturationKeepsItsHue) {
  for (int v = 0; v < 256; ++v) {
    const ColourValue out = Enhanced(RgbColour(v, v, v), 100);
    EXPECT_TRUE(RedOf(out) == GreenOf(out) && GreenOf(out) == BlueOf(out)) << v;
    EXPECT_GE(RedOf(out), v - 1) << v;  // the lightness only grows; the way back truncates
  }
  // S = 3 (at most 5): saturation untouched, only the lightness moves.
  const Hls before = RgbToHls(100, 101, 103);
  ASSERT_LE(before.saturation, 5);
  const ColourValue out = Enhanced(RgbColour(100, 101, 103), 100);
  const Rgb expected = HlsToRgb(before.hue, before.lightness * 103 / 100, before.saturation);
  EXPECT_EQ(out, RgbColour(expected.red, expected.green, expected.blue));
}

TEST(EnhanceColours, WritesTheDestination) {
  const Bitmap source = RandomPicture(9, 4, 7);
  const Bitmap before = source;
  Bitmap destination(9, 4);
  EnhanceColours(source, destination, 55);
  EXPECT_EQ(source, before);
  EXPECT_EQ(destination,
            MapPixels(source, [](Colour c, int, int) { return EnhanceReference(c, 55); }));
}

TEST(HlsOperations, DifferentSizesChangeNothing) {
  const Bitmap source = RandomPicture(9, 4, 7);
  for (auto [w, h] : {std::pair{9, 5}, {8, 4}}) {
    const Bitmap before = RandomPicture(w, h, 3);
    Bitmap enhanced = before, boosted = before, colourized = before;
    EnhanceColours(source, enhanced, 55);
    BoostHlsColours(source, boosted);
    ColourizeFromSource(source, colourized);
    EXPECT_EQ(enhanced, before);
    EXPECT_EQ(boosted, before);
    EXPECT_EQ(colourized, before);
  }
}

TEST(EnhanceColours, MatchesFormulasOnComparisonPictures) {
  for (const Bitmap& original : ComparisonPictures())
    for (int p : {-150, 0, 55, 100, 250}) {
      Bitmap b = original;
      EnhanceColours(b, b, p);
      EXPECT_EQ(b, MapPixels(original, [p](Colour c, int, int) { return EnhanceReference(c, p); }))
          << p;
    }
}

// --- BoostHlsColours ---

TEST(BoostHlsColours, HandComputedPixels) {
  // S 114 -> 114*120 div 100 = 136; L 141 -> 141*104 div 100 = 146 -> (99, 155, 212)
  // grey 128: L 120 -> 124, back 124*255/240 = 131.75 -> 132
  Bitmap b = Picture(2, 1, {RgbColour(100, 150, 200), RgbColour(128, 128, 128)});
  BoostHlsColours(b, b);
  EXPECT_EQ(b, Picture(2, 1, {RgbColour(99, 155, 212), RgbColour(132, 132, 132)}));
}

TEST(BoostHlsColours, MatchesFormulasOnComparisonPicturesInPlaceOrNot) {
  for (const Bitmap& original : ComparisonPictures()) {
    Bitmap inPlace = original, destination(original.width(), original.height());
    BoostHlsColours(original, destination);
    BoostHlsColours(inPlace, inPlace);
    const Bitmap expected =
        MapPixels(original, [](Colour c, int, int) { return BoostReference(c); });
    EXPECT_EQ(destination, expected);
    EXPECT_EQ(inPlace, expected);
  }
}

// --- ColourizeFromSource ---

TEST(ColourizeFromSource, WhiteStaysWhiteBlackStaysBlack) {
  const Bitmap colour = RandomPicture(5, 4, 9);
  Bitmap white = Bitmap::Filled(5, 4, kWhite), black = Bitmap::Filled(5, 4, kBlack);
  ColourizeFromSource(colour, white);
  ColourizeFromSource(colour, black);
  EXPECT_EQ(white, Bitmap::Filled(5, 4, kWhite));
  EXPECT_EQ(black, Bitmap::Filled(5, 4, kBlack));
}

TEST(ColourizeFromSource, HandComputedPixels) {
  const Bitmap colour = Picture(2, 1, {RgbColour(100, 150, 200), RgbColour(0, 0, 255)});
  Bitmap drawing = Picture(2, 1, {RgbColour(100, 100, 100), RgbColour(245, 245, 245)});
  ColourizeFromSource(colour, drawing);
  // S' = 114*155 div 255 = 69; m2 = 31020 div 240 = 129, m1 = 71 -> (75, 106, 137).
  // g = 245: S' = 9, m1 = m2 = 245 -> 260 in every channel, capped at 255.
  EXPECT_EQ(drawing, Picture(2, 1, {RgbColour(75, 106, 137), kWhite}));
}

TEST(ColourizeFromSource, MatchesFormulasOnComparisonPicturesAndSets24Bit) {
  for (const Bitmap& colour : ComparisonPictures()) {
    // Grey levels 0..255 in turn, each meeting many colours.
    auto greyAt = [](int x, int y) { return (x * 7 + y * 3) % 256; };
    Bitmap drawing(colour.width(), colour.height(), PixelFormat::Bgra32);
    for (int y = 0; y < colour.height(); ++y)
      for (int x = 0; x < colour.width(); ++x) {
        const int v = greyAt(x, y);
        drawing.setColour(x, y, RgbColour(v, v, v));
      }
    ColourizeFromSource(colour, drawing);
    EXPECT_EQ(drawing.format(), PixelFormat::Bgr24);
    EXPECT_EQ(drawing, MapPixels(colour, [&](Colour c, int x, int y) {
                return ColourizeReference(c, greyAt(x, y));
              }));
  }
}

// From a megapixel on, results are remembered per colour; random colours with runs of
// repeats fill the memo and push colours out of their slots.
TEST(HlsOperations, LargePicturesMatchTheFormulas) {
  const Bitmap original = RandomPicture(1024, 1025, 77);
  Bitmap enhanced = original, boosted = original;
  EnhanceColours(original, enhanced, 55);
  BoostHlsColours(original, boosted);
  EXPECT_EQ(enhanced,
            MapPixels(original, [](Colour c, int, int) { return EnhanceReference(c, 55); }));
  EXPECT_EQ(boosted, MapPixels(original, [](Colour c, int, int) { return BoostReference(c); }));

  // The same colours under different grey levels are different results.
  Bitmap drawing(1024, 1025);
  for (int y = 0; y < 1025; ++y)
    for (int x = 0; x < 1024; ++x) drawing.setColour(x, y, RgbColour(x % 256, x % 256, x % 256));
  Bitmap colour = original;
  for (int y = 0; y < 1025; ++y)
    for (int x = 0; x < 1024; ++x) colour.setColour(x, y, original.colourAt(0, y));
  ColourizeFromSource(colour, drawing);
  EXPECT_EQ(drawing,
            MapPixels(colour, [](Colour c, int x, int) { return ColourizeReference(c, x % 256); }));
}

// --- Both ways of EnhanceColours and BoostHlsColours ---

// Runs the body with the eight-pixel kernels allowed, then with them forbidden (the
// portable per-pixel way), and allows them again.
template <typename Body>
void OnBothPaths(Body body) {
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "eight-pixel kernels (where the processor has them)" : "portable path");
    hls_lanes::Allow(wide);
    body();
  }
  hls_lanes::Allow(true);
}

// Random pictures of odd widths (rows that end in part of eight pixels, padded rows),
// in place and to another picture, against the formulas.
TEST(HlsBoosts, BothPathsMatchTheFormulasOnRandomPictures) {
  OnBothPaths([] {
    for (auto [w, h, seed] :
         {std::tuple{1, 1, 5}, {7, 3, 6}, {8, 2, 7}, {13, 5, 8}, {331, 97, 9}}) {
      const Bitmap original = RandomPicture(w, h, seed);
      for (int p : {-100, -37, 55, 100, 250}) {
        Bitmap inPlace = original, destination(w, h);
        EnhanceColours(original, destination, p);
        EnhanceColours(inPlace, inPlace, p);
        const Bitmap expected =
            MapPixels(original, [p](Colour c, int, int) { return EnhanceReference(c, p); });
        EXPECT_EQ(destination, expected) << w << "x" << h << " " << p;
        EXPECT_EQ(inPlace, expected) << w << "x" << h << " " << p;
      }
      Bitmap inPlace = original, destination(w, h);
      BoostHlsColours(original, destination);
      BoostHlsColours(inPlace, inPlace);
      const Bitmap expected =
          MapPixels(original, [](Colour c, int, int) { return BoostReference(c); });
      EXPECT_EQ(destination, expected) << w << "x" << h;
      EXPECT_EQ(inPlace, expected) << w << "x" << h;
    }
  });
}

// Every one of the 2^24 colours on both paths: some seconds, so run on demand with
// --gtest_also_run_disabled_tests --gtest_filter='*EveryColour*'.
TEST(HlsBoosts, DISABLED_EveryColourMatchesTheFormulas) {
  Bitmap all(4096, 4096);
  for (int y = 0; y < 4096; ++y)
    for (int x = 0; x < 4096; ++x) all.setColour(x, y, static_cast<ColourValue>(y * 4096 + x));
  // The first difference, if any, as the colour and the two results.
  auto firstDifference = [&](const Bitmap& got, auto reference) -> std::string {
    for (int y = 0; y < 4096; ++y)
      for (int x = 0; x < 4096; ++x) {
        const ColourValue c = all.colourAt(x, y);
        const Colour e = reference(Colour{RedOf(c), GreenOf(c), BlueOf(c)});
        const ColourValue g = got.colourAt(x, y);
        if (g != RgbColour(e.r, e.g, e.b))
          return std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," +
                 std::to_string(BlueOf(c)) + ": " + std::to_string(RedOf(g)) + "," +
                 std::to_string(GreenOf(g)) + "," + std::to_string(BlueOf(g)) + " instead of " +
                 std::to_string(e.r) + "," + std::to_string(e.g) + "," + std::to_string(e.b);
      }
    return "";
  };
  OnBothPaths([&] {
    Bitmap out(4096, 4096);
    for (int p : {-100, -60, 0, 55, 100, 250}) {
      EnhanceColours(all, out, p);
      EXPECT_EQ(firstDifference(out, [p](Colour c) { return EnhanceReference(c, p); }), "") << p;
    }
    BoostHlsColours(all, out);
    EXPECT_EQ(firstDifference(out, [](Colour c) { return BoostReference(c); }), "");
  });
}

}  // namespace
}  // namespace velloria
