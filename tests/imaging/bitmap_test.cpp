/*
 * Checks the layout and conversions of Bitmap, the picture size limits, and how RunContext turns
 * phase progress into a percentage and decides when to report it. The bitmap tests check the row
 * stride, where each pixel's bytes sit and in what order, and that switching to 32 bits and back
 * keeps every colour. The RunContext tests check the percentage formula on fixed numbers and the
 * flags that stop a report being recorded.
 */
#include "imaging/bitmap.h"

#include <gtest/gtest.h>

#include "imaging/run_context.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

TEST(Bitmap, RowsArePaddedToFourBytes) {
  struct Case {
    int width;
    PixelFormat format;
    size_t stride;
  };
  // The stride is width times bytes per pixel, rounded up to a multiple of 4: 5 Bgr24 pixels take
  // 15 bytes, so the stride is 16.
  const Case cases[] = {{1, PixelFormat::Bgr24, 4},  {2, PixelFormat::Bgr24, 8},
                        {3, PixelFormat::Bgr24, 12}, {5, PixelFormat::Bgr24, 16},
                        {1, PixelFormat::Bgra32, 4}, {7, PixelFormat::Bgra32, 28}};
  for (const Case& c : cases) {
    Bitmap b(c.width, 3, c.format);
    EXPECT_EQ(b.stride(), c.stride) << c.width;
    EXPECT_EQ(b.row(1) - b.row(0), static_cast<ptrdiff_t>(c.stride));
  }
}

TEST(Bitmap, PixelBytesAreBlueGreenRed) {
  Bitmap b(3, 2);
  b.setColour(2, 1, RgbColour(10, 20, 30));
  // Bgr24 pixels take 3 bytes each, so x = 2 starts at byte 6 of its row.
  const uint8_t* p = b.row(1) + 6;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 20);
  EXPECT_EQ(p[2], 10);
  // colourAt packs red into the lowest byte, then green, then blue, whatever the byte order in
  // memory.
  EXPECT_EQ(b.colourAt(2, 1), 10u + 256u * 20u + 65536u * 30u);
}

TEST(Bitmap, FormatConversionKeepsColoursAndMakesOpaque) {
  Bitmap b = Bitmap::Filled(3, 3, RgbColour(1, 2, 3));
  b.setFormat(PixelFormat::Bgra32);
  EXPECT_EQ(b.pixel(2, 2)[3], 255);
  EXPECT_EQ(b.colourAt(1, 1), RgbColour(1, 2, 3));
  b.setFormat(PixelFormat::Bgr24);
  // Going back to Bgr24 drops the added alpha, so the result equals a freshly filled 24-bit
  // picture.
  EXPECT_EQ(b, Bitmap::Filled(3, 3, RgbColour(1, 2, 3)));
}

TEST(Bitmap, PictureLimits) {
  EXPECT_TRUE(WithinPictureLimits(kMaxPictureWidth, kMaxPictureHeight));
  EXPECT_FALSE(WithinPictureLimits(10, kMaxPictureHeight + 1));
  EXPECT_FALSE(WithinPictureLimits(kMaxPictureWidth + 1, 10));
  EXPECT_FALSE(WithinPictureLimits(0, 10));
}

TEST(RunContext, ProgressPercent) {
  struct Case {
    int done, total, phase, count, percent;
  };
  // A full phase counts as 101 and each finished phase as 100, then the sum is divided by the
  // phase count: 50 of 100 in phase 2 of 3 gives (50 + 100) / 3 = 50.
  const Case cases[] = {
      {0, 100, 1, 1, 0},
      {50, 100, 1, 1, 50},
      {100, 100, 1, 1, 101},
      {50, 100, 2, 3, (50 + 100) / 3},
      {99, 99, 3, 3, (101 + 200) / 3},
      {5, 0, 1, 2, 0},  // empty phase: no progress within it
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunContext::ProgressPercent(c.done, c.total, c.phase, c.count), c.percent);
}

TEST(RunContext, ProgressIsGatedByProcessingMutedAndPhaseCount) {
  TestRun ctx(RunKind::Quiet);
  ctx.Progress(1, 2, 1, 1);
  EXPECT_EQ(ctx.reports.size(), 0u);  // preview run
  ctx.Processing = true;
  // A phase count of zero also suppresses the report.
  ctx.Progress(1, 2, 1, 0);
  EXPECT_EQ(ctx.reports.size(), 0u);
  ctx.ProgressMuted = true;
  ctx.Progress(1, 2, 1, 1);
  EXPECT_EQ(ctx.reports.size(), 0u);
  ctx.ProgressMuted = false;
  ctx.Progress(1, 2, 1, 1);
  EXPECT_EQ(ctx.reports.size(), 1u);
}

}  // namespace
}  // namespace velloria
