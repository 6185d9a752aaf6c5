// Smooth text: enlarging by pixel repetition, the 2 x 2 averaging back, and the text drawn
// through both against the blend levels they allow.
#include "captions/anti_alias_text.h"

#include <gtest/gtest.h>

#include "caption_test_support.h"

namespace velloria {
namespace {

void SetBgr(Bitmap& picture, int x, int y, int b, int g, int r) {
  uint8_t* p = picture.pixel(x, y);
  p[0] = static_cast<uint8_t>(b);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(r);
}

TEST(AverageDownInto, EachPixelIsTheTruncatedMeanOfItsBlock) {
  Bitmap big(4, 2, PixelFormat::Bgra32);
  // Block 0: blue 10+11+12+13 = 46 -> 11, green 86 -> 21, red 30+31+32+34 = 127 -> 31.
  SetBgr(big, 0, 0, 10, 20, 30);
  SetBgr(big, 1, 0, 11, 21, 31);
  SetBgr(big, 0, 1, 12, 22, 32);
  SetBgr(big, 1, 1, 13, 23, 34);
  // Block 1: blue 1019 -> 254, green 3 -> 0, red 7 -> 1.
  SetBgr(big, 2, 0, 255, 0, 7);
  SetBgr(big, 3, 0, 254, 1, 0);
  SetBgr(big, 2, 1, 255, 2, 0);
  SetBgr(big, 3, 1, 255, 0, 0);
  for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
    Bitmap small = Bitmap::Filled(3, 1, RgbColour(3, 2, 1), format);
    if (format == PixelFormat::Bgra32) small.pixel(1, 0)[3] = 77;
    AverageDownInto(big, small, 1, 0);
    EXPECT_EQ(small.colourAt(0, 0), RgbColour(3, 2, 1));  // outside the written block
    EXPECT_EQ(small.colourAt(1, 0), RgbColour(31, 21, 11));
    EXPECT_EQ(small.colourAt(2, 0), RgbColour(1, 0, 254));
    if (format == PixelFormat::Bgra32) {
      EXPECT_EQ(small.pixel(1, 0)[3], 77);  // alpha is not averaged
    }
  }
}

TEST(EnlargeTwice, RepeatsEachPixelOfTheBlockIntoTwoByTwo) {
  Bitmap picture(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.setColour(x, y, RgbColour(x * 10, y * 10, 5));
  const Bitmap big = EnlargeTwice(picture, 1, 1, 2, 1);
  ASSERT_EQ(big.width(), 4);
  ASSERT_EQ(big.height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(big.colourAt(x, y), RgbColour((1 + x / 2) * 10, 10, 5)) << x << "," << y;
      EXPECT_EQ(big.pixel(x, y)[3], 255);
    }
  }
}

class WriteAntiAliasTest : public ::testing::Test {
 protected:
  void SetUp() override { test::EnsureGuiApplication(); }
  CaptionSettings font_;  // the default family (Arial, or what the platform substitutes for it)
};

// On a plain background every pixel becomes (k * ink + (4 - k) * background) >> 2 in each
// channel, k being how many of its four enlarged pixels the glyphs cover, the same k in
// all three channels; glyph edges give the in-between levels.
TEST_F(WriteAntiAliasTest, PixelsTakeTheFiveBlendLevelsOfTheirBlock) {
  const int back[3] = {200, 150, 100};  // red, green, blue
  const int ink[3] = {10, 60, 250};     // distinct from the background in every channel
  const ColourValue background = RgbColour(back[0], back[1], back[2]);
  Bitmap picture = Bitmap::Filled(160, 60, background);
  WriteAntiAlias(picture, 12, 8, QStringLiteral("Hag W"), font_, 24,
                 RgbColour(ink[0], ink[1], ink[2]));
  int levelCount[5] = {};
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const ColourValue c = picture.colourAt(x, y);
      const int got[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
      int level = -1;
      for (int k = 0; k <= 4; ++k) {
        if (got[2] == (k * ink[2] + (4 - k) * back[2]) >> 2) level = k;
      }
      ASSERT_GE(level, 0) << "pixel " << x << "," << y;
      for (int ch = 0; ch < 3; ++ch) {
        ASSERT_EQ(got[ch], (level * ink[ch] + (4 - level) * back[ch]) >> 2) << x << "," << y;
      }
      ++levelCount[level];
    }
  }
  EXPECT_GT(levelCount[4], 0);                                  // solid stems
  EXPECT_GT(levelCount[1] + levelCount[2] + levelCount[3], 0);  // smoothed edges
}

TEST_F(WriteAntiAliasTest, InkOfTheBackgroundColourLeavesThePictureAsItWas) {
  const Bitmap before = Bitmap::Filled(120, 40, RgbColour(90, 91, 92));
  Bitmap picture = before;
  WriteAntiAlias(picture, 5, 5, QStringLiteral("Velloria"), font_, 18, RgbColour(90, 91, 92));
  EXPECT_TRUE(picture == before);
}

// Text reaching over the picture's edges gives exactly the pixels the same text gives on a
// larger picture, cut to the smaller one.
TEST_F(WriteAntiAliasTest, ClippedTextMatchesTheSameTextOnALargerPicture) {
  const ColourValue background = RgbColour(240, 230, 220);
  Bitmap large = Bitmap::Filled(300, 90, background);
  WriteAntiAlias(large, 30, 20, QStringLiteral("Wgy Ag"), font_, 24, RgbColour(20, 40, 200));
  // The smaller picture is the larger one's block from (60, 40), 100 x 30.
  Bitmap part = Bitmap::Filled(100, 30, background);
  WriteAntiAlias(part, 30 - 60, 20 - 40, QStringLiteral("Wgy Ag"), font_, 24,
                 RgbColour(20, 40, 200));
  int inked = 0;
  for (int y = 0; y < part.height(); ++y) {
    for (int x = 0; x < part.width(); ++x) {
      ASSERT_EQ(part.colourAt(x, y), large.colourAt(60 + x, 40 + y)) << x << "," << y;
      inked += part.colourAt(x, y) != background;
    }
  }
  EXPECT_GT(inked, 0);  // the block does hold part of the text
}

TEST_F(WriteAntiAliasTest, TextEntirelyOutsideThePictureChangesNothing) {
  const Bitmap before = Bitmap::Filled(50, 20, kWhite);
  Bitmap picture = before;
  for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{
           {-5000, 0}, {0, -5000}, {50, 0}, {0, 20}, {2'000'000'000, 2'000'000'000}}) {
    WriteAntiAlias(picture, x, y, QStringLiteral("Velloria"), font_, 12, kBlack);
  }
  EXPECT_TRUE(picture == before);
}

}  // namespace
}  // namespace velloria
