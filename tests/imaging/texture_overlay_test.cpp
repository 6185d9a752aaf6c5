#include "imaging/texture_overlay.h"

#include <gtest/gtest.h>

namespace velloria {
namespace {

// A 3 x 3 tile: the overlay repeats its first two columns and rows (period 2).
Bitmap SmallTile() {
  Bitmap tile(3, 3);
  tile.setColour(0, 0, RgbColour(0, 100, 200));
  tile.setColour(1, 0, RgbColour(255, 50, 10));
  tile.setColour(0, 1, RgbColour(20, 30, 40));
  tile.setColour(1, 1, RgbColour(128, 128, 128));
  tile.setColour(2, 2, RgbColour(1, 2, 3));  // never read
  return tile;
}

TEST(OverlayTexture, AtHalfStrength) {
  // c = 50: s = 25600 div 100 = 256, k = 2560 div 128 = 20, v' = clamp(v + 256 - 2t).
  Bitmap drawing = Bitmap::Filled(5, 3, RgbColour(100, 60, 250));  // odd width: row padding
  OverlayTexture(drawing, SmallTile(), 50);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(drawing.colourAt(x, 0), RgbColour(100, 60, 250)) << x;
  for (int y = 0; y < 3; ++y) EXPECT_EQ(drawing.colourAt(0, y), RgbColour(100, 60, 250)) << y;
  // (1,1) reads tile (1,1) = 128 each: 100+256-256 = 100, 60 -> 60, 250 -> 250.
  EXPECT_EQ(drawing.colourAt(1, 1), RgbColour(100, 60, 250));
  // (2,1) reads tile (0,1) = (20,30,40): 100+216 -> 255, 60+196 -> 255, 250+176 -> 255.
  EXPECT_EQ(drawing.colourAt(2, 1), RgbColour(255, 255, 255));
  // (3,2) reads tile (1,0) = (255,50,10): 100+256-510 -> 0, 60+156 = 216, 250+236 -> 255.
  EXPECT_EQ(drawing.colourAt(3, 2), RgbColour(0, 216, 255));
  // (4,2) reads tile (0,0) = (0,100,200): 100+256 -> 255, 60+56 = 116, 250-144 = 106.
  EXPECT_EQ(drawing.colourAt(4, 2), RgbColour(255, 116, 106));
}

TEST(OverlayTexture, StrengthsZeroAndQuarter) {
  Bitmap unchanged = Bitmap::Filled(3, 3, RgbColour(10, 20, 30));
  OverlayTexture(unchanged, SmallTile(), 0);  // s = 0, k = 0
  EXPECT_EQ(unchanged, Bitmap::Filled(3, 3, RgbColour(10, 20, 30)));
  // c = 25: s = 128, k = 10, v' = clamp(v + 128 - t). (1,1) reads (128,128,128).
  Bitmap quarter = Bitmap::Filled(2, 2, RgbColour(10, 20, 30));
  OverlayTexture(quarter, SmallTile(), 25);
  EXPECT_EQ(quarter.colourAt(1, 1), RgbColour(10, 20, 30));
  // c = 33: s = 168, k = 13; tile 255 -> 168 - 331 = -163, tile 50 -> 168 - 65 = 103.
  Bitmap third = Bitmap::Filled(3, 2, RgbColour(200, 100, 0));
  OverlayTexture(third, SmallTile(), 33);
  // (2,1) reads tile (0,1) = (20,30,40): 200+168-26 -> 255, 100+168-39 -> 229, 0+168-52 = 116.
  EXPECT_EQ(third.colourAt(2, 1), RgbColour(255, 229, 116));
}

TEST(OverlayTexture, LeavesTheAlphaOfA32BitDrawing) {
  Bitmap drawing = Bitmap::Filled(3, 2, RgbColour(100, 60, 250), PixelFormat::Bgra32);
  for (int x = 0; x < 3; ++x) drawing.pixel(x, 1)[3] = 7;
  OverlayTexture(drawing, SmallTile(), 50);
  EXPECT_EQ(drawing.colourAt(2, 1), RgbColour(255, 255, 255));  // as in the 24-bit case
  EXPECT_EQ(drawing.colourAt(1, 1), RgbColour(100, 60, 250));
  for (int x = 0; x < 3; ++x) EXPECT_EQ(drawing.pixel(x, 1)[3], 7) << x;
}

}  // namespace
}  // namespace velloria
