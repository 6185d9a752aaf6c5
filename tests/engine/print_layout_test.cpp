// The print preview's geometry against values worked out by hand from its rules, for an
// A4 page at 1200 dpi (9921 x 14031 printer pixels) and a 96 dpi screen (ratio 12).
#include "engine/print_layout.h"

#include <gtest/gtest.h>

namespace velloria {
namespace {

constexpr int kA4Short = 9921;
constexpr int kA4Long = 14031;

// Builds a portrait setup with a screen-to-printer ratio of 12 both ways; every other field keeps
// PrintSetup's defaults.
PrintSetup A4Portrait(int drawingWidth, int drawingHeight) {
  PrintSetup s;
  s.pageWidth = kA4Short;
  s.pageHeight = kA4Long;
  s.ratioX = s.ratioY = 12;
  s.drawingWidth = drawingWidth;
  s.drawingHeight = drawingHeight;
  return s;
}

// Swaps the page sides and sets landscape; the drawing size is unchanged.
PrintSetup A4Landscape(int drawingWidth, int drawingHeight) {
  PrintSetup s = A4Portrait(drawingWidth, drawingHeight);
  s.pageWidth = kA4Long;
  s.pageHeight = kA4Short;
  s.landscape = true;
  return s;
}

TEST(ResolutionRatio, DividesAndNeverFallsBelowOne) {
  EXPECT_EQ(ResolutionRatio(1200, 96), 12);
  EXPECT_EQ(ResolutionRatio(600, 96), 6);
  EXPECT_EQ(ResolutionRatio(72, 96), 1);
  // A zero screen resolution gives 1 instead of a division by zero, and 72 / 96 is raised to 1.
  EXPECT_EQ(ResolutionRatio(300, 0), 1);
}

TEST(MiniatureRect, TakesThePageProportionsRightOfTheControls) {
  // Portrait: ratio 1403100 / 9921 = 141 -> 130 x 183; left (456 - 130 - 216) / 2 + 216.
  EXPECT_EQ(MiniatureRect(A4Portrait(400, 200), 456, 328), (PixelRect{271, 72, 130, 183}));
  // Landscape: ratio 992100 / 14031 = 70 -> 185 x 130.
  EXPECT_EQ(MiniatureRect(A4Landscape(400, 200), 456, 328), (PixelRect{243, 99, 185, 130}));
  PrintSetup noPage = A4Portrait(400, 200);
  noPage.pageWidth = 0;
  // Without a page width there is no proportion to take, so the rectangle is empty.
  EXPECT_EQ(MiniatureRect(noPage, 456, 328), PixelRect{});
}

TEST(PictureInMiniature, FollowsTheScaleInItsIntegerOrder) {
  // a = 992100 / 400 = 2480, b = 1403100 / 200 = 7015;
  // w = 13000 / 2480 * 12 = 60, h = 18300 / 7015 * 12 = 24.
  EXPECT_EQ(PictureInMiniature(A4Portrait(400, 200), 130, 183), (PixelRect{35, 79, 60, 24}));
  PrintSetup moved = A4Portrait(400, 200);
  // Scale 300 triples the picture. The offsets add their own amount to the centred position: (130
  // - 180) / 2 = -25 and (183 - 72) / 2 = 55.
  moved.scale = 300;
  moved.offsetX = -15;
  moved.offsetY = 40;
  // w = 5 * 12 * 300 / 100 = 180, h = 2 * 12 * 3 = 72.
  EXPECT_EQ(PictureInMiniature(moved, 130, 183), (PixelRect{-25 - 15, 55 + 40, 180, 72}));
}

TEST(PictureOnPage, IsNinetyFourPercentCentredPlusTheCarriedOffsets) {
  struct Case {
    PrintSetup setup;
    PixelRect expected;
  };
  PrintSetup moved = A4Portrait(400, 200);
  moved.scale = 50;
  moved.offsetX = 20;
  moved.offsetY = -10;
  const Case cases[] = {
      // 4800 * 94 / 100 = 4512, 2400 -> 2256; ((9921 - 4512) / 2, (14031 - 2256) / 2).
      {A4Portrait(400, 200), {2704, 5887, 4512, 2256}},
      // dx = 20 * 9921 * 100 / 130 = 152630, dy = -10 * 14031 * 100 / 183 = -76672.
      {moved, {3832 + 1526, 6451 - 766, 2256, 1128}},
      {A4Landscape(400, 200), {(kA4Long - 4512) / 2, (kA4Short - 2256) / 2, 4512, 2256}},
  };
  for (const Case& c : cases) {
    // The miniature size matches MiniatureRect for the page's orientation: 130 x 183 in portrait
    // and 185 x 130 in landscape.
    const int mw = c.setup.landscape ? 185 : 130;
    const int mh = c.setup.landscape ? 130 : 183;
    EXPECT_EQ(PictureOnPage(c.setup, mw, mh), c.expected);
    EXPECT_FALSE(ExceedsPage(c.setup, c.expected));
  }
}

TEST(FullPageScale, FitsTheLongerSideFivePointsBelowTheLargestScale) {
  EXPECT_EQ(FullPageScale(A4Portrait(200, 400)), 1403100 / 4800 - 5);  // 287, by height
  EXPECT_EQ(FullPageScale(A4Portrait(400, 200)), 992100 / 4800 - 5);   // 201, by width
  EXPECT_EQ(FullPageScale(A4Portrait(300, 300)), 992100 / 3600 - 5);   // 270, by width
  // Results are clamped to kPrintScaleMin and kPrintScaleMax.
  EXPECT_EQ(FullPageScale(A4Portrait(20000, 10000)), kPrintScaleMin);
  EXPECT_EQ(FullPageScale(A4Portrait(1, 1)), kPrintScaleMax);
  // At that scale the picture stays on the page.
  PrintSetup tall = A4Portrait(200, 400);
  tall.scale = FullPageScale(tall);
  EXPECT_FALSE(ExceedsPage(tall, PictureOnPage(tall, 130, 183)));
}

TEST(ExceedsPage, ATooLargeOrMovedPictureLeavesThePage) {
  PrintSetup big = A4Portrait(400, 200);
  // Scale 50 halves the 4512-pixel default width, so scale 1000 makes it 45120, far past the
  // 9921-pixel page.
  big.scale = 1000;
  EXPECT_TRUE(ExceedsPage(big, PictureOnPage(big, 130, 183)));
  PrintSetup moved = A4Portrait(400, 200);
  // An offset of 200 miniature pixels moves the picture 200 * 9921 * 100 / 130 / 100 = 15263
  // printer pixels, more than the page width.
  moved.offsetX = 200;
  EXPECT_TRUE(ExceedsPage(moved, PictureOnPage(moved, 130, 183)));
}

}  // namespace
}  // namespace velloria
