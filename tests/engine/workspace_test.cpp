#include "engine/workspace.h"

#include <gtest/gtest.h>

namespace velloria {
namespace {

TEST(ComputeMeanColour, ChannelSumsDividedByPixelCountTruncating) {
  // 3 x 1: reds 10, 20, 31 -> 61 div 3 = 20; greens 0, 0, 2 -> 0; blues 255 each -> 255.
  Bitmap b(3, 1);
  b.setColour(0, 0, RgbColour(10, 0, 255));
  b.setColour(1, 0, RgbColour(20, 0, 255));
  b.setColour(2, 0, RgbColour(31, 2, 255));
  int64_t r = -1, g = -1, bl = -1;
  ComputeMeanColour(b, r, g, bl);
  EXPECT_EQ(r, 20);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(bl, 255);

  // An empty picture leaves the means alone.
  ComputeMeanColour(Bitmap(), r, g, bl);
  EXPECT_EQ(r, 20);
}

}  // namespace
}  // namespace velloria
