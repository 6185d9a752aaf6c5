// ComputeHistograms, CumulativeSum and EqualizeHistogram.

#include <gtest/gtest.h>

#include "filter_reference.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

// Counting has a side effect: the Bgra32 picture becomes Bgr24. The red bins must add up to the
// three pixels.
TEST(ComputeHistograms, CountsEachChannelAndMakesThePicture24Bit) {
  Bitmap b(3, 1, PixelFormat::Bgra32);
  b.setColour(0, 0, RgbColour(1, 2, 3));
  b.setColour(1, 0, RgbColour(1, 5, 3));
  b.setColour(2, 0, RgbColour(255, 5, 0));
  const ChannelHistograms h = ComputeHistograms(b);
  EXPECT_EQ(b.format(), PixelFormat::Bgr24);
  EXPECT_EQ(h.red[1], 2);
  EXPECT_EQ(h.red[255], 1);
  EXPECT_EQ(h.green[2], 1);
  EXPECT_EQ(h.green[5], 2);
  EXPECT_EQ(h.blue[3], 2);
  EXPECT_EQ(h.blue[0], 1);
  int64_t total = 0;
  for (int64_t n : h.red) total += n;
  EXPECT_EQ(total, 3);
}

// Near 1e8, floats are 8 apart, so adding 1.0 at each step rounds back to 1e8 every time. Summing
// exactly and rounding once would give 100000255, which rounds to 100000256, so this case tells
// the two apart.
TEST(CumulativeSum, RoundsToSinglePrecisionAtEachStep) {
  LevelWeights in{};
  in[0] = 1e8f;  // single-precision steps are 8 apart here: adding 1 changes nothing
  for (int i = 1; i < 256; ++i) in[i] = 1.0f;
  const LevelWeights out = CumulativeSum(in);
  EXPECT_EQ(out[0], 1e8f);
  EXPECT_EQ(out[255], 1e8f);

  // Level 2 has zero weight, so the running sum carries across it unchanged and then holds from
  // level 3 through level 255.
  LevelWeights small{};
  small[0] = 1.5f;
  small[1] = 2.0f;
  small[3] = 0.25f;
  const LevelWeights running = CumulativeSum(small);
  EXPECT_EQ(running[1], 3.5f);
  EXPECT_EQ(running[2], 3.5f);
  EXPECT_EQ(running[3], 3.75f);
  EXPECT_EQ(running[255], 3.75f);
}

// Blue has four levels with one pixel each, giving 255/4 times 1, 2, 3, 4, truncated: 63, 127,
// 191, 255. Green has a single level, so it goes to 255.
TEST(EqualizeHistogram, HandWorkedLevels) {
  // Red 0, 0, 100, 200; green flat 50; blue 10, 20, 30, 40.
  struct Case {
    float exponent;
    int red0, red100;  // red 200 is the brightest level: 255
  };
  const Case cases[] = {
      {1.0f, 127, 191},  // weights 2, 1, 1: 255/4 * 2 = 127.5, * 3 = 191.25
      {0.5f, 105, 180},  // weights 1.4142135, 1, 1: 105.6, 180.3
      {0.0f, 85, 170},   // every occupied level weighs 1
  };
  for (const Case& c : cases) {
    Bitmap b(4, 1);
    const int red[] = {0, 0, 100, 200}, blue[] = {10, 20, 30, 40};
    for (int x = 0; x < 4; ++x) b.setColour(x, 0, RgbColour(red[x], 50, blue[x]));
    EqualizeHistogram(b, c.exponent);
    const int expectedRed[] = {c.red0, c.red0, c.red100, 255};
    const int expectedBlue[] = {63, 127, 191, 255};  // four single counts
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(b.colourAt(x, 0), RgbColour(expectedRed[x], 255, expectedBlue[x]))
          << c.exponent << " " << x;
  }
}

// Every channel holds one level, so each must reach exactly 255 whatever the size and exponent.
// These cases make the float total land just short of 255 when scaled back.
TEST(EqualizeHistogram, SingleLevelMapsTo255InEveryChannel) {
  // 2 x 2 at exponent 0.3: total = 4^0.3 in single precision, for which 255 / total * total
  // in double precision is just below 255.
  struct Case {
    int width, height;
    float exponent;
  };
  const Case cases[] = {{2, 2, 0.3f}, {1, 1, 0.2f}, {3, 5, 0.23f}, {8, 1, 1.0f}, {7, 1, 0.2f}};
  for (const Case& c : cases) {
    Bitmap b = Bitmap::Filled(c.width, c.height, RgbColour(0, 77, 254));
    EqualizeHistogram(b, c.exponent);
    EXPECT_EQ(b, Bitmap::Filled(c.width, c.height, kWhite)) << c.width << "x" << c.height;
  }
}

// With levels = 9, values repeat across the picture. The brightest original level must map to 255.
// Order is checked only between horizontal neighbours where the left pixel is strictly darker.
TEST(EqualizeHistogram, BrightestOccupiedLevelIs255AndOrderIsKept) {
  const Bitmap original = testing::RandomPicture(37, 23, 12, 9);
  Bitmap b = original;
  EqualizeHistogram(b, 0.2f);
  for (int c = 0; c < 3; ++c) {
    int brightest = 0;
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x)
        brightest = std::max(brightest, testing::Channel(original, x, y, c));
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        const int before = testing::Channel(original, x, y, c);
        if (before == brightest) {
          EXPECT_EQ(testing::Channel(b, x, y, c), 255);
        }
        // A darker level never maps above a brighter one.
        const int after = testing::Channel(b, x, y, c);
        if (x > 0 && testing::Channel(original, x - 1, y, c) < before) {
          EXPECT_LE(testing::Channel(b, x - 1, y, c), after);
        }
      }
  }
}

// A default-constructed Bitmap is empty and must stay empty.
TEST(EqualizeHistogram, EmptyPictureOrVanishingWeightsLeaveThePictureAlone) {
  Bitmap empty;
  EqualizeHistogram(empty, 0.2f);
  EXPECT_TRUE(empty.empty());
  // 4^-100 is 0 and 4^100 infinite in single precision: no usable total.
  for (float exponent : {-100.0f, 100.0f}) {
    const Bitmap flat = Bitmap::Filled(2, 2, RgbColour(10, 20, 30));
    Bitmap b = flat;
    EqualizeHistogram(b, exponent);
    EXPECT_EQ(b, flat) << exponent;
  }
}

}  // namespace
}  // namespace velloria
