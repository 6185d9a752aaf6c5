// Rectangle copies, stretching, opacity and alpha blending.
#include <gtest/gtest.h>

#include <climits>

#include "canvas_test_util.h"
#include "imaging/test_pictures.h"

namespace velloria {
namespace {

// A picture whose pixel (x, y) has red x, green y, blue 7.
Bitmap Indexed(int w, int h, PixelFormat format = PixelFormat::Bgr24) {
  return test_pictures::Numbered(w, h, format, 7);
}

// Which source pixel each destination pixel holds (-1 where it kept the white fill).
std::vector<std::string> Sources(const Bitmap& b) {
  // Each pixel becomes the digits of its red then its green, so this suits pictures under ten
  // pixels wide and high. The blue of 7 keeps every copied pixel distinct from white.
  std::vector<std::string> rows;
  for (int y = 0; y < b.height(); ++y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) {
      const ColourValue c = b.colourAt(x, y);
      row +=
          c == kWhite ? std::string("--") : std::to_string(RedOf(c)) + std::to_string(GreenOf(c));
      if (x + 1 < b.width()) row += ' ';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(CanvasCopyRect, NearestPixelStretch) {
  struct Case {
    const char* name;
    int destW, destH;
    PixelRect dest, source;
    std::vector<std::string> expected;  // "xy" of the source pixel
  };
  // Each destination pixel takes the source pixel at offset times source size div destination
  // size: in "half", destination x = 1 takes source x = 1 * 4 div 2 = 2.
  const Case cases[] = {
      {"2x up",
       4,
       4,
       {0, 0, 4, 4},
       {0, 0, 2, 2},
       {"00 00 10 10", "00 00 10 10", "01 01 11 11", "01 01 11 11"}},
      {"half", 2, 2, {0, 0, 2, 2}, {0, 0, 4, 4}, {"00 20", "02 22"}},
      // offset * 3 div 2: 0, 1
      {"3 to 2", 2, 1, {0, 0, 2, 1}, {1, 2, 4, 3}, {"12 22"}},
      {"offset, clipped", 3, 2, {-1, 1, 2, 3}, {0, 0, 3, 2}, {"-- -- --", "10 20 --"}},
      {"source partly outside", 3, 1, {0, 0, 3, 1}, {2, 0, 5, 1}, {"20 30 --"}},
      {"empty destination", 2, 1, {1, 0, 1, 1}, {0, 0, 2, 1}, {"-- --"}},
      {"reversed rectangle", 2, 1, {2, 0, 0, 1}, {0, 0, 2, 1}, {"-- --"}},
  };
  const Bitmap source = Indexed(4, 4);
  for (const Case& c : cases) {
    Bitmap dest = Bitmap::Filled(c.destW, c.destH, kWhite);
    Canvas(dest).copyRect(c.dest, source, c.source);
    EXPECT_EQ(Sources(dest), c.expected) << c.name;
  }
}

TEST(CanvasCopyRect, HugeRectanglesAndOverlappingSelfCopies) {
  Bitmap dest = Bitmap::Filled(3, 2, kWhite);
  Canvas canvas(dest);
  // Pixel 0 is 2^31 pixels into a span of 2^32 - 1, and 2^31 * 2 div (2^32 - 1) = 1, so every
  // visible pixel takes source (1, 1).
  canvas.copyRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Indexed(2, 2), {0, 0, 2, 2});
  EXPECT_EQ(Sources(dest), (std::vector<std::string>{"11 11 11", "11 11 11"}));
  canvas.stretchDraw({0, 0, 3, 2}, Indexed(1, 1));
  EXPECT_EQ(Sources(dest), (std::vector<std::string>{"00 00 00", "00 00 00"}));

  Bitmap row = Indexed(4, 1);
  Canvas(row).draw(1, 0, row);  // reads the old pixels
  EXPECT_EQ(Sources(row), (std::vector<std::string>{"00 00 10 20"}));
  // After the draw above, the row reads 00 00 10 20, so columns 1 and 2 copy 00 and 10 into
  // columns 0 and 1.
  Canvas(row).copyRect({0, 0, 2, 1}, row, {1, 0, 3, 1});
  EXPECT_EQ(Sources(row), (std::vector<std::string>{"00 10 10 20"}));
}

TEST(CanvasDraw, PlainCopyAcrossFormatsAndOddWidths) {
  Bitmap small = Indexed(3, 2, PixelFormat::Bgra32);
  // A plain draw onto 24 bits ignores this alpha, and pixel 11 arrives unchanged.
  small.pixel(1, 1)[3] = 40;
  Bitmap dest24 = Bitmap::Filled(5, 3, kWhite);
  Canvas(dest24).draw(2, 1, small);
  EXPECT_EQ(Sources(dest24),
            (std::vector<std::string>{"-- -- -- -- --", "-- -- 00 10 20", "-- -- 01 11 21"}));
  Bitmap dest32 = Bitmap::Filled(5, 3, kWhite, PixelFormat::Bgra32);
  dest32.pixel(0, 0)[3] = 0;
  // Drawing at (-1, -1) puts source pixel (1, 1) at destination (0, 0). It replaces the
  // destination alpha of 0 with the source's 40.
  Canvas(dest32).draw(-1, -1, small);  // 32 onto 32 carries alpha
  EXPECT_EQ(dest32.colourAt(0, 0), RgbColour(1, 1, 7));
  EXPECT_EQ(dest32.pixel(0, 0)[3], 40);
  // Destination (3, 2) receives source pixel (2, 1).
  Canvas(dest32).draw(1, 1, Indexed(3, 2));  // 24 onto 32 is opaque
  EXPECT_EQ(dest32.pixel(1, 1)[3], 255);
  EXPECT_EQ(dest32.colourAt(3, 2), RgbColour(2, 1, 7));
}

// One-pixel pictures for the blending formulas.
Bitmap Pixel(int r, int g, int b, PixelFormat format = PixelFormat::Bgr24, int alpha = 255) {
  Bitmap p = Bitmap::Filled(1, 1, RgbColour(r, g, b), format);
  if (format == PixelFormat::Bgra32) p.pixel(0, 0)[3] = static_cast<uint8_t>(alpha);
  return p;
}

TEST(CanvasDraw, OpacityBlendTruncates) {
  struct Case {
    int source, dest, opacity, expected;
  };
  // Each case computes red = (source * opacity + dest * (255 - opacity)) div 255. Both alphas are
  // ignored and the result alpha is 255: for example, 255 * 128 div 255 = 128.
  const Case cases[] = {
      {100, 200, 0, 200},   {100, 200, 255, 100},
      {100, 200, 128, 149},  // (12800 + 25400) / 255 = 149.8
      {255, 0, 128, 128},   {0, 255, 128, 127},
      {100, 200, 300, 100},  // opacity clamped to 255
  };
  for (const Case& c : cases) {
    Bitmap dest = Pixel(c.dest, 10, 0, PixelFormat::Bgra32, 9);
    // The source alpha is 0, yet the blend still applies, so drawBlended ignores per-pixel alpha.
    Canvas(dest).drawBlended(0, 0, Pixel(c.source, 10, 255, PixelFormat::Bgra32, 0), c.opacity);
    EXPECT_EQ(RedOf(dest.colourAt(0, 0)), c.expected) << c.opacity;
    EXPECT_EQ(GreenOf(dest.colourAt(0, 0)), 10) << c.opacity;
    EXPECT_EQ(dest.pixel(0, 0)[3], 255);
  }
}

TEST(CanvasDraw, PerPixelAlpha) {
  struct Case {
    const char* name;
    int sourceAlpha, opacity, destAlpha;  // destAlpha -1: 24-bit destination
    int expectedRed, expectedAlpha;
  };
  // The effective weight is a = source alpha * opacity div 255. On an opaque destination, red =
  // (200 a + 100 (255 - a)) div 255.
  const Case cases[] = {
      {"alpha 64 on 24-bit", 64, 255, -1, 125, -1},  // (12800 + 19100) / 255 = 125.1
      {"alpha 0", 0, 255, -1, 100, -1},
      {"alpha 255", 255, 255, -1, 200, -1},
      {"opacity halves", 255, 128, -1, 150, -1},  // a = 128: (25600 + 12700) / 255
      {"on opaque 32-bit", 64, 255, 255, 125, 255},
      {"on transparent", 64, 255, 0, 200, 64},
      // ws = 32640, wd = 16256: red (6528000 + 1625600) / 48896, alpha 48896 / 255
      {"over half-transparent", 128, 255, 128, 166, 191},
      {"nothing over nothing", 0, 255, 0, 100, 0},
  };
  for (const Case& c : cases) {
    const bool dest32 = c.destAlpha >= 0;
    Bitmap dest = Pixel(100, 0, 0, dest32 ? PixelFormat::Bgra32 : PixelFormat::Bgr24,
                        dest32 ? c.destAlpha : 255);
    Canvas(dest).drawWithAlpha(0, 0, Pixel(200, 0, 0, PixelFormat::Bgra32, c.sourceAlpha),
                               c.opacity);
    EXPECT_EQ(RedOf(dest.colourAt(0, 0)), c.expectedRed) << c.name;
    if (dest32) {
      EXPECT_EQ(dest.pixel(0, 0)[3], c.expectedAlpha) << c.name;
    }
  }
  // A 24-bit source counts as opaque.
  Bitmap dest = Pixel(100, 0, 0);
  // The 1x1 picture at (-5, 3) misses the 1x1 destination entirely.
  Canvas(dest).drawWithAlpha(-5, 3, Pixel(200, 0, 0));  // outside: nothing
  Canvas(dest).drawWithAlpha(0, 0, Pixel(200, 0, 0), 128);
  EXPECT_EQ(RedOf(dest.colourAt(0, 0)), 150);
}

}  // namespace
}  // namespace velloria
