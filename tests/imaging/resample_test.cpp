#include "imaging/resample.h"

#include <gtest/gtest.h>

#include <vector>

namespace velloria {
namespace {

// A picture one row high whose pixels have the given (blue, green, red) bytes.
struct Bgr {
  int b, g, r;
};
Bitmap Row(const std::vector<Bgr>& pixels, PixelFormat format = PixelFormat::Bgr24) {
  Bitmap bitmap(static_cast<int>(pixels.size()), 1, format);
  for (size_t x = 0; x < pixels.size(); ++x)
    bitmap.setColour(static_cast<int>(x), 0, RgbColour(pixels[x].r, pixels[x].g, pixels[x].b));
  return bitmap;
}

void ExpectPixel(const Bitmap& bitmap, int x, int y, Bgr expected) {
  const uint8_t* p = bitmap.pixel(x, y);
  EXPECT_EQ(p[0], expected.b) << "blue at " << x << "," << y;
  EXPECT_EQ(p[1], expected.g) << "green at " << x << "," << y;
  EXPECT_EQ(p[2], expected.r) << "red at " << x << "," << y;
}

// A picture one byte per pixel deep, given row by row, written into all three channels.
Bitmap Grey(int width, int height, const std::vector<int>& levels) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = levels[static_cast<size_t>(y * width + x)];
      bitmap.setColour(x, y, RgbColour(v, v, v));
    }
  return bitmap;
}

TEST(BilinearStretch, SameSizeSamplesAtXTimesWMinusOneOverW) {
  // 3 x 1 (9 bytes per row, so the row is padded): sx = 2*32768 div 3 = 21845.
  // X = 1: x0 = 0, fx = 21845, wa = 10923, wb = 21845.
  // X = 2: px = 43690, x0 = 1, fx = 10922, wa = 21846, wb = 10922.
  const Bitmap source = Row({{0, 255, 100}, {255, 0, 200}, {0, 255, 50}});
  Bitmap destination(3, 1);
  BilinearStretch(source, destination);
  ExpectPixel(destination, 0, 0, {0, 255, 100});
  // blue 255*21845 div 32768 = 169, green 255*10923 div 32768 = 85,
  // red (100*10923 + 200*21845) div 32768 = 5461300 div 32768 = 166.
  ExpectPixel(destination, 1, 0, {169, 85, 166});
  // blue 255*21846 div 32768 = 170, green 255*10922 div 32768 = 84,
  // red (200*21846 + 50*10922) div 32768 = 4915300 div 32768 = 150.
  ExpectPixel(destination, 2, 0, {170, 84, 150});
}

TEST(BilinearStretch, FourByTwoHandWorked) {
  // sx = 3*32768 div 4 = 24576 (fx 0, 24576, 16384, 8192 on x0 0, 0, 1, 2);
  // sy = 32768 div 2 = 16384 (row 1: y0 = 0, fy = 16384).
  const Bitmap source = Grey(4, 2, {0, 64, 128, 192, 255, 255, 255, 255});
  Bitmap destination(4, 2);
  BilinearStretch(source, destination);
  // Row 0 (fy = 0): 0; 64*24576 div 32768 = 48; (64 + 128)/2 = 96;
  // (128*24576 + 192*8192) div 32768 = 144.
  // Row 1: X = 0: wa = wc = 16384 -> 255/2 = 127;
  // X = 1: wa = 4096, wb = 12288, wc = 4096, wd = 12288 -> 4964352 div 32768 = 151;
  // X = 2: all weights 8192 -> 702/4 = 175; X = 3: wa = wc = 12288, wb = wd = 4096 -> 199.
  const int expected[2][4] = {{0, 48, 96, 144}, {127, 151, 175, 199}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const int v = expected[y][x];
      ExpectPixel(destination, x, y, {v, v, v});
    }
}

TEST(BilinearStretch, OnePixelWideOrHighSources) {
  // 1 x 3 -> 4 x 3: sx = 0 and b = a, so every column equals the source column;
  // sy = 2*32768 div 3 = 21845, row 1 = 255*21845 div 32768 = 169, row 2 = 255*21846 div
  // 32768 = 170 (from 255 and 0).
  Bitmap destination(4, 3);
  BilinearStretch(Grey(1, 3, {0, 255, 0}), destination);
  for (int x = 0; x < 4; ++x) {
    ExpectPixel(destination, x, 0, {0, 0, 0});
    ExpectPixel(destination, x, 1, {169, 169, 169});
    ExpectPixel(destination, x, 2, {170, 170, 170});
  }
  // 1 x 1 fills the destination; a one-row source keeps its lower row = upper row.
  Bitmap flat(3, 2);
  BilinearStretch(Grey(1, 1, {77}), flat);
  EXPECT_EQ(flat, Bitmap::Filled(3, 2, RgbColour(77, 77, 77)));
}

TEST(BilinearStretch, ShrinkingSkipsColumnsAndEmptyPicturesAreLeftAlone) {
  // 5 x 1 -> 2 x 1: sx = 4*32768 div 2 = 65536, column 1 lands exactly on source column 2.
  Bitmap destination(2, 1);
  BilinearStretch(Grey(5, 1, {10, 20, 30, 40, 50}), destination);
  ExpectPixel(destination, 0, 0, {10, 10, 10});
  ExpectPixel(destination, 1, 0, {30, 30, 30});

  Bitmap nothing(0, 0);
  BilinearStretch(Grey(2, 2, {1, 2, 3, 4}), nothing);
  EXPECT_TRUE(nothing.empty());
  Bitmap untouched = Bitmap::Filled(2, 2, RgbColour(9, 9, 9));
  BilinearStretch(Bitmap(), untouched);
  EXPECT_EQ(untouched, Bitmap::Filled(2, 2, RgbColour(9, 9, 9)));
}

TEST(BilinearStretch, AlphaIsInterpolatedBetween32BitPicturesAndOpaqueFrom24Bit) {
  Bitmap source(2, 1, PixelFormat::Bgra32);
  source.pixel(0, 0)[3] = 0;
  source.pixel(1, 0)[3] = 200;
  // Same size: sx = 16384, column 1 is half way: alpha 100.
  Bitmap destination(2, 1, PixelFormat::Bgra32);
  BilinearStretch(source, destination);
  EXPECT_EQ(destination.pixel(0, 0)[3], 0);
  EXPECT_EQ(destination.pixel(1, 0)[3], 100);

  Bitmap opaque(2, 1, PixelFormat::Bgra32);
  BilinearStretch(Grey(2, 1, {0, 100}), opaque);
  EXPECT_EQ(opaque.pixel(1, 0)[3], 255);
  EXPECT_EQ(opaque.pixel(1, 0)[0], 50);
}

// BilinearStretch written out pixel by pixel, exactly as its formulas read.
Bitmap StretchByTheFormulas(const Bitmap& S, int W, int H) {
  Bitmap D(W, H);
  const int w = S.width(), h = S.height();
  const int sx = ((w - 1) * 32768) / W, sy = ((h - 1) * 32768) / H;
  for (int Y = 0; Y < H; ++Y) {
    const int py = Y * sy, y0 = py / 32768, fy = py % 32768;
    const int y1 = y0 == h - 1 ? y0 : y0 + 1;
    for (int X = 0; X < W; ++X) {
      const int px = X * sx, x0 = px / 32768, fx = px % 32768;
      const int x1 = w == 1 ? x0 : x0 + 1;
      const int wb = fx * (32768 - fy) / 32768, wa = (32768 - fy) - wb;
      const int wd = fx * fy / 32768, wc = fy - wd;
      for (int k = 0; k < 3; ++k) {
        const int a = S.pixel(x0, y0)[k], b = S.pixel(x1, y0)[k];
        const int c = S.pixel(x0, y1)[k], d = S.pixel(x1, y1)[k];
        D.pixel(X, Y)[k] = static_cast<uint8_t>((a * wa + b * wb + c * wc + d * wd) / 32768);
      }
    }
  }
  return D;
}

TEST(BilinearStretch, AgreesWithTheFormulasOnANoisyPicture) {
  // The weight truncations only show on a few pixels each, so compare every pixel of a
  // noisy picture (odd sizes, padded rows) stretched up, down and across.
  Bitmap source(31, 17);
  uint32_t seed = 1;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 31; ++x)
      for (int k = 0; k < 3; ++k) {
        seed = seed * 134775813u + 1u;
        source.pixel(x, y)[k] = static_cast<uint8_t>(seed >> 24);
      }
  for (const auto& [W, H] :
       {std::pair{97, 53}, std::pair{7, 5}, std::pair{64, 3}, std::pair{1, 9}}) {
    Bitmap destination(W, H);
    BilinearStretch(source, destination);
    EXPECT_EQ(destination, StretchByTheFormulas(source, W, H)) << W << "x" << H;
  }
}

TEST(BilinearResample, HandWorkedWeightsAndTiesToEven) {
  // 3 x 1 -> 5 x 1: fx = 5/2, u = 0, 0.4, 0.8, 1.2, 1.6.
  Bitmap source = Grey(3, 1, {0, 100, 200});
  Bitmap destination(5, 1);
  BilinearResample(source, destination);
  const int expected[5] = {0, 40, 80, 120, 160};
  for (int x = 0; x < 5; ++x)
    ExpectPixel(destination, x, 0, {expected[x], expected[x], expected[x]});

  // 2 x 1 onto 2 x 1: fx = 2, column 1 is half way; 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
  Bitmap ties = Row({{0, 0, 2}, {1, 3, 3}});
  Bitmap half(2, 1);
  BilinearResample(ties, half);
  ExpectPixel(half, 1, 0, {0, 2, 2});
}

TEST(BilinearResample, OnePixelWideSourceSamplesColumnZeroAndSourceBecomes24Bit) {
  // w = 1 would divide by zero in fx = W / (w - 1): every column samples column 0.
  // Rows: fy = 3/1, v = 0, 1/3, 2/3 between 0 and 90 -> 0, 30, 60.
  Bitmap source = Grey(1, 2, {0, 90});
  source.setFormat(PixelFormat::Bgra32);
  Bitmap destination(3, 3);
  BilinearResample(source, destination);
  EXPECT_EQ(source.format(), PixelFormat::Bgr24);
  for (int x = 0; x < 3; ++x) {
    ExpectPixel(destination, x, 0, {0, 0, 0});
    ExpectPixel(destination, x, 1, {30, 30, 30});
    ExpectPixel(destination, x, 2, {60, 60, 60});
  }
  // 1 x 1 fills everything.
  Bitmap dot = Grey(1, 1, {5});
  Bitmap filled(2, 3);
  BilinearResample(dot, filled);
  EXPECT_EQ(filled, Bitmap::Filled(2, 3, RgbColour(5, 5, 5)));
}

TEST(ResizeNearest32, FloorOfXTimesWOverW) {
  // 3 x 2 -> 5 x 3: columns Floor(X*3/5) = 0 0 1 1 2, rows Floor(Y*2/3) = 0 0 1.
  Bitmap source(3, 2, PixelFormat::Bgra32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = source.pixel(x, y);
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 9;
      p[3] = static_cast<uint8_t>(10 * x + y);
    }
  Bitmap destination(5, 3);
  ResizeNearest32(source, destination);
  ASSERT_EQ(destination.format(), PixelFormat::Bgra32);
  const int column[5] = {0, 0, 1, 1, 2}, row[3] = {0, 0, 1};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const uint8_t* p = destination.pixel(x, y);
      EXPECT_EQ(p[0], column[x]);
      EXPECT_EQ(p[1], row[y]);
      EXPECT_EQ(p[3], 10 * column[x] + row[y]);
    }
}

TEST(ResizeNearest32, ShrinksAndMakesA24BitSourceOpaque32Bit) {
  // 4 x 4 -> 2 x 2 takes columns and rows 0 and 2.
  Bitmap source = Grey(4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  Bitmap destination(2, 2);
  ResizeNearest32(source, destination);
  EXPECT_EQ(source.format(), PixelFormat::Bgra32);
  const int expected[2][2] = {{0, 2}, {8, 10}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(destination.pixel(x, y)[0], expected[y][x]);
      EXPECT_EQ(destination.pixel(x, y)[3], 255);
    }
}

}  // namespace
}  // namespace velloria
