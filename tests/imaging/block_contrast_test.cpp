// BlockContrast: contrast in 10x10 tiles with a running pivot, two staggered passes.

#include <gtest/gtest.h>

#include "filter_reference.h"
#include "imaging/filters.h"
#include "support/run_contexts.h"
#include "thread_count_scope.h"

namespace velloria {
namespace {

// Paints the rectangle [x0, x1) x [y0, y1) grey.
void Grey(Bitmap& b, int x0, int y0, int x1, int y1, int level) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) b.setColour(x, y, RgbColour(level, level, level));
}

TEST(BlockContrast, PivotFollowsTheTileMeansAlongARowAndRestartsEachRow) {
  // Strength 100: AdjustContrast with 50 percent. Neither picture has an offset tile.
  // Tiles 200 | 60: pivot 127 + 73 div 2 = 163 -> 200 + 37*50 div 100 = 218;
  // then 163 + (-103) div 2 = 112 (toward zero) -> 60 + (-52*50) div 100 = 34.
  RunContext ctx;
  Bitmap row(20, 10);
  Grey(row, 0, 0, 10, 10, 200);
  Grey(row, 10, 0, 20, 10, 60);
  BlockContrast(row, 100, ctx);
  Bitmap expectedRow(20, 10);
  Grey(expectedRow, 0, 0, 10, 10, 218);
  Grey(expectedRow, 10, 0, 20, 10, 34);
  EXPECT_EQ(row, expectedRow);

  // Two tile rows at 200: each starts again at pivot 127, so both become 218 (a pivot
  // carried over, 181, would give 209).
  Bitmap column = Bitmap::Filled(10, 20, RgbColour(200, 200, 200));
  BlockContrast(column, 100, ctx);
  EXPECT_EQ(column, Bitmap::Filled(10, 20, RgbColour(218, 218, 218)));
}

TEST(BlockContrast, SecondPassWorksOnTilesOffsetByFive) {
  // 15 x 15 at 200, strength 100. Pass 1: tile (0,0) -> 218. Pass 2: the tile at (5,5)
  // holds 25 pixels of 218 and 75 of 200: mean 61350 div 300 = 204, pivot 127 + 38 = 165;
  // 218 -> 218 + 53*50 div 100 = 244, 200 -> 200 + 35*50 div 100 = 217.
  RunContext ctx;
  Bitmap b = Bitmap::Filled(15, 15, RgbColour(200, 200, 200));
  BlockContrast(b, 100, ctx);
  Bitmap expected = Bitmap::Filled(15, 15, RgbColour(200, 200, 200));
  Grey(expected, 0, 0, 10, 10, 218);
  Grey(expected, 5, 5, 15, 15, 217);
  Grey(expected, 5, 5, 10, 10, 244);
  EXPECT_EQ(b, expected);
}

TEST(BlockContrast, PicturesUnderTenPixelsAreUnchanged) {
  for (const testing::PictureSize s : {testing::PictureSize{9, 40}, {40, 9}, {1, 1}, {9, 9}}) {
    RunContext ctx;
    const Bitmap original = testing::RandomPicture(s.width, s.height, 4);
    Bitmap b = original;
    BlockContrast(b, 100, ctx);
    EXPECT_EQ(b, original) << s.width << "x" << s.height;
  }
}

TEST(BlockContrast, MatchesTheTileFormulaOnRandomPictures) {
  // Includes sizes where only the first pass has whole tiles (10..14).
  const testing::PictureSize sizes[] = {{10, 10}, {14, 37}, {37, 14}, {15, 15}, {64, 47}};
  uint32_t seed = 10;
  for (int strength : {40, -60, 20})
    for (const testing::PictureSize s : sizes) {
      RunContext ctx;
      const Bitmap original = testing::RandomPicture(s.width, s.height, ++seed);
      Bitmap b = original;
      BlockContrast(b, strength, ctx);
      EXPECT_EQ(b, testing::BlockContrastReference(original, strength))
          << strength << " " << s.width << "x" << s.height;
    }
}

TEST(BlockContrast, StopRequestEndsFirstPassAfterTheTileRow) {
  const ThreadCountScope oneThread(1);
  // 30 x 30 at 200, strength 100; the stop arrives with the first message-loop call.
  // Tile row 0: pivots 163, 181, 190 -> 218, 209, 205; everything else untouched.
  TestRun ctx(RunKind::Quiet);
  ctx.stopAtPump = 1;
  Bitmap b = Bitmap::Filled(30, 30, RgbColour(200, 200, 200));
  BlockContrast(b, 100, ctx);
  Bitmap expected = Bitmap::Filled(30, 30, RgbColour(200, 200, 200));
  Grey(expected, 0, 0, 10, 10, 218);
  Grey(expected, 10, 0, 20, 10, 209);
  Grey(expected, 20, 0, 30, 10, 205);
  EXPECT_EQ(b, expected);
  EXPECT_EQ(ctx.pumps, 1);
}

TEST(BlockContrast, PreviewRunsTheFirstPassWholeAndStopsTheSecondAfterOneTile) {
  const ThreadCountScope oneThread(1);
  // With the parameters window visible the first pass neither serves the message loop nor
  // tests the stop request; the second pass tests it after every tile.
  TestRun ctx(RunKind::Quiet);
  ctx.ForPreview = true;
  ctx.StopRequested = true;
  const Bitmap original = testing::RandomPicture(30, 30, 8);
  Bitmap b = original;
  BlockContrast(b, 60, ctx);
  EXPECT_EQ(ctx.pumps, 0);

  // Expected: the whole first pass, then the first tile of the second pass only.
  EXPECT_EQ(b, testing::BlockContrastReference(original, 60, /*secondPassTiles=*/1));
}

TEST(BlockContrast, ReportsProgressPerTileRowOnlyAtStrengthTwenty) {
  const ThreadCountScope oneThread(1);
  using Report = ProgressReport;
  for (int strength : {20, 30}) {
    TestRun ctx(RunKind::Quiet);
    ctx.Processing = true;
    Bitmap b = testing::RandomPicture(25, 25, 3);
    BlockContrast(b, strength, ctx);
    const std::vector<Report> expected =
        strength == 20 ? std::vector<Report>{{0, 1, 1, 2}, {1, 1, 1, 2}, {0, 1, 2, 2}, {1, 1, 2, 2}}
                       : std::vector<Report>{};
    EXPECT_EQ(ctx.reports, expected) << strength;
    EXPECT_EQ(ctx.pumps, 4);
  }
}

}  // namespace
}  // namespace velloria
