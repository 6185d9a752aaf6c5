// LocalContrast: 5x5 local contrast, to a second picture or in place.

#include <gtest/gtest.h>

#include "filter_reference.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

// Only (2, 2) of a 5 x 5 picture has a whole 5 x 5 window, so it is the one pixel the test can
// work out by hand. The cases fit red 200 + (200 - 100) * 16 div divisor and blue 50 + (50 - 100)
// * 16 div divisor.
TEST(LocalContrast, HandWorkedCentrePixel) {
  // 5 x 5 grey 100 with the centre (200, 100, 50): neighbour means 100,
  // c = |350 - 300| div 3 = 16.
  struct Case {
    int strength;
    ColourValue centre;
  };
  // The divisor is 256 - strength in both cases (256 at 0, 56 at 200), and division cuts toward
  // zero, so -3.125 becomes -3.
  const Case cases[] = {
      // divisor 256: red 200 + 1600 div 256 = 206; blue 50 + (-800) div 256 = 47 (toward zero)
      {0, RgbColour(206, 100, 47)},
      // divisor 56: red 200 + 28 = 228; blue 50 - 14 = 36
      {200, RgbColour(228, 100, 36)},
  };
  for (const Case& c : cases) {
    Bitmap input = Bitmap::Filled(5, 5, RgbColour(100, 100, 100));
    input.setColour(2, 2, RgbColour(200, 100, 50));
    // The output starts black so that any write outside the centre would show as a difference from
    // `expected`.
    Bitmap output = Bitmap::Filled(5, 5, kBlack);
    LocalContrast(input, output, c.strength);
    Bitmap expected = Bitmap::Filled(5, 5, kBlack);  // the two-pixel border is not written
    expected.setColour(2, 2, c.centre);
    EXPECT_EQ(output, expected) << c.strength;
  }
}

TEST(LocalContrast, InPlaceLaterWindowsSeeWrittenValues) {
  // 6 x 5 grey 100, (2, 2) = (150, 100, 100), strength 250 (divisor 6).
  // (2,2): c = 50 div 3 = 16, red 150 + 50*16 div 6 -> 255.
  // (3,2) in place sees red 255 at (2,2): mR = 2555 div 24 = 106, c = 6 div 3 = 2,
  // red 100 + (-6*2) div 6 = 98. From the unchanged input it sees 150: mR = 102, c = 0.
  Bitmap picture = Bitmap::Filled(6, 5, RgbColour(100, 100, 100));
  picture.setColour(2, 2, RgbColour(150, 100, 100));

  // `separate` starts as a copy of the input, so its unwritten border already matches the picture.
  Bitmap separate = picture;
  LocalContrast(picture, separate, 250);
  EXPECT_EQ(separate.colourAt(2, 2), RgbColour(255, 100, 100));
  // From the unchanged input, (3, 2) has c = 0, so it keeps its grey.
  EXPECT_EQ(separate.colourAt(3, 2), RgbColour(100, 100, 100));

  LocalContrast(picture, picture, 250);
  EXPECT_EQ(picture.colourAt(2, 2), RgbColour(255, 100, 100));
  // In place, (3, 2) reads the 255 already written at (2, 2), which turns its 100 into 98.
  EXPECT_EQ(picture.colourAt(3, 2), RgbColour(98, 100, 100));
}

// Each window of a flat picture has a mean equal to its centre, so even strength 255 (divisor 1)
// adds nothing.
TEST(LocalContrast, UniformPictureIsUnchanged) {
  const Bitmap flat = Bitmap::Filled(9, 7, RgbColour(30, 140, 250));
  Bitmap b = flat;
  LocalContrast(b, b, 255);
  EXPECT_EQ(b, flat);
}

// -300 lies below the range of the hand-worked cases. The reference runs in the same mode as the
// filter: in place on its own copy, or from `original` into a copy of the same output.
TEST(LocalContrast, MatchesDirectWindowSumsInPlaceAndToASecondPicture) {
  uint32_t seed = 40;
  for (int strength : {0, 20, 255, -300})
    for (const testing::PictureSize s : testing::kAwkwardSizes) {
      const Bitmap original = testing::RandomPicture(s.width, s.height, ++seed);

      Bitmap inPlace = original, expectedInPlace = original;
      LocalContrast(inPlace, inPlace, strength);
      testing::LocalContrastReference(expectedInPlace, expectedInPlace, strength);
      EXPECT_EQ(inPlace, expectedInPlace)
          << "in place " << strength << " " << s.width << "x" << s.height;

      // The output starts as other random bytes, not the input, so the border the filter leaves
      // alone is compared too.
      Bitmap output = testing::RandomPicture(s.width, s.height, seed + 1000);
      Bitmap expected = output;
      LocalContrast(original, output, strength);
      testing::LocalContrastReference(original, expected, strength);
      EXPECT_EQ(output, expected) << strength << " " << s.width << "x" << s.height;
    }
}

// With different sizes, the output is left as it was.
TEST(LocalContrast, DifferentSizesOrTooSmallDoNothing) {
  const Bitmap input = testing::RandomPicture(8, 8, 1);
  Bitmap other = Bitmap::Filled(8, 9, kBlack);
  LocalContrast(input, other, 20);
  EXPECT_EQ(other, Bitmap::Filled(8, 9, kBlack));
  // A side shorter than 5 leaves no pixel with a whole window, so nothing is written.
  for (const testing::PictureSize s : {testing::PictureSize{4, 9}, {9, 4}}) {
    const Bitmap original = testing::RandomPicture(s.width, s.height, 2);
    Bitmap b = original;
    LocalContrast(b, b, 200);
    EXPECT_EQ(b, original);
  }
}

// Strengths 256 and 900 give the same bytes as 255, so any strength above 255 is treated as 255.
TEST(LocalContrast, StrengthAboveTheRangeCountsAs255) {
  const Bitmap original = testing::RandomPicture(11, 10, 6);
  Bitmap at255 = original, at256 = original, at900 = original;
  LocalContrast(at255, at255, 255);
  LocalContrast(at256, at256, 256);
  LocalContrast(at900, at900, 900);
  EXPECT_EQ(at256, at255);
  EXPECT_EQ(at900, at255);
}

}  // namespace
}  // namespace velloria
