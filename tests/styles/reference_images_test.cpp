// The reference check itself: equal pictures pass, a one-pixel change fails and leaves
// the three pictures to look at, a missing reference fails.
#include "reference_images.h"

#include <gtest/gtest-spi.h>

namespace velloria {
namespace {

TEST(ReferenceImages, EqualPassesChangeAndMissingFail) {
  // A 3 x 2 reference committed with the tests.
  Bitmap picture(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) picture.setColour(x, y, RgbColour(80 * x, 120 * y, 33));
  reference::ExpectMatchesReference(picture, "harness_3x2");
  if (reference::WritingReferences()) return;

  Bitmap changed = picture;
  changed.setColour(2, 1, RgbColour(0, 0, 0));
  EXPECT_NONFATAL_FAILURE(reference::ExpectMatchesReference(changed, "harness_3x2"),
                          "differs from its reference");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VELLORIA_BINARY_DIR) /
                                      "reference-mismatch" / "harness_3x2.diff.png"));
  EXPECT_FATAL_FAILURE(reference::ExpectMatchesReference(Bitmap(1, 1), "no_such_reference"),
                       "no reference picture");
}

}  // namespace
}  // namespace velloria
