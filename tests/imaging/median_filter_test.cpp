// CountingSortBytes and MedianFilter.

#include <gtest/gtest.h>

#include "filter_reference.h"
#include "imaging/filters.h"
#include "support/run_contexts.h"
#include "thread_count_scope.h"

namespace velloria {
namespace {

using testing::RedLevels;

TEST(CountingSortBytes, SortsOnlyTheFirstCountBytes) {
  struct Case {
    bool ascending;
    int count;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {true, 6, {0, 3, 3, 7, 200, 255, 9, 1}},
      {false, 6, {255, 200, 7, 3, 3, 0, 9, 1}},
      {true, 8, {0, 1, 3, 3, 7, 9, 200, 255}},
      {true, 0, {7, 3, 255, 0, 3, 200, 9, 1}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> values = {7, 3, 255, 0, 3, 200, 9, 1};
    CountingSortBytes(values.data(), c.count, c.ascending);
    EXPECT_EQ(values, c.expected) << c.ascending << " " << c.count;
  }
}

TEST(MedianFilter, SizeZeroOrOneReturnsACopy) {
  const Bitmap original = testing::RandomPicture(7, 5, 21);
  for (int size : {0, 1}) {
    RunContext ctx;
    EXPECT_EQ(MedianFilter(original, size, ctx), original) << size;
  }
}

TEST(MedianFilter, HandWorkedThreeByThree) {
  // Size 3 (h = 1). Corners hold 4 values and take the mean of the upper two of the
  // sorted four: (0,0) sorts 10 30 50 70 -> (50 + 70) div 2 = 60; (2,0) 20 50 70 91 -> 80.
  // Edge pixels hold 6 values and take ranks 3 and 4; the centre takes rank 4 of 9.
  const Bitmap input = RedLevels(3, 3,
                                 {10, 50, 91,  //
                                  30, 70, 20,  //
                                  60, 40, 80},
                                 9, 250);
  const Bitmap expected = RedLevels(3, 3,
                                    {60, 60, 80,  //
                                     55, 50, 75,  //
                                     65, 65, 75},
                                    9, 250);
  RunContext ctx;
  EXPECT_EQ(MedianFilter(input, 3, ctx), expected);
}

TEST(MedianFilter, TwoValueWindowsTakeTheUpperValue) {
  // One column of 10, 40, 20, 90 with h = 1: the end windows hold two values.
  const Bitmap input = RedLevels(1, 4, {10, 40, 20, 90}, 0, 0);
  RunContext ctx;
  EXPECT_EQ(MedianFilter(input, 3, ctx), RedLevels(1, 4, {40, 20, 40, 90}, 0, 0));
}

TEST(MedianFilter, MatchesSortedWindowsOnRandomPictures) {
  // Sizes 2..5 go through selection networks, 8 and 21 through sliding histograms.
  uint32_t seed = 70;
  for (int size : {2, 3, 5, 8, 21})
    for (const testing::PictureSize s : testing::kAwkwardSizes)
      for (int levels : {0, 5}) {
        RunContext ctx;
        const Bitmap original = testing::RandomPicture(s.width, s.height, ++seed, levels);
        EXPECT_EQ(MedianFilter(original, size, ctx), testing::MedianReference(original, size))
            << size << " " << s.width << "x" << s.height << " levels " << levels;
      }
}

TEST(MedianFilter, MatchesSortedWindowsOnLongerColumnsAndWiderRows) {
  // Many runs of sixteen rows per column and several batches of copied columns.
  for (int size : {3, 4, 5, 7}) {
    RunContext ctx;
    const Bitmap original = testing::RandomPicture(83, 70, 500 + size, size == 4 ? 7 : 0);
    EXPECT_EQ(MedianFilter(original, size, ctx), testing::MedianReference(original, size)) << size;
  }
}

TEST(MedianFilter, ReadsThirtyTwoBitPicturesAndReturns24Bit) {
  for (int size : {3, 8}) {
    const Bitmap original = testing::RandomPicture(21, 40, 33);
    Bitmap wide = original;
    wide.setFormat(PixelFormat::Bgra32);
    RunContext ctx;
    const Bitmap result = MedianFilter(wide, size, ctx);
    EXPECT_EQ(result.format(), PixelFormat::Bgr24);
    EXPECT_EQ(result, testing::MedianReference(original, size)) << size;
  }
}

TEST(MedianFilter, ServesTheMessageLoopPerColumnAndStopsLeavingTheRestWhite) {
  const ThreadCountScope oneThread(1);
  const Bitmap original = testing::RandomPicture(8, 21, 44);
  for (int size : {5, 6}) {
    const Bitmap full = testing::MedianReference(original, size);
    for (int stopAt : {0, 1, 4}) {
      TestRun ctx(RunKind::Quiet);
      ctx.stopAtPump = stopAt;
      const Bitmap result = MedianFilter(original, size, ctx);
      // The stop arrives in the call before column stopAt - 1: earlier columns are done.
      const int doneColumns = stopAt == 0 ? 8 : stopAt - 1;
      EXPECT_EQ(ctx.pumps, stopAt == 0 ? 8 : stopAt);
      for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 8; ++x)
          EXPECT_EQ(result.colourAt(x, y), x < doneColumns ? full.colourAt(x, y) : kWhite)
              << size << " " << stopAt << " " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace velloria
