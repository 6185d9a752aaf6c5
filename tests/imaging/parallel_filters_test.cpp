// The passes that split their rows over threads give the same bytes with one, two and
// three threads, on pictures whose heights do not divide evenly (and on single rows and
// columns, where some bands get no interior row at all).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/parallel_rows.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"
#include "imaging/texture_overlay.h"
#include "support/run_contexts.h"
#include "thread_count_scope.h"

namespace velloria {
namespace {

// Random bytes, the same for every run; 32-bit pictures get random alpha too.
Bitmap Noise(int width, int height, uint32_t seed, PixelFormat format = PixelFormat::Bgr24) {
  // Every byte of the pixel is filled, including alpha when bytesPerPixel is 4, so 32-bit inputs
  // carry random alpha.
  Bitmap picture(width, height, format);
  // A fixed seed gives the same picture on every call, so the one-thread and many-thread runs read
  // identical inputs.
  std::mt19937 generator(seed);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = picture.row(y);
    // generator() >> 24 keeps the top 8 bits of each 32-bit draw.
    for (int i = 0; i < width * picture.bytesPerPixel(); ++i)
      row[i] = static_cast<uint8_t>(generator() >> 24);
  }
  return picture;
}

// A picture with large flat areas and few colours, as drawings have (and as the colour
// memo of the HLS passes meets them).
Bitmap Patches(int width, int height) {
  // Red is constant across blocks 7 pixels wide and green across bands 5 rows tall, which gives
  // few distinct values. Blue follows x + y mod 200.
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setColour(x, y, RgbColour((x / 7) * 37 % 256, (y / 5) * 53 % 256, (x + y) % 200));
  return picture;
}

// `name` is printed when a check fails, and the memo test searches it for "colour".
struct Pass {
  const char* name;
  // Makes the pass's result from its input picture.
  std::function<Bitmap(const Bitmap&)> run;
};

// The list is built once on first use and shared by all tests. Lambdas that take Bitmap by value
// work on their own copy; those that take a const reference build a separate output, so `input` is
// never changed.
const std::vector<Pass>& Passes() {
  static const std::vector<Pass> passes = {
      {"blur",
       [](Bitmap p) {
         BlurImage(p);
         return p;
       }},
      {"soften",
       [](Bitmap p) {
         SoftenImage(p);
         return p;
       }},
      {"sharpen",
       [](Bitmap p) {
         Sharpen(p);
         return p;
       }},
      {"detail enhancement",
       [](Bitmap p) {
         RunContext ctx;
         ctx.Processing = true;
         EnhanceDetails(p, 70, ctx);
         return p;
       }},
      {"detail enhancement, means far apart",
       [](Bitmap p) {
         // This case sets MeanRed instead of Processing and uses a negative amount, so it runs
         // different settings from the case above.
         RunContext ctx;
         ctx.MeanRed = 90000;
         EnhanceDetails(p, -40, ctx);
         return p;
       }},
      {"local contrast into a second picture",
       [](const Bitmap& p) {
         // The output is compared whole, so the border LocalContrast does not write must also
         // agree between thread counts.
         Bitmap out(p.width(), p.height());
         LocalContrast(p, out, 200);
         return out;
       }},
      {"histogram equalisation",
       [](Bitmap p) {
         EqualizeHistogram(p, 0.6f);
         return p;
       }},
      {"invert",
       [](Bitmap p) {
         InvertColours(p);
         return p;
       }},
      {"brightness",
       [](Bitmap p) {
         AdjustBrightness(p, 35);
         return p;
       }},
      {"contrast",
       [](Bitmap p) {
         AdjustContrast(p, 100, -60);
         return p;
       }},
      {"blend multiply",
       [](const Bitmap& p) {
         // The pass writes into `second`, whose bytes come from seed 99 at every size.
         Bitmap second = Noise(p.width(), p.height(), 99);
         BlendMultiply(p, second, 120, 200, 30);
         return second;
       }},
      {"enhance colours",
       [](Bitmap p) {
         // Source and destination are the same bitmap. The -150 case below runs the same call with
         // a negative amount.
         EnhanceColours(p, p, 45);
         return p;
       }},
      {"enhance colours, pixel by pixel",
       [](Bitmap p) {
         EnhanceColours(p, p, -150);
         return p;
       }},
      {"boost colours",
       [](const Bitmap& p) {
         Bitmap out(p.width(), p.height());
         BoostHlsColours(p, out);
         return out;
       }},
      {"colourize from source",
       [](const Bitmap& p) {
         Bitmap drawing = Noise(p.width(), p.height(), 5);
         ColourizeFromSource(p, drawing);
         return drawing;
       }},
      {"stretch larger",
       [](const Bitmap& p) {
         // The odd scale factors keep output rows from lining up with whole input rows or with the
         // thread bands.
         Bitmap out(p.width() * 2 + 1, p.height() * 3 + 2);
         BilinearStretch(p, out);
         return out;
       }},
      {"stretch smaller to 32-bit",
       [](const Bitmap& p) {
         // Rounding up keeps small inputs non-empty: 1 x 1 becomes (1 + 1) / 2 = 1 by (1 + 2) / 3
         // = 1. The output is 32-bit although the input is 24-bit.
         Bitmap out((p.width() + 1) / 2, (p.height() + 2) / 3, PixelFormat::Bgra32);
         BilinearStretch(p, out);
         return out;
       }},
      {"resample",
       [](Bitmap p) {
         Bitmap out(p.width() * 2 + 3, p.height() + 4);
         BilinearResample(p, out);
         return out;
       }},
      {"nearest resize 32-bit",
       [](Bitmap p) {
         Bitmap out(p.width() + 5, p.height() * 2 + 1);
         ResizeNearest32(p, out);
         return out;
       }},
      {"rotate 32-bit",
       [](const Bitmap& p) {
         Bitmap out;
         RotateBitmap32(p, out, 30);
         return out;
       }},
      {"quarter turn right",
       [](Bitmap p) {
         Rotate90(p, 90);
         return p;
       }},
      {"quarter turn left, 32-bit",
       [](Bitmap p) {
         // The format is changed first, so the quarter turn runs on 32-bit pixels.
         p.setFormat(PixelFormat::Bgra32);
         Rotate90(p, -90);
         return p;
       }},
      {"median 3x3",
       [](const Bitmap& p) {
         RunContext ctx;
         return MedianFilter(p, 3, ctx);
       }},
      {"median 5x5",
       [](const Bitmap& p) {
         RunContext ctx;
         return MedianFilter(p, 5, ctx);
       }},
      {"median 7x7",
       [](const Bitmap& p) {
         RunContext ctx;
         return MedianFilter(p, 7, ctx);
       }},
      {"block contrast",
       [](Bitmap p) {
         RunContext ctx;
         BlockContrast(p, 20, ctx);
         return p;
       }},
      {"rotate 24-bit by 30",
       [](const Bitmap& p) {
         RunContext ctx;
         Bitmap out;
         RotateBitmap24(p, out, 30, ctx);
         return out;
       }},
      {"rotate 24-bit by -30",
       [](const Bitmap& p) {
         RunContext ctx;
         Bitmap out;
         RotateBitmap24(p, out, -30, ctx);
         return out;
       }},
      {"texture overlay",
       [](Bitmap p) {
         // The texture is 6 x 4, smaller than most test pictures, and is rebuilt from seed 17 on
         // every call.
         OverlayTexture(p, Noise(6, 4, 17), 60);
         return p;
       }},
  };
  return passes;
}

struct Size {
  int width, height;
};

// The scope object lives only for this call, so the thread count it sets covers just this pass.
Bitmap RunWith(int threads, const Pass& pass, const Bitmap& input) {
  const ThreadCountScope scope(threads);
  return pass.run(input);
}

TEST(ParallelFilters, SameBytesWithOneTwoAndThreeThreads) {
  // Besides 1 x 1 and the single rows and columns, most heights (11, 17, 67, 251) are primes, so
  // bands of 2, 3 or 4 cannot split them evenly.
  const Size sizes[] = {{1, 1},   {1, 9},   {9, 1},   {2, 2},    {7, 5},   {3, 4},
                        {13, 11}, {31, 17}, {66, 67}, {23, 251}, {150, 11}};
  for (const Pass& pass : Passes()) {
    for (const Size& size : sizes) {
      for (const Bitmap& input :
           {Noise(size.width, size.height, 2026), Patches(size.width, size.height)}) {
        // The one-thread result is the baseline each threaded run must equal byte for byte.
        const Bitmap one = RunWith(1, pass, input);
        for (int threads : {2, 3, 4}) {
          EXPECT_TRUE(RunWith(threads, pass, input) == one)
              << pass.name << ", " << size.width << "x" << size.height << ", " << threads
              << " threads";
        }
      }
    }
  }
}

// The count is set with SetThreadCount directly rather than a scope, so it is set back to 0 by
// hand before the checks run.
TEST(ParallelFilters, HistogramCountsAddUpOverTheBands) {
  for (const Size& size : {Size{1, 1}, Size{1, 9}, Size{7, 5}, Size{31, 17}}) {
    Bitmap input = Noise(size.width, size.height, 8);
    SetThreadCount(1);
    const ChannelHistograms one = ComputeHistograms(input);
    SetThreadCount(3);
    const ChannelHistograms three = ComputeHistograms(input);
    SetThreadCount(0);
    // Each channel's counts are compared one by one, so counts merged from three bands must equal
    // those of one pass.
    EXPECT_EQ(three.red, one.red) << size.width << "x" << size.height;
    EXPECT_EQ(three.green, one.green) << size.width << "x" << size.height;
    EXPECT_EQ(three.blue, one.blue) << size.width << "x" << size.height;
  }
}

// Large enough for the colour memo of the HLS passes, which every band keeps for itself.
TEST(ParallelFilters, ColourPassesWithTheMemoGiveTheSameBytes) {
  // The picture is large so the HLS colour memo is actually used, and each band keeps its own copy
  // of the memo.
  const Bitmap input = Patches(1031, 1023);
  for (const Pass& pass : Passes()) {
    const std::string name = pass.name;
    // This picks the four passes named with "colour": both enhance colours cases, boost colours
    // and colourize from source.
    if (name.find("colour") == std::string::npos) continue;
    const Bitmap one = RunWith(1, pass, input);
    EXPECT_TRUE(RunWith(3, pass, input) == one) << pass.name;
  }
}

}  // namespace
}  // namespace velloria

namespace velloria {
namespace {

TEST(ParallelFilters, AStoppedMedianKeepsWholeFinishedColumnsAndLeavesTheRestWhite) {
  const Bitmap input = Noise(300, 40, 31);
  RunContext quiet;
  // The uninterrupted result at one size is the reference for both thread counts.
  const Bitmap full = MedianFilter(input, 3, quiet);
  for (int threads : {1, 3}) {
    const ThreadCountScope scope(threads);
    TestRun ctx(RunKind::Quiet);
    // The stop comes at the third pump, partway through the columns.
    ctx.stopAtPump = 3;
    const Bitmap stopped = MedianFilter(input, 3, ctx);
    int finished = 0, white = 0;
    for (int x = 0; x < input.width(); ++x) {
      bool same = true, allWhite = true;
      for (int y = 0; y < input.height(); ++y) {
        same = same && stopped.colourAt(x, y) == full.colourAt(x, y);
        allWhite = allWhite && stopped.colourAt(x, y) == kWhite;
      }
      // Each column must be either entirely the finished median or entirely white, never half
      // written.
      EXPECT_TRUE(same || allWhite) << "column " << x << ", " << threads << " threads";
      // Every finished column lies left of every white one.
      if (same && !allWhite) {
        // `white` must still be zero here, which means no white column came before this finished
        // one.
        EXPECT_EQ(white, 0) << "column " << x << ", " << threads << " threads";
        ++finished;
      } else if (allWhite) {
        ++white;
      }
    }
    // Requiring both kinds shows the stop fell after some work was done and before all of it.
    EXPECT_GT(finished, 0) << threads << " threads";
    EXPECT_GT(white, 0) << threads << " threads";
  }
}

}  // namespace
}  // namespace velloria
