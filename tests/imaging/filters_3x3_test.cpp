// BlurImage, SoftenImage and Sharpen.

#include <gtest/gtest.h>

#include "filter_reference.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

using testing::RedLevels;

// Red levels of the 4 x 4 fixture; green and blue are flat (77 and 200).
Bitmap Fixture4x4() {
  // Only red varies, so each window sum differs in red alone. The flat green 77 and blue 200 must
  // come through every filter unchanged.
  return RedLevels(4, 4,
                   {0, 90, 30, 200,    //
                    60, 255, 10, 40,   //
                    20, 100, 180, 70,  //
                    250, 5, 130, 15},
                   77, 200);
}

Bitmap ExpectedRed(std::initializer_list<int> red) { return RedLevels(4, 4, red, 77, 200); }

// Each case runs its filter in place on a fresh copy of the fixture and compares the whole
// picture.
struct HandCase {
  const char* name;
  void (*filter)(Bitmap&);
  Bitmap expected;
};

TEST(Filters3x3, HandWorkedFourByFour) {
  // Worked example for blur at (1,1): 0+90+30+60+255+10+20+100+180 = 745, and 745 div 9 = 82.
  // Soften at (1,1) then gives (82+255) div 2 = 168. Blur and sharpen keep the border pixels.
  const HandCase cases[] = {
      // Interior window sums: (1,1) 745, (2,1) 975, (1,2) 1010, (2,2) 805.
      {"blur", BlurImage,
       ExpectedRed({0, 90, 30, 200,   //
                    60, 82, 108, 40,  //
                    20, 112, 89, 70,  //
                    250, 5, 130, 15})},
      // Interior ((sum div 9) + v) div 2; 3-tap means on the edges; corners kept.
      {"soften", SoftenImage,
       ExpectedRed({0, 40, 106, 200,    //
                    26, 168, 59, 103,   //
                    110, 106, 134, 41,  //
                    250, 128, 50, 15})},
      // 255: s = 1214 -> 303, capped; 10: s = 50 - 120 < 0 -> 0; 100: 387 div 4; 180: 822 div 4.
      {"sharpen", Sharpen,
       ExpectedRed({0, 90, 30, 200,   //
                    60, 255, 0, 40,   //
                    20, 96, 205, 70,  //
                    250, 5, 130, 15})},
  };
  for (const HandCase& c : cases) {
    Bitmap b = Fixture4x4();
    c.filter(b);
    EXPECT_EQ(b, c.expected) << c.name;
  }
}

// On a flat level v, blur gives 9v div 9 = v. Soften gives (v+v) div 2 = v. Sharpen gives (5v - v)
// div 4 = v; at 255 that is 1020 div 4 = 255, so the cap is never reached.
TEST(Filters3x3, UniformPictureIsUnchanged) {
  for (auto filter : {BlurImage, SoftenImage, Sharpen}) {
    const Bitmap flat = Bitmap::Filled(7, 5, RgbColour(13, 128, 255));
    Bitmap b = flat;
    filter(b);
    EXPECT_EQ(b, flat);
  }
}

// With a side shorter than 3 there is no interior pixel, and soften has no full edge run, so
// nothing may change.
TEST(Filters3x3, PicturesSmallerThanTheWindowAreUntouched) {
  for (auto filter : {BlurImage, SoftenImage, Sharpen})
    for (const testing::PictureSize s : {testing::PictureSize{1, 6}, {6, 1}, {2, 9}, {9, 2}}) {
      const Bitmap original = testing::RandomPicture(s.width, s.height, 7);
      Bitmap b = original;
      filter(b);
      EXPECT_EQ(b, original) << s.width << "x" << s.height;
    }
}

// The seed advances for every filter and size, so each comparison uses a different picture. The
// awkward sizes include widths whose rows are padded.
TEST(Filters3x3, MatchDirectWindowSumsOnRandomPictures) {
  struct Filter {
    const char* name;
    void (*fast)(Bitmap&);
    Bitmap (*reference)(const Bitmap&);
  };
  const Filter filters[] = {{"blur", BlurImage, testing::BlurReference},
                            {"soften", SoftenImage, testing::SoftenReference},
                            {"sharpen", Sharpen, testing::SharpenReference}};
  uint32_t seed = 1;
  for (const Filter& f : filters)
    for (const testing::PictureSize s : testing::kAwkwardSizes) {
      const Bitmap original = testing::RandomPicture(s.width, s.height, ++seed);
      Bitmap b = original;
      f.fast(b);
      EXPECT_EQ(b, f.reference(original)) << f.name << " " << s.width << "x" << s.height;
    }
}

// The filters run one after another on a 32-bit copy, and together they must change nothing.
TEST(Filters3x3, ThirtyTwoBitPicturesAreLeftAlone) {
  Bitmap b = testing::RandomPicture(6, 6, 3);
  b.setFormat(PixelFormat::Bgra32);
  const Bitmap original = b;
  for (auto filter : {BlurImage, SoftenImage, Sharpen}) filter(b);
  EXPECT_EQ(b, original);
}

}  // namespace
}  // namespace velloria
