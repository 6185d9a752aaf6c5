// Rectangles, ellipses and polygons: which pixels the pen and the brush cover.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "canvas_test_util.h"
#include "imaging/random.h"

namespace velloria {
namespace {

using canvas_test::Marked;
using canvas_test::Sheet;
using Art = std::vector<std::string>;

TEST(CanvasRectangle, PenOutlineInsideTheBoxBrushInside) {
  struct Case {
    const char* name;
    PixelRect box;
    int width;
    PenStyle pen;
    BrushStyle brush;
    Art expected;
  };
  // clang-format off
  const Case cases[] = {
      {"4x3 pen and brush", {1, 1, 5, 4}, 1, PenStyle::Solid, BrushStyle::Solid,
       {"......", ".####.", ".#oo#.", ".####.", "......"}},
      {"corners reversed", {5, 4, 1, 1}, 1, PenStyle::Solid, BrushStyle::Solid,
       {"......", ".####.", ".#oo#.", ".####.", "......"}},
      {"clear brush", {1, 1, 5, 4}, 1, PenStyle::Solid, BrushStyle::Clear,
       {"......", ".####.", ".#..#.", ".####.", "......"}},
      {"clear pen", {1, 1, 5, 4}, 1, PenStyle::Clear, BrushStyle::Solid,
       {"......", ".oooo.", ".oooo.", ".oooo.", "......"}},
      {"width 2", {0, 0, 6, 5}, 2, PenStyle::Solid, BrushStyle::Solid,
       {"######", "######", "##oo##", "######", "######"}},
      // Border walk clockwise from the top-left: top 0..3, right 4..5, bottom 6..8, left 9.
      {"dotted", {0, 0, 4, 3}, 1, PenStyle::Dot, BrushStyle::Clear,
       {"###...", "......", "###...", "......", "......"}},
      {"clipped", {-3, -2, 2, 2}, 1, PenStyle::Solid, BrushStyle::Solid,
       {"o#....", "##....", "......", "......", "......"}},
      {"empty box", {2, 2, 2, 4}, 1, PenStyle::Solid, BrushStyle::Solid,
       {"......", "......", "......", "......", "......"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Sheet s(6, 5);
    s.canvas.pen.width = c.width;
    s.canvas.pen.style = c.pen;
    s.canvas.brush.style = c.brush;
    s.canvas.rectangle(c.box);
    EXPECT_EQ(s.art(), c.expected) << c.name;
  }
}

TEST(CanvasRectangle, FillRectAndFrameRectUseTheBrushOnly) {
  Sheet s(5, 4);
  s.canvas.fillRect({-1, -1, 2, 2});
  s.canvas.brush.colour = kBlack;
  s.canvas.frameRect({2, 0, 5, 4});
  EXPECT_EQ(s.art(), (Art{"oo###", "oo#.#", "..#.#", "..###"}));
  s.canvas.brush.style = BrushStyle::Clear;
  s.canvas.fillRect({0, 0, 5, 4});
  EXPECT_EQ(s.art()[3], "..###");
}

TEST(CanvasEllipse, SmallBoxesOutlineAndFill) {
  struct Case {
    const char* name;
    PixelRect box;
    PenStyle pen;
    Art expected;
  };
  // clang-format off
  const Case cases[] = {
      {"1x1", {1, 1, 2, 2}, PenStyle::Solid, {".......", ".#.....", ".......", "......."}},
      {"2x2", {0, 0, 2, 2}, PenStyle::Solid, {"##.....", "##.....", ".......", "......."}},
      {"2x2 clear pen", {0, 0, 2, 2}, PenStyle::Clear, {"oo.....", "oo.....", ".......", "......."}},
      // (2i-3)^2 + (2j-3)^2 <= 16: the 4x4 square less its corners.
      {"4x4", {0, 0, 4, 4}, PenStyle::Solid, {".##....", "#oo#...", "#oo#...", ".##...."}},
      // 9 (2i-6)^2 + 49 (2j-2)^2 <= 441: columns 1..5, 0..6, 1..5.
      {"7x3", {0, 0, 7, 3}, PenStyle::Solid, {".#####.", "#ooooo#", ".#####.", "......."}},
      {"corners reversed", {7, 3, 0, 0}, PenStyle::Solid, {".#####.", "#ooooo#", ".#####.", "......."}},
      {"zero height", {0, 1, 7, 1}, PenStyle::Solid, {".......", ".......", ".......", "......."}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Sheet s(7, 4);
    s.canvas.pen.style = c.pen;
    s.canvas.ellipse(c.box);
    EXPECT_EQ(s.art(), c.expected) << c.name;
  }
}

TEST(CanvasEllipse, CirclesWithThinAndWidePens) {
  Sheet five(5, 5);
  five.canvas.ellipse(0, 0, 5, 5);  // the 5x5 square less its corners
  EXPECT_EQ(five.art(), (Art{".###.", "#ooo#", "#ooo#", "#ooo#", ".###."}));

  // 7x7: (2i-6)^2 + (2j-6)^2 <= 49. Width 1: pixels with a 4-neighbour outside.
  Sheet thin(7, 7);
  thin.canvas.ellipse(0, 0, 7, 7);
  EXPECT_EQ(thin.art(),
            (Art{"..###..", ".#ooo#.", "#ooooo#", "#ooooo#", "#ooooo#", ".#ooo#.", "..###.."}));
  // Width 2: also everything outside the ellipse of the box inset by 2 (a 3x3 square).
  Sheet wide(7, 7);
  wide.canvas.pen.width = 2;
  wide.canvas.ellipse(0, 0, 7, 7);
  EXPECT_EQ(wide.art(),
            (Art{"..###..", ".#####.", "##ooo##", "##ooo##", "##ooo##", ".#####.", "..###.."}));
  Sheet ring(7, 7);
  ring.canvas.brush.style = BrushStyle::Clear;
  ring.canvas.ellipse(0, 0, 7, 7);
  EXPECT_EQ(ring.art(),
            (Art{"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}));
}

// The ellipse rule evaluated pixel by pixel with exact integers.
bool InEllipse(int64_t i, int64_t j, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  __extension__ typedef __int128 Wide;
  const Wide a = x2 - x1, b = y2 - y1, x = 2 * i + 1 - x1 - x2, y = 2 * j + 1 - y1 - y2;
  if (a <= 0 || b <= 0) return false;
  return x * x * b * b + y * y * a * a <= a * a * b * b;
}

TEST(CanvasEllipse, NestedWideRingsLeaveNoGapsAndHugeBoxesClip) {
  // Rings of the boxes (-i, -i, W + i, H + i), pen width 2, clear brush: every pixel
  // outside the first ring's inside is drawn, even far into the corners.
  const int w = 40, h = 30;
  Sheet s(w, h);
  s.canvas.pen.width = 2;
  s.canvas.brush.style = BrushStyle::Clear;
  for (int i = 0; i <= 40; ++i) s.canvas.ellipse(-i, -i, w + i, h + i);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool inside = InEllipse(x, y, 2, 2, w - 2, h - 2);
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        inside = inside && InEllipse(x + dx, y + dy, 0, 0, w, h);
      EXPECT_EQ(s.bitmap.colourAt(x, y) == kWhite, inside) << x << "," << y;
    }

  // A box billions of pixels wide around the picture: all inside, brush only.
  Sheet big(9, 6);
  big.canvas.ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(big.art(),
            (Art{"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}));
  // Its outline far outside draws nothing; a huge ring crossing the picture follows the rule.
  big.bitmap.fill(kWhite);
  big.canvas.brush.style = BrushStyle::Clear;
  big.canvas.ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
  EXPECT_TRUE(Marked(big.bitmap).empty());
  struct Box {
    int x1, y1, x2, y2;
  };
  // The right end of a flat giant, and a narrow one billions of rows tall.
  for (const Box& b : {Box{-1000000003, -1000000000, 5, 1000000006}, Box{1, -5, 8, 1000000000}}) {
    big.bitmap.fill(kWhite);
    big.canvas.ellipse(b.x1, b.y1, b.x2, b.y2);
    int drawn = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 9; ++x) {
        const bool in = InEllipse(x, y, b.x1, b.y1, b.x2, b.y2);
        bool allIn = in;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          allIn = allIn && InEllipse(x + dx, y + dy, b.x1, b.y1, b.x2, b.y2);
        EXPECT_EQ(big.bitmap.colourAt(x, y) == kBlack, in && !allIn) << x << "," << y;
        drawn += in && !allIn;
      }
    EXPECT_GT(drawn, 0);
  }
}

TEST(CanvasPolygon, TriangleFillAndOutline) {
  const std::vector<PixelPoint> triangle{{0, 0}, {4, 0}, {0, 4}};
  Sheet fill(6, 6);
  fill.canvas.pen.style = PenStyle::Clear;
  fill.canvas.polygon(triangle);  // centres with i, j >= 0 and i + j < 4
  EXPECT_EQ(fill.art(), (Art{"oooo..", "ooo...", "oo....", "o.....", "......", "......"}));
  Sheet both(6, 6);
  both.canvas.polygon(triangle);  // the outline closes it to i + j <= 4
  EXPECT_EQ(both.art(), (Art{"#####.", "#oo#..", "#o#...", "##....", "#.....", "......"}));
}

TEST(CanvasPolygon, FlatPolygonOnOneRowDrawsOnlyItsOutline) {
  // Every corner on row 1: no area to fill (and no arithmetic on an empty edge list).
  const std::vector<PixelPoint> flat{{0, 1}, {3, 1}, {5, 1}};
  Sheet s(6, 3);
  s.canvas.polygon(flat);
  EXPECT_EQ(s.art(), (Art{"......", "######", "......"}));
  Sheet fillOnly(6, 3);
  fillOnly.canvas.pen.style = PenStyle::Clear;
  fillOnly.canvas.polygon(flat);
  EXPECT_EQ(fillOnly.art(), (Art{"......", "......", "......"}));
}

TEST(CanvasPolygon, AlternateFillLeavesTheInnerSquareOpen) {
  // The outer square, a bridge in to the inner square traced the same way round, and back.
  Sheet s(7, 7);
  s.canvas.pen.style = PenStyle::Clear;
  s.canvas.polygon(std::vector<PixelPoint>{
      {0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}});
  EXPECT_EQ(s.art(),
            (Art{"oooooo.", "oooooo.", "oo..oo.", "oo..oo.", "oooooo.", "oooooo.", "......."}));
}

TEST(CanvasPolygon, BoxPolygonFillsLikeFillRectAndHugePolygonsClip) {
  Sheet poly(7, 6), rect(7, 6);
  poly.canvas.pen.style = PenStyle::Clear;
  poly.canvas.polygon(std::vector<PixelPoint>{{1, 1}, {5, 1}, {5, 4}, {1, 4}});
  rect.canvas.fillRect({1, 1, 5, 4});
  EXPECT_EQ(poly.bitmap, rect.bitmap);

  Sheet big(5, 4);
  big.canvas.pen.style = PenStyle::Clear;
  big.canvas.polygon(std::vector<PixelPoint>{{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MAX}});
  EXPECT_EQ(big.art(), (Art{"ooooo", "ooooo", "ooooo", "ooooo"}));
  big.canvas.pen.style = PenStyle::Solid;
  big.canvas.pen.width = 3;
  big.canvas.polygon(std::vector<PixelPoint>{{-900000000, 2}, {900000000, 2}, {7, -80000000}});
  EXPECT_EQ(big.art()[2], "#####");
  big.canvas.polygon(std::vector<PixelPoint>{{1, 1}});  // too few points: nothing, no crash
}

// Even-odd with the top-left rule, pixel by pixel: count the edges crossing row j at or
// left of column i.
bool InPolygon(int i, int j, const std::vector<PixelPoint>& p) {
  int count = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    PixelPoint a = p[k], b = p[(k + 1) % p.size()];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (j < a.y || j >= b.y) continue;
    const long long dy = b.y - a.y;
    if (static_cast<long long>(a.x) * dy + static_cast<long long>(j - a.y) * (b.x - a.x) <=
        static_cast<long long>(i) * dy)
      ++count;
  }
  return count % 2 == 1;
}

TEST(CanvasPolygon, FillMatchesTheCrossingRuleOnRandomPolygons) {
  RandomGenerator rng(11);
  for (int k = 0; k < 80; ++k) {
    std::vector<PixelPoint> points(3 + rng.Random(6));
    for (PixelPoint& p : points) p = {rng.Random(30) - 5, rng.Random(24) - 4};
    Sheet s(19, 15);
    s.canvas.pen.style = PenStyle::Clear;
    s.canvas.polygon(points);
    for (int j = 0; j < 15; ++j)
      for (int i = 0; i < 19; ++i)
        ASSERT_EQ(s.bitmap.colourAt(i, j) == canvas_test::kBrushColour, InPolygon(i, j, points))
            << "polygon " << k << " pixel " << i << "," << j;
  }
}

}  // namespace
}  // namespace velloria
