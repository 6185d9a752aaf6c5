// EnhanceDetails: 9x9 detail enhancement against the workspace mean.

#include <gtest/gtest.h>

#include "filter_reference.h"
#include "imaging/filters.h"
#include "imaging/parallel_rows.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

void SetMeans(RunContext& ctx, int red, int green, int blue) {
  ctx.MeanRed = red;
  ctx.MeanGreen = green;
  ctx.MeanBlue = blue;
}

TEST(EnhanceDetails, TwoByTwoSeesWhiteAroundItself) {
  // Only (0, 0) is written. Its window holds the four pixels and 77 white values:
  // S - c = 3*100 + 77*255 = 19935, q = 249. Means 116/149/69 (the start values).
  RunContext ctx;
  Bitmap b = Bitmap::Filled(2, 2, RgbColour(100, 100, 100));
  EnhanceDetails(b, 50, ctx);
  // red: ref = (116 + 498) div 3 = 204, 100 + 50*(-104) div 100 = 48
  // green: ref = 215, 50*(-115) div 100 = -57 (toward zero); blue: ref = 189, -44.
  EXPECT_EQ(b.colourAt(0, 0), RgbColour(48, 43, 56));
  EXPECT_EQ(b.colourAt(1, 0), RgbColour(100, 100, 100));
  EXPECT_EQ(b.colourAt(0, 1), RgbColour(100, 100, 100));
  EXPECT_EQ(b.colourAt(1, 1), RgbColour(100, 100, 100));
}

TEST(EnhanceDetails, PictureAtTheMeanKeepsItsValuesUntilWhiteEntersTheWindow) {
  RunContext ctx;  // means 116, 149, 69
  const int w = 20, h = 15;
  Bitmap b = Bitmap::Filled(w, h, RgbColour(116, 149, 69));
  EnhanceDetails(b, 80, ctx);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool windowInside = x <= w - 5 && y <= h - 5;
      const bool lastRowOrColumn = x == w - 1 || y == h - 1;
      if (windowInside || lastRowOrColumn) {
        EXPECT_EQ(b.colourAt(x, y), RgbColour(116, 149, 69)) << x << "," << y;
      }
    }
  // (w-2, 0): the window takes three white columns (27 values) and 54 picture values; red:
  // S - c = 53*116 + 27*255 = 13033, q = 162, ref = (116 + 324) div 3 = 146,
  // 116 + 80*(116 - 146) div 100 = 92.
  EXPECT_EQ(RedOf(b.colourAt(w - 2, 0)), 92);
}

TEST(EnhanceDetails, MarginBeforeThePictureRepeatsTheFirstNineColumnsAndRows) {
  // A picture at level 100 with one black column 7 (or row 7). The window of (0, 5) (or
  // (5, 0)) reaches coordinates -4..4: -2 reads coordinate 7, so nine black values enter:
  // S - c = 72*100 - 100 = 7100, q = 88, ref = (100 + 176) div 3 = 92, 100 + 8 = 108.
  // A mirrored margin would read coordinate 1 or 2 and leave the pixel at 100.
  for (bool rows : {false, true}) {
    RunContext ctx;
    SetMeans(ctx, 100, 100, 100);
    Bitmap b = Bitmap::Filled(12, 12, RgbColour(100, 100, 100));
    for (int i = 0; i < 12; ++i) b.setColour(rows ? i : 7, rows ? 7 : i, kBlack);
    EnhanceDetails(b, 100, ctx);
    EXPECT_EQ(rows ? b.colourAt(5, 0) : b.colourAt(0, 5), RgbColour(108, 108, 108)) << rows;
  }
}

TEST(EnhanceDetails, StrengthZeroWritesEveryPixelBackUnchanged) {
  RunContext ctx;
  const Bitmap original = testing::RandomPicture(13, 11, 5);
  Bitmap b = original;
  EnhanceDetails(b, 0, ctx);
  EXPECT_EQ(b, original);
}

TEST(EnhanceDetails, FewerThanTwoRowsOrColumnsTouchNothing) {
  for (const testing::PictureSize s : {testing::PictureSize{1, 1}, {1, 12}, {12, 1}}) {
    RunContext ctx;
    SetMeans(ctx, 0, 255, 0);
    const Bitmap original = testing::RandomPicture(s.width, s.height, 9);
    Bitmap b = original;
    EnhanceDetails(b, 150, ctx);
    EXPECT_EQ(b, original);
  }
}

TEST(EnhanceDetails, MatchesTheLiterallyPaddedPicture) {
  // Sizes below and above the nine-pixel margin; means and strengths in and out of range,
  // the last with means far apart.
  struct Case {
    int strength, red, green, blue;
  };
  const Case cases[] = {
      {60, 116, 149, 69}, {-75, 0, 255, 30}, {146, 300, -40, 128}, {90, 100000, 20, -5000}};
  uint32_t seed = 100;
  for (const Case& c : cases)
    for (const testing::PictureSize s : testing::kAwkwardSizes) {
      RunContext ctx;
      SetMeans(ctx, c.red, c.green, c.blue);
      const Bitmap original = testing::RandomPicture(s.width, s.height, ++seed);
      Bitmap b = original;
      EnhanceDetails(b, c.strength, ctx);
      const int64_t means[3] = {c.blue, c.green, c.red};  // byte order in a pixel
      EXPECT_EQ(b, testing::EnhanceDetailsReference(original, c.strength, means))
          << c.strength << " " << s.width << "x" << s.height;
    }
}

TEST(EnhanceDetails, ShowsBusyCursorAndServesTheMessageLoopEvery25PaddedRowsWhileProcessing) {
  // Only the calling thread serves the loop, so the rows are kept on it: with more threads
  // which rows it draws depends on how the bands are handed out.
  SetThreadCount(1);
  for (bool processing : {false, true}) {
    TestRun ctx(RunKind::Quiet);
    ctx.Processing = processing;
    Bitmap b = testing::RandomPicture(10, 60, 2);
    EnhanceDetails(b, 30, ctx);
    // Rows 0..58 are padded rows 9..67: 25 and 50 are multiples of 25.
    EXPECT_EQ(ctx.pumps, processing ? 2 : 0);
    EXPECT_EQ(ctx.busyCursor, (std::vector<bool>{true, false}));
  }
  SetThreadCount(0);
}

}  // namespace
}  // namespace velloria
