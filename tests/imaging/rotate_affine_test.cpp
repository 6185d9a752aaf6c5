#include "imaging/rotate_affine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "imaging/rotate.h"
#include "imaging/test_pictures.h"

namespace velloria {
namespace {

using test_pictures::Numbered;

TEST(RotateBitmapFast, ZeroAndQuarterTurnsAreExact) {
  // Angle 0: P0 = (0, 0), P1 = (W, 0), P2 = (0, H), the picture itself.
  Bitmap picture = Numbered(5, 3);
  RotateBitmapFast(picture, 0, true, kBlack);
  EXPECT_EQ(picture, Numbered(5, 3));

  // 90 on 3 x 2, enlarged: c ~ 0, s = 1 -> 2 x 3; x0 = 2, y0 = 0; P0 = (2, 0),
  // P1 = (2, 3), P2 = (0, 0): source top-left to the top-right, clockwise like Rotate90.
  for (int angle : {90, -90}) {
    Bitmap fast = Numbered(3, 2);
    RotateBitmapFast(fast, angle, true, kBlack);
    Bitmap quarter = Numbered(3, 2);
    Rotate90(quarter, angle);
    EXPECT_EQ(fast, quarter) << angle;
  }
}

TEST(RotateBitmapFast, KeepsTheSizeWithoutEnlargingAndFillsCornersWithTheBackground) {
  // 90 on 4 x 2 without enlarging: x0 = (4 + 2)/2 = 3, y0 = (2 - 4)/2 = -1; P0 = (3, -1),
  // P1 = (3, 3), P2 = (1, -1). Pixel (x, y) takes source (y + 1, 2 - x) for x = 1, 2 and
  // y = 0, 1; columns 0 and 3 are background.
  Bitmap picture = Numbered(4, 2);
  const ColourValue grey = RgbColour(10, 20, 30);
  RotateBitmapFast(picture, 90, false, grey);
  ASSERT_EQ(picture.width(), 4);
  ASSERT_EQ(picture.height(), 2);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(picture.colourAt(0, y), grey);
    EXPECT_EQ(picture.colourAt(3, y), grey);
    for (int x = 1; x <= 2; ++x) EXPECT_EQ(picture.colourAt(x, y), RgbColour(y + 1, 2 - x, 77));
  }

  // 45 on a 32-bit 10 x 10, enlarged to Round(7.07 + 7.07) = 14: transparent corners in
  // the background colour, the whole pixel (alpha too) copied inside.
  Bitmap brush = Numbered(10, 10, PixelFormat::Bgra32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) brush.pixel(x, y)[3] = 200;
  RotateBitmapFast(brush, 45, true, grey);
  ASSERT_EQ(brush.width(), 14);
  ASSERT_EQ(brush.format(), PixelFormat::Bgra32);
  const uint8_t* corner = brush.pixel(0, 0);
  EXPECT_EQ(corner[0], 30);
  EXPECT_EQ(corner[2], 10);
  EXPECT_EQ(corner[3], 0);
  EXPECT_EQ(brush.pixel(7, 7)[3], 200);
}

TEST(RotateBitmapFixedPoint, TurnsTheOtherWayAndNormalisesTheAngle) {
  // cf = 0, sf = -65536 for 90: the counter-clockwise quarter turn, exact on odd sizes.
  for (const auto& [w, h] : {std::pair{3, 2}, std::pair{5, 3}}) {
    for (double angle : {90.0, -90.0, 450.0}) {
      Bitmap source = Numbered(w, h);
      Bitmap turned;
      RotateBitmapFixedPoint(source, turned, angle, kWhite);
      EXPECT_EQ(source.format(), PixelFormat::Bgra32);
      Bitmap quarter = Numbered(w, h, PixelFormat::Bgra32);
      Rotate90(quarter, angle == -90.0 ? 90 : -90);
      EXPECT_EQ(turned, quarter) << w << "x" << h << " by " << angle;
    }
  }
  // 45 on 200 x 200: cf = sf = Round(0.70711*65536) = 46341, 200*46341 + 32768 shr 16 = 141.
  Bitmap source = Numbered(200, 200);
  Bitmap turned;
  RotateBitmapFixedPoint(source, turned, 45, kWhite);
  EXPECT_EQ(turned.width(), 282);
  EXPECT_EQ(turned.height(), 282);
  EXPECT_EQ(turned.pixel(0, 0)[3], 0);
}

TEST(ParallelogramBlitWorks, FastAndFixedPointRotationsAgree) {
  for (uint32_t seed : {0u, 1u, 12345u, 0xDEADBEEFu}) {
    RandomGenerator random(seed);
    EXPECT_TRUE(ParallelogramBlitWorks(random)) << seed;
    EXPECT_NE(random.seed(), seed);  // the sample points were drawn
  }
}

// The two results of the self-test itself, made the way ParallelogramBlitWorks makes them.
std::pair<Bitmap, Bitmap> SelfTestPictures() {
  Bitmap a = Bitmap::Filled(200, 200, kWhite, PixelFormat::Bgra32);
  for (int y = 50; y < 150; ++y)
    for (int x = 10; x < 190; ++x) a.setColour(x, y, RgbColour(255, 0, 0));
  Bitmap b;
  RotateBitmapFixedPoint(a, b, 45, kWhite);
  RotateBitmapFast(a, -45, true, kWhite);
  return {std::move(b), std::move(a)};
}

// `picture` widened by `extra` white columns on the right.
Bitmap Widened(const Bitmap& picture, int extra) {
  Bitmap wide = Bitmap::Filled(picture.width() + extra, picture.height(), kWhite, picture.format());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) std::copy_n(picture.pixel(x, y), 4, wide.pixel(x, y));
  return wide;
}

TEST(ParallelogramBlitWorks, FailsWhenTheFastRotationGivesAPictureOfAnotherSize) {
  const auto [reference, fast] = SelfTestPictures();
  ASSERT_LT(std::abs(reference.width() - fast.width()), 6);
  RandomGenerator random(0);
  EXPECT_TRUE(RotationResultsAgree(reference, fast, random));

  // Six columns more than the reference: fails at once, without drawing sample points.
  const Bitmap wide = Widened(reference, 6);
  random.setSeed(0);
  EXPECT_FALSE(RotationResultsAgree(reference, Widened(reference, 6), random));
  EXPECT_EQ(random.seed(), 0u);
  random.setSeed(0);
  EXPECT_FALSE(RotationResultsAgree(wide, reference, random));
  // Five more columns of the same content still pass.
  random.setSeed(0);
  EXPECT_TRUE(RotationResultsAgree(reference, Widened(reference, 5), random));
}

TEST(ParallelogramBlitWorks, FewerThanSixDifferingSamplesPass) {
  const Bitmap reference = Bitmap::Filled(50, 40, kWhite, PixelFormat::Bgra32);
  // The points the comparison will draw: x from Random(49), then y from Random(39).
  RandomGenerator peek(7);
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < 100; ++i) {
    const int x = peek.Random(49);
    points.emplace_back(x, peek.Random(39));
  }
  for (const int wanted : {5, 6}) {
    // Spoil the blue byte at distinct points until exactly `wanted` samples land on them.
    Bitmap fast = reference;
    std::set<std::pair<int, int>> spoiled;
    int hits = 0;
    for (const auto& p : points) {
      if (spoiled.count(p)) continue;
      int occurrences = 0;
      for (const auto& q : points) occurrences += q == p;
      if (hits + occurrences > wanted) continue;
      spoiled.insert(p);
      hits += occurrences;
      fast.pixel(p.first, p.second)[0] = 0;
      if (hits == wanted) break;
    }
    ASSERT_EQ(hits, wanted);
    RandomGenerator random(7);
    EXPECT_EQ(RotationResultsAgree(reference, fast, random), wanted < 6) << wanted;
    // Green and red do not count.
    Bitmap otherBytes = reference;
    for (const auto& p : points) otherBytes.pixel(p.first, p.second)[1] = 0;
    random.setSeed(7);
    EXPECT_TRUE(RotationResultsAgree(reference, otherBytes, random));
  }
}

TEST(Rotations, AwkwardSizesGiveOnlySourceOrBackgroundPixels) {
  // Every pixel of a turned Numbered picture is a source pixel (blue 77, red and green
  // inside the source) or the background (white); under the sanitizers this also checks
  // that no rotation reads outside the source.
  const auto check = [](const Bitmap& turned, int w, int h) {
    for (int y = 0; y < turned.height(); ++y)
      for (int x = 0; x < turned.width(); ++x) {
        const ColourValue c = turned.colourAt(x, y);
        if (c == kWhite) continue;
        ASSERT_EQ(BlueOf(c), 77);
        ASSERT_LT(RedOf(c), w);
        ASSERT_LT(GreenOf(c), h);
      }
  };
  RunContext ctx;
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{1, 5}, std::pair{5, 1}, std::pair{2, 3}}) {
    for (double angle : {0.0, 30.0, -30.0, 45.0, 90.0, 137.0, 180.0, -270.0}) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " by " << angle);
      Bitmap turned;
      ASSERT_TRUE(RotateBitmap24(Numbered(w, h), turned, angle, ctx));
      check(turned, w, h);
      Bitmap fast = Numbered(w, h);
      RotateBitmapFast(fast, angle, true, kWhite);
      check(fast, w, h);
      Bitmap source = Numbered(w, h);
      RotateBitmapFixedPoint(source, turned, angle, kWhite);
      check(turned, w, h);
    }
  }
}

}  // namespace
}  // namespace velloria
