#include "imaging/tiles.h"

#include <gtest/gtest.h>

namespace velloria {
namespace {

// A picture whose every pixel tells where it came from: blue = x mod 256, green =
// y mod 256, red = 16*(y div 256) + x div 256; 32-bit pictures get alpha 100.
Bitmap Numbered(int width, int height, PixelFormat format = PixelFormat::Bgr24) {
  Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = bitmap.pixel(x, y);
      p[0] = static_cast<uint8_t>(x % 256);
      p[1] = static_cast<uint8_t>(y % 256);
      p[2] = static_cast<uint8_t>(16 * (y / 256) + x / 256);
      if (format == PixelFormat::Bgra32) p[3] = 100;
    }
  return bitmap;
}

// Whether pixel (x, y) of `picture` holds the colour of (sx, sy) of a Numbered picture.
bool CameFrom(const Bitmap& picture, int x, int y, int sx, int sy) {
  const uint8_t* p = picture.pixel(x, y);
  return p[0] == sx % 256 && p[1] == sy % 256 && p[2] == 16 * (sy / 256) + sx / 256;
}

TEST(CropBitmap, KeepsTheBlockStartingAtTheFirstCorner) {
  struct Case {
    int x1, y1, x2, y2;
    int width, height, left, top;  // expected result and where it starts in the picture
  };
  const Case cases[] = {
      {1, 1, 4, 3, 3, 2, 1, 1},    // inside a 5 x 4 picture (3-pixel rows are padded)
      {0, 0, 5, 4, 5, 4, 0, 0},    // the whole picture
      {4, 3, 1, 1, 1, 1, 4, 3},    // corners given backwards: 3 x 2 from (4, 3), clipped
      {3, 2, 8, 9, 2, 2, 3, 2},    // reaches past the right and bottom edges
      {-2, -1, 2, 2, 2, 2, 0, 0},  // starts above-left: 4 x 3 from (-2, -1) keeps 2 x 2
      {6, 0, 9, 2, 0, 0, 0, 0},    // wholly outside
      {2, 2, 2, 3, 0, 0, 0, 0},    // no width: empty, whatever the height
  };
  for (const Case& c : cases) {
    Bitmap picture = Numbered(5, 4);
    CropBitmap(picture, c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), c.height);
    EXPECT_EQ(picture.format(), PixelFormat::Bgr24);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) EXPECT_TRUE(CameFrom(picture, x, y, c.left + x, c.top + y));
  }
}

TEST(CropBitmap, MakesA24BitPictureOfA32BitOne) {
  Bitmap picture = Numbered(4, 4, PixelFormat::Bgra32);
  CropBitmap(picture, 1, 2, 3, 4);
  ASSERT_EQ(picture.format(), PixelFormat::Bgr24);
  ASSERT_EQ(picture.width(), 2);
  EXPECT_TRUE(CameFrom(picture, 1, 1, 2, 3));
}

TEST(CopyBrushTile, ColumnFourRowOneOfTheTextureSheetIsTheBlockAt1024And256) {
  const Bitmap sheet = Numbered(1280, 512);
  Bitmap tile(256, 256);
  CopyBrushTile(sheet, tile, 256, 256, 4, 1);
  for (int y = 0; y < 256; y += 17)
    for (int x = 0; x < 256; x += 13) ASSERT_TRUE(CameFrom(tile, x, y, 1024 + x, 256 + y));
  EXPECT_TRUE(CameFrom(tile, 255, 255, 1279, 511));
}

TEST(CopyBrushTile, WritesOnlyTheTopLeftCornerOfALargerDestination) {
  // 3 x 2 tiles of a 9 x 4 sheet; tile (2, 1) starts at (6, 2).
  const Bitmap sheet = Numbered(9, 4);
  Bitmap destination = Bitmap::Filled(5, 4, RgbColour(1, 2, 3), PixelFormat::Bgra32);
  CopyBrushTile(sheet, destination, 3, 2, 2, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      if (x < 3 && y < 2) {
        EXPECT_TRUE(CameFrom(destination, x, y, 6 + x, 2 + y));
        EXPECT_EQ(destination.pixel(x, y)[3], 255);
      } else {
        EXPECT_EQ(destination.colourAt(x, y), RgbColour(1, 2, 3));
      }
    }
}

TEST(CopyBrushTile, LeavesOutWhatFallsOutsideTheSheetOrTheDestination) {
  const Bitmap sheet = Numbered(9, 4);
  // Tile (2, 1) of 4 x 3 tiles reaches past the sheet: only (8, 3) exists.
  Bitmap destination = Bitmap::Filled(4, 3, kWhite);
  CopyBrushTile(sheet, destination, 4, 3, 2, 1);
  EXPECT_TRUE(CameFrom(destination, 0, 0, 8, 3));
  EXPECT_EQ(destination.colourAt(1, 0), kWhite);
  EXPECT_EQ(destination.colourAt(0, 1), kWhite);
  // A destination smaller than the tile takes what fits.
  Bitmap small = Bitmap::Filled(2, 1, kWhite);
  CopyBrushTile(sheet, small, 3, 2, 1, 0);
  EXPECT_TRUE(CameFrom(small, 0, 0, 3, 0));
  EXPECT_TRUE(CameFrom(small, 1, 0, 4, 0));
  // A negative column copies nothing.
  Bitmap untouched = Bitmap::Filled(3, 2, kWhite);
  CopyBrushTile(sheet, untouched, 3, 2, -1, 0);
  EXPECT_EQ(untouched, Bitmap::Filled(3, 2, kWhite));
}

// Checks that the 257 x 257 tile holds the sheet block (x0, y0) .. (x0 + w - 1, y0 + h - 1)
// at its top-left corner and transparent black elsewhere.
void ExpectSheetTile(const Bitmap& tile, int x0, int y0, int w, int h) {
  ASSERT_EQ(tile.width(), 257);
  ASSERT_EQ(tile.height(), 257);
  ASSERT_EQ(tile.format(), PixelFormat::Bgra32);
  for (int y = 0; y < 257; ++y)
    for (int x = 0; x < 257; ++x) {
      const uint8_t* p = tile.pixel(x, y);
      if (x < w && y < h) {
        ASSERT_TRUE(CameFrom(tile, x, y, x0 + x, y0 + y)) << x << "," << y;
        ASSERT_EQ(p[3], 100);
      } else {
        ASSERT_EQ(p[0] | p[1] | p[2] | p[3], 0) << x << "," << y;
      }
    }
}

TEST(CopySheetTile32, BothEndsIncludedAndClippedToTheSheet) {
  const Bitmap sheet = Numbered(2048, 512, PixelFormat::Bgra32);
  struct Case {
    int column, row;
    int x0, y0, w, h;
  };
  const Case cases[] = {
      {1, 0, 256, 0, 257, 257},    // inside: 257 x 257, the next tile's first row and column too
      {7, 0, 1792, 0, 256, 257},   // last column: the right end is clipped to x = 2047
      {2, 1, 512, 256, 257, 256},  // last row: the bottom end is clipped to y = 511
      {-1, 0, 0, 0, 1, 257},       // negative column: only the sheet's first pixel column
      {-1, 1, 0, 256, 1, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << " row " << c.row);
    ExpectSheetTile(CopySheetTile32(sheet, c.column, c.row), c.x0, c.y0, c.w, c.h);
  }
}

TEST(CopySheetTile32, A24BitSheetIsReadAsOpaqueAndAnEmptySheetGivesATransparentTile) {
  const Bitmap tile = CopySheetTile32(Numbered(300, 300), 1, 1);  // block (256..299)^2
  EXPECT_TRUE(CameFrom(tile, 43, 43, 299, 299));
  EXPECT_EQ(tile.pixel(43, 43)[3], 255);
  EXPECT_EQ(tile.pixel(44, 0)[3], 0);
  ExpectSheetTile(CopySheetTile32(Bitmap(), 0, 0), 0, 0, 0, 0);
}

}  // namespace
}  // namespace velloria
