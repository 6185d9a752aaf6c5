/*
 * Tests the finishing hand-over. OverlayTexture has to leave the drawing alone for a tile one
 * column wide. TextureTile has to cut the numbered 256x256 block out of the repository texture
 * sheet. HandOver copies a result into the drawing, softens it and overlays the texture when the
 * options ask, while the preview takes the result unfinished.
 */
#include "engine/hand_over.h"

#include <gtest/gtest.h>

#include "assets/repository.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

TEST(HandOverTest, OneColumnTileHasNoPeriodAndChangesNothing) {
  Bitmap drawing = Bitmap::Filled(3, 3, RgbColour(1, 2, 3));
  OverlayTexture(drawing, Bitmap::Filled(1, 5, RgbColour(9, 9, 9)), 80);
  EXPECT_EQ(drawing, Bitmap::Filled(3, 3, RgbColour(1, 2, 3)));
}

TEST(HandOverTest, TextureTileIsTheSheetBlockOfItsNumber) {
  const Bitmap& sheet = RepositoryBitmap(RepositoryPicture::TextureSheet);
  const Bitmap tile7 = TextureTile(7);  // column 2, row 1
  ASSERT_EQ(tile7.width(), 256);
  ASSERT_EQ(tile7.height(), 256);
  // Checks along a diagonal: tile pixel (i, 255-i) must be sheet pixel (512+i, 511-i); for i = 17
  // that is sheet (529, 494).
  for (int i : {0, 17, 255}) {
    EXPECT_EQ(tile7.colourAt(i, 255 - i), sheet.colourAt(512 + i, 256 + 255 - i)) << i;
  }
  // A negative number falls back to tile 0.
  EXPECT_EQ(TextureTile(-1), TextureTile(0));
}

TEST(HandOverTest, HandOverCopiesThenSoftensThenOverlays) {
  Bitmap result(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) result.setColour(x, y, RgbColour(40 * x, 60 * y, 10 * x + y));

  FinishingOptions plain;
  Bitmap drawing, preview;
  HandOver(result, drawing, plain, &preview);
  EXPECT_EQ(drawing, result);
  EXPECT_EQ(preview, result);

  FinishingOptions options;
  options.SoftenEdges = true;
  options.Texture = true;
  options.TextureNumber = 3;
  options.TextureStrength = 40;
  // The expected picture follows the order of the finishing: soften first, then the texture at
  // strength 40.
  Bitmap expected = result;
  SoftenImage(expected);
  OverlayTexture(expected, TextureTile(3), 40);
  HandOver(result, drawing, options, &preview);
  EXPECT_EQ(drawing, expected);
  EXPECT_EQ(preview, result);  // the preview base takes the result before finishing

  // Source and destination are the same bitmap and no preview is passed; the result must match the
  // separate-bitmap case.
  Bitmap inPlace = result;  // hand-over drawing -> drawing
  HandOver(inPlace, inPlace, options);
  EXPECT_EQ(inPlace, expected);
}

}  // namespace
}  // namespace velloria
