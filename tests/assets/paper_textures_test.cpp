#include "assets/paper_textures.h"

#include <gtest/gtest.h>

#include "assets/artwork.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

// A 1024 x 768 picture whose red is (x + 3y) mod 256 and whose green and blue differ from
// it, so reading the wrong byte shows.
Bitmap Pattern(PixelFormat format) {
  Bitmap b(1024, 768, format);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      const int red = (x + 3 * y) % 256;
      b.setColour(x, y, RgbColour(red, 255 - red, 7));
    }
  return b;
}

TEST(LoadPaperTextures, ArraysHoldTheRedChannelColumnByColumnAndMeansAreSumDiv786432) {
  TestRun ctx(RunKind::Quiet);
  const Bitmap flat = Bitmap::Filled(1024, 768, RgbColour(200, 10, 20));
  const PaperTextures t = LoadPaperTextures(Pattern(PixelFormat::Bgr24), flat, ctx);

  ASSERT_EQ(t.WatercolorPaper.values.size(), 1024u * 769u);
  EXPECT_EQ(t.WatercolorPaper.at(0, 0), 0);
  EXPECT_EQ(t.WatercolorPaper.at(5, 100), 305 % 256);
  EXPECT_EQ(t.WatercolorPaper.at(1023, 767), (1023 + 3 * 767) % 256);
  // Flat layout [x][y] = x * 769 + y.
  EXPECT_EQ(t.WatercolorPaper.values[2 * 769 + 1], (2 + 3) % 256);
  // The row below the picture stays 0.
  EXPECT_EQ(t.WatercolorPaper.at(17, 768), 0);
  EXPECT_EQ(t.ImpastoPaper.at(17, 768), 0);
  EXPECT_EQ(t.ImpastoPaper.at(400, 300), 200);

  // Each row of 1024 columns runs through the 256 reds exactly four times:
  // 4 * (0 + ... + 255) = 130560 per row, 768 rows = 100270080; div 786432 = 127 (127.5).
  EXPECT_EQ(t.WatercolorPaperMean, 127);
  EXPECT_EQ(t.ImpastoPaperMean, 200);
  // The message loop is served once per row of each picture.
  EXPECT_EQ(ctx.pumps, 2 * 768);
}

TEST(LoadPaperTextures, ReadsRedFrom32BitPicturesAndCountsUncoveredPixelsAsZero) {
  RunContext ctx;
  // Half as wide: the right half of the 1024 x 768 area reads 0, halving the mean.
  const Bitmap half = Bitmap::Filled(512, 768, RgbColour(200, 0, 0), PixelFormat::Bgra32);
  const PaperTextures t = LoadPaperTextures(Pattern(PixelFormat::Bgra32), half, ctx);
  EXPECT_EQ(t.WatercolorPaper.at(5, 100), 305 % 256);
  EXPECT_EQ(t.WatercolorPaperMean, 127);
  EXPECT_EQ(t.ImpastoPaper.at(511, 0), 200);
  EXPECT_EQ(t.ImpastoPaper.at(512, 0), 0);
  EXPECT_EQ(t.ImpastoPaperMean, 100);

  // Shorter than 768 rows: the missing rows read 0.
  const Bitmap tiny = Bitmap::Filled(2, 1, RgbColour(255, 255, 255));
  const PaperTextures small = LoadPaperTextures(tiny, tiny, ctx);
  EXPECT_EQ(small.WatercolorPaper.at(1, 0), 255);
  EXPECT_EQ(small.WatercolorPaper.at(0, 1), 0);
  EXPECT_EQ(small.WatercolorPaperMean, 0);  // 510 div 786432
}

TEST(LoadPaperTextures, WithoutPicturesReadsTheProgramsOwnPapers) {
  RunContext ctx;
  const PaperTextures t = LoadPaperTextures(ctx);
  const Bitmap water = MakeWatercolorTexture();
  int64_t sum = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) sum += water.pixel(x, y)[2];
  EXPECT_EQ(t.WatercolorPaperMean, sum / 786432);
  EXPECT_EQ(t.WatercolorPaper.at(1000, 700), water.pixel(1000, 700)[2]);
  EXPECT_EQ(t.ImpastoPaper.at(3, 9), MakeImpastoTexture().pixel(3, 9)[2]);
}

}  // namespace
}  // namespace velloria
