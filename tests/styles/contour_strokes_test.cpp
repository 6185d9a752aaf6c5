// The contour layer (AddContourStrokes) and the box median (BoxMedian), worked out by
// hand on tiny pictures, against a literal padded-window median, and on stopping.
#include "styles/contour_strokes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "imaging/colour.h"
#include "imaging/filters.h"
#include "styles/box_median.h"
#include "support/run_contexts.h"
#include "thread_count_scope.h"

namespace velloria {
namespace {

Bitmap Grey(int w, int h, const std::vector<int>& values) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v = values[y * w + x];
      b.setColour(x, y, RgbColour(v, v, v));
    }
  return b;
}

int Red(const Bitmap& b, int x, int y) { return RedOf(b.colourAt(x, y)); }

// A 4 x 4 vertical step, columns 0, 1 black and 2, 3 white. With the layer's values
// (threshold 4, intensity 180, length 20) the edge pixels (1|2, 1|2) have Gx = -255, Gy = 0:
// A = 127, limit 31*20 div 50 = 12, h = 63*20 div 50 - count - (150 - 180) div 4 = 32 - count.
// The angle 1.5707 gives dx = 0 and dy = count - 1 (count >= 1). So each edge pixel lowers
// itself by 32 + 32 + 31 + 31, its neighbours one row away by 30 (count 2) and two rows
// away by 29 (count 3); row 3 and column 3 are never touched.
// Column 1 and 2, row 0: 30 (from row 1) + 29 (from row 2) = 59 -> 196.
// Rows 1 and 2: 126 + 30 = 156 -> 99.
TEST(AddContourStrokes, VerticalStepHandWorked) {
  const Bitmap source =
      Grey(4, 4, {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});
  Bitmap layer = Bitmap::Filled(9, 9, 0);
  RunContext ctx;
  AddContourStrokes(source, layer, 4, 180, 20, ctx);
  ASSERT_TRUE(layer.sameSize(source));
  const int expected[4][4] = {
      {255, 196, 196, 255}, {255, 99, 99, 255}, {255, 99, 99, 255}, {255, 255, 255, 255}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(layer.colourAt(x, y), RgbColour(expected[y][x], expected[y][x], expected[y][x]))
          << x << "," << y;
    }
}

TEST(AddContourStrokes, FlatAndTinyPicturesStayWhite) {
  for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {31, 2}, {7, 5}}) {
    const Bitmap source = Bitmap::Filled(w, h, RgbColour(0, 90, 200));
    Bitmap layer;
    RunContext ctx;
    AddContourStrokes(source, layer, 0, 255, 100, ctx);
    EXPECT_EQ(layer, Bitmap::Filled(w, h, kWhite)) << w << "x" << h;
  }
  // A 32-bit source gives a 32-bit layer.
  const Bitmap source = Bitmap::Filled(5, 5, 0, PixelFormat::Bgra32);
  Bitmap layer;
  RunContext ctx;
  AddContourStrokes(source, layer, 4, 180, 20, ctx);
  EXPECT_EQ(layer.format(), PixelFormat::Bgra32);
  EXPECT_EQ(layer.colourAt(2, 2), kWhite);
}

// A tall stripe picture with edges on every row: the stop served after row 20 keeps the
// strokes drawn so far; rows beyond the reach of row 20's strokes stay white.
TEST(AddContourStrokes, StopsAfterTwentyRowsWithReports) {
  std::vector<int> v(12 * 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 12; ++x) v[y * 12 + x] = x < 6 ? 0 : 255;
  const Bitmap source = Grey(12, 100, v);
  Bitmap full;
  TestRun quiet;
  AddContourStrokes(source, full, 4, 180, 20, quiet);
  EXPECT_EQ(quiet.pumps, 4);      // rows 20, 40, 60, 80
  EXPECT_EQ(quiet.refreshes, 0);  // the layer is never shown as the drawing
  ASSERT_EQ(quiet.reports.size(), 98u);
  EXPECT_EQ(quiet.reports.back(), (std::array<int, 4>{98 * 100 / 100, 99, 1, 2}));
  EXPECT_LT(Red(full, 6, 60), 255);

  Bitmap stopped;
  TestRun stopper;
  stopper.stopAtPump = 1;
  AddContourStrokes(source, stopped, 4, 180, 20, stopper);
  EXPECT_EQ(stopper.reports.size(), 20u);
  EXPECT_LT(Red(stopped, 6, 10), 255);
  EXPECT_EQ(Red(stopped, 6, 10), Red(full, 6, 10));
  for (int y = 40; y < 100; ++y) EXPECT_EQ(Red(stopped, 6, y), 255) << y;

  // In a preview (parameters window visible) nothing is reported, pumped or stopped.
  TestRun preview;
  preview.stopAtPump = 1;
  preview.ForPreview = true;
  Bitmap previewed;
  AddContourStrokes(source, previewed, 4, 180, 20, preview);
  EXPECT_EQ(preview.pumps, 0);
  EXPECT_TRUE(preview.reports.empty());
  EXPECT_EQ(previewed, full);
}

TEST(AddContourStrokes, OptionsOnlyThroughApplyContourOptions) {
  const Bitmap source =
      Grey(4, 4, {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});
  Bitmap layer;
  RunContext ctx;
  AddContourStrokes(source, layer, 4, 180, 20, ctx);
  Bitmap softened = layer;
  SoftenImage(softened);
  Bitmap finished = layer;
  ApplyContourOptions(finished, SelfFinishing{true, nullptr, 0});
  EXPECT_EQ(finished, softened);
  EXPECT_NE(finished, layer);
}

// The box median written out literally: the padded picture drawn four times, the sorted
// window, the smallest level with (b*b - 1) div 2 values at or below it.
Bitmap LiteralBoxMedian(const Bitmap& in, int size) {
  const int b = std::clamp(size, 2, 11);
  const int w = in.width(), h = in.height();
  Bitmap padded = Bitmap::Filled(w + 2 * b, h + 2 * b, kWhite);
  for (auto [ox, oy] : {std::pair{0, 0}, {0, b}, {b, 0}, {b, b}})
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) padded.setColour(x + ox, y + oy, in.colourAt(x, y));
  Bitmap paddedOut = Bitmap::Filled(w + 2 * b, h + 2 * b, 0);
  const int rank = (b * b - 1) / 2;
  for (int i = 0; i <= h + b - 1; ++i)
    for (int j = 0; j <= w + b - 1; ++j)
      for (int c = 0; c < 3; ++c) {
        std::vector<int> window;
        for (int r = i; r < i + b; ++r)
          for (int s = j; s < j + b; ++s) window.push_back(padded.pixel(s, r)[c]);
        std::sort(window.begin(), window.end());
        int v = window[0];
        for (int level = window[0]; level <= 255; ++level) {
          if (std::count_if(window.begin(), window.end(), [&](int x) { return x <= level; }) >=
              rank) {
            v = level;
            break;
          }
        }
        paddedOut.pixel(j + b / 2, i + b / 2)[c] = static_cast<uint8_t>(v);
      }
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.setColour(x, y, paddedOut.colourAt(x + b, y + b));
  return out;
}

Bitmap Noise(int w, int h, uint32_t seed) {
  RandomGenerator g(seed);
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.setColour(x, y, RgbColour(g.Random(256), g.Random(256), g.Random(256)));
  return b;
}

TEST(BoxMedian, MatchesTheLiteralPaddedWindow) {
  // Every window size, and pictures narrower or shorter than the window (white gaps in
  // the padding), odd widths for row padding.
  for (auto [w, h] : {std::pair{1, 1}, {3, 1}, {1, 7}, {7, 5}, {13, 11}, {4, 23}})
    for (int size : {1, 2, 3, 4, 5, 8, 11, 20}) {
      const Bitmap in = Noise(w, h, static_cast<uint32_t>(w * 100 + h * 7 + size));
      Bitmap out = in;
      RunContext ctx;
      BoxMedian(in, out, size, 1, 1, ctx);
      EXPECT_EQ(out, LiteralBoxMedian(in, size)) << w << "x" << h << " size " << size;
    }
}

TEST(BoxMedian, HandWorkedValues) {
  RunContext ctx;
  // b = 2 (size 1): window rows y - 1 .. y, columns x - 1 .. x, (b*b - 1) div 2 = 1: the
  // minimum. Row -1 repeats row 1, which a one-row picture lacks: white. Column -1 is
  // column 1. So [10 20 30] -> min(20,10) = 10, min(10,20) = 10, min(20,30) = 20.
  Bitmap row = Grey(3, 1, {10, 20, 30});
  BoxMedian(row, row, 1, 1, 1, ctx);  // in place
  EXPECT_EQ(row, Grey(3, 1, {10, 10, 20}));

  // b = 3: the low median of the nine values 0..8 around (1, 1) is 3 (four values <= 3).
  Bitmap square = Grey(3, 3, {8, 1, 5, 3, 0, 7, 6, 2, 4});
  Bitmap out = square;
  BoxMedian(square, out, 3, 1, 1, ctx);
  EXPECT_EQ(Red(out, 1, 1), 3);

  // Flat 30 x 30 of 50: near the far corner white follows the picture. Size 20 is b = 11
  // (60 values needed): at (28, 28) the window holds 7 x 7 = 49 picture values -> white;
  // at (27, 27) 8 x 8 = 64 -> 50. Size 10 is b = 10 (49 needed; rows y - 5 .. y + 4):
  // (28, 28) holds 7 x 7 = 49 -> 50.
  const Bitmap flat = Bitmap::Filled(30, 30, RgbColour(50, 50, 50));
  for (auto [size, at28, at27] : {std::tuple{20, 255, 50}, {25, 255, 50}, {10, 50, 50}}) {
    Bitmap o = flat;
    BoxMedian(flat, o, size, 1, 1, ctx);
    EXPECT_EQ(Red(o, 28, 28), at28) << size;
    EXPECT_EQ(Red(o, 27, 27), at27) << size;
    EXPECT_EQ(Red(o, 0, 0), 50) << size;
  }
}

TEST(BoxMedian, ProgressAndStopLeaveTheOutput) {
  const ThreadCountScope oneThread(1);
  const Bitmap in = Noise(9, 20, 5);
  TestRun run;
  Bitmap out = in;
  BoxMedian(in, out, 4, 2, 3, run);  // b = 4: rows i = 0 .. 23, total 20 - 4 - 1
  ASSERT_EQ(run.reports.size(), 24u);
  EXPECT_EQ(run.reports.front(), (std::array<int, 4>{0, 15, 2, 3}));
  EXPECT_EQ(run.reports.back(), (std::array<int, 4>{23, 15, 2, 3}));
  EXPECT_EQ(run.pumps, 24);

  TestRun stopper;
  stopper.stopAtPump = 5;
  Bitmap untouched = Bitmap::Filled(9, 20, RgbColour(1, 2, 3));
  BoxMedian(in, untouched, 4, 1, 1, stopper);
  EXPECT_EQ(untouched, Bitmap::Filled(9, 20, RgbColour(1, 2, 3)));
  EXPECT_EQ(stopper.pumps, 5);
}

}  // namespace
}  // namespace velloria
