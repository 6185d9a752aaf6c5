// Pen lines: the width-1 walk with its end point excluded and its tie rule, joins of
// consecutive lineTo calls, the dotted pattern, wide round pens and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "canvas_test_util.h"
#include "imaging/random.h"

namespace velloria {
namespace {

using canvas_test::Art;
using canvas_test::Marked;
using canvas_test::Sheet;
using Points = std::vector<std::pair<int, int>>;

Points InRowOrder(Points p) {
  std::sort(p.begin(), p.end(), [](auto a, auto b) {
    return std::pair(a.second, a.first) < std::pair(b.second, b.first);
  });
  return p;
}

TEST(CanvasLine, WidthOnePixelsEndExcludedTiesUpOrLeft) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    Points pixels;
  };
  const Case cases[] = {
      {"horizontal", 1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {"horizontal leftwards", 5, 1, 1, 1, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
      {"vertical", 2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
      {"45 degrees", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"45 degrees up-right", 0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}}},
      // y = t/4: 0, 0.25, 0.5 (tie: upper pixel), 0.75
      {"shallow", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {"shallow reversed", 4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
      // y = 2 - t/4: 2, 1.75, 1.5 (tie: upper pixel), 1.25
      {"shallow rising", 0, 2, 4, 1, {{0, 2}, {1, 2}, {2, 1}, {3, 1}}},
      // y = 0.4 t: 0, 0.4, 0.8, 1.2, 1.6
      {"slope 2/5", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      // x = t/4: 0, 0.25, 0.5 (tie: left pixel), 0.75
      {"steep", 0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {"steep reversed", 1, 4, 0, 0, {{1, 4}, {1, 3}, {0, 2}, {0, 1}}},
      {"zero length", 3, 3, 3, 3, {}},
  };
  for (const Case& c : cases) {
    Sheet s(8, 6);
    s.canvas.moveTo(c.x0, c.y0);
    s.canvas.lineTo(c.x1, c.y1);
    EXPECT_EQ(Marked(s.bitmap), InRowOrder(c.pixels)) << c.name;
    EXPECT_EQ(s.canvas.penPosition().x, c.x1) << c.name;
    EXPECT_EQ(s.canvas.penPosition().y, c.y1) << c.name;
  }
}

TEST(CanvasLine, ConsecutiveLineToJoinsWithoutGaps) {
  Sheet s(7, 6);
  s.canvas.moveTo(1, 1);
  s.canvas.lineTo(5, 1);
  s.canvas.lineTo(5, 4);
  s.canvas.lineTo(1, 4);
  s.canvas.lineTo(1, 1);
  EXPECT_EQ(s.art(), (std::vector<std::string>{".......", ".#####.", ".#...#.", ".#...#.",
                                               ".#####.", "......."}));
  // A bend: (3,0) continues where the first segment stopped.
  Sheet t(7, 3);
  t.canvas.moveTo(0, 0);
  t.canvas.lineTo(3, 0);
  t.canvas.lineTo(6, 2);  // y = 2t/3: 0, 0.67, 1.33
  EXPECT_EQ(t.art(), (std::vector<std::string>{"####...", "....##.", "......."}));
}

TEST(CanvasLine, DottedPatternRunsAcrossLineToAndClipping) {
  Sheet s(12, 3);
  s.canvas.pen.style = PenStyle::Dot;
  // Pixels 0..8 of one walk: on 0,1,2, off 3,4,5, on 6,7,8 (the joint at 4 counted once).
  s.canvas.moveTo(0, 0);
  s.canvas.lineTo(4, 0);
  s.canvas.lineTo(9, 0);
  // moveTo restarts the count.
  s.canvas.moveTo(0, 1);
  s.canvas.lineTo(8, 1);
  // Steps left of the picture still count: x = -2..5 are steps 0..7.
  s.canvas.moveTo(-2, 2);
  s.canvas.lineTo(6, 2);
  EXPECT_EQ(s.art(), (std::vector<std::string>{"###...###...", "###...##....", "#...##......"}));
}

TEST(CanvasLine, ClearPenDrawsNothingButMoves) {
  Sheet s(4, 4);
  s.canvas.pen.style = PenStyle::Clear;
  s.canvas.moveTo(0, 0);
  s.canvas.lineTo(3, 3);
  EXPECT_TRUE(Marked(s.bitmap).empty());
  EXPECT_EQ(s.canvas.penPosition().x, 3);
}

TEST(CanvasLine, WidePenCoversCentresWithinHalfWidth) {
  // Width 3 along y = 5 from x = 2 to 6: rows 4..6, round caps reach columns 1 and 7
  // (distance sqrt(2) <= 1.5) but not 0 or 8 (distance 2).
  Sheet s(10, 9);
  s.canvas.pen.width = 3;
  s.canvas.moveTo(2, 5);
  s.canvas.lineTo(6, 5);
  EXPECT_EQ(s.art(), (std::vector<std::string>{"..........", "..........", "..........",
                                               "..........", ".#######..", ".#######..",
                                               ".#######..", "..........", ".........."}));
  // Width 2: the centre line runs at y = 4.5 from x = 1.5 to 5.5: rows 4 and 5,
  // caps reach columns 1 and 6 (distance 0.71) but not 0 or 7 (distance 1.58).
  Sheet t(9, 8);
  t.canvas.pen.width = 2;
  t.canvas.moveTo(2, 5);
  t.canvas.lineTo(6, 5);
  EXPECT_EQ(t.art(),
            (std::vector<std::string>{".........", ".........", ".........", ".........",
                                      ".######..", ".######..", ".........", "........."}));
}

// The wide-pen rule evaluated pixel by pixel in doubled coordinates.
bool WideCovers(int i, int j, int x0, int y0, int x1, int y1, int w) {
  const int s = w % 2 == 0 ? 1 : 0;
  const double ax = 2.0 * x0 - s, ay = 2.0 * y0 - s, bx = 2.0 * x1 - s, by = 2.0 * y1 - s;
  const double px = 2.0 * i, py = 2.0 * j, dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = ((px - ax) * dx + (py - ay) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return ex * ex + ey * ey <= double(w) * w + 1e-9;
}

TEST(CanvasLine, WidePenMatchesTheDistanceRuleOnRandomSegments) {
  RandomGenerator rng(7);
  for (int k = 0; k < 60; ++k) {
    const int x0 = rng.Random(40) - 10, y0 = rng.Random(40) - 10;
    const int x1 = rng.Random(40) - 10, y1 = rng.Random(40) - 10;
    const int w = 2 + rng.Random(7);
    if (x0 == x1 && y0 == y1) continue;
    Sheet s(21, 17);
    s.canvas.pen.width = w;
    s.canvas.moveTo(x0, y0);
    s.canvas.lineTo(x1, y1);
    for (int j = 0; j < 17; ++j)
      for (int i = 0; i < 21; ++i)
        ASSERT_EQ(s.bitmap.colourAt(i, j) != kWhite, WideCovers(i, j, x0, y0, x1, y1, w))
            << "segment " << x0 << "," << y0 << " - " << x1 << "," << y1 << " width " << w
            << " pixel " << i << "," << j;
  }
}

TEST(CanvasLine, HugeCoordinatesClipWithoutCrashing) {
  Sheet s(9, 7, PixelFormat::Bgra32);
  s.canvas.moveTo(INT_MIN, INT_MIN);
  s.canvas.lineTo(INT_MAX, INT_MAX);  // through (0,0), (1,1) ...
  EXPECT_EQ(s.bitmap.colourAt(3, 3), kBlack);
  EXPECT_EQ(s.bitmap.pixel(3, 3)[3], 255);
  EXPECT_EQ(Marked(s.bitmap).size(), 7u);
  // A horizontal line from far left to far right crosses the whole row.
  s.canvas.moveTo(-2000000000, 6);
  s.canvas.lineTo(2000000000, 6);
  EXPECT_EQ(Art(s.bitmap)[6], "#########");
  // Wide pens far outside and across.
  s.canvas.pen.width = 4;
  s.canvas.moveTo(INT_MIN, 3);
  s.canvas.lineTo(INT_MAX, 3);
  EXPECT_EQ(Art(s.bitmap)[2], "#########");
  s.canvas.moveTo(INT_MIN, INT_MIN);
  s.canvas.lineTo(INT_MIN, INT_MAX);
  s.canvas.polyline(std::vector<PixelPoint>{{-5, -5}, {-100, 200}, {20000, -9}});
  EXPECT_EQ(s.canvas.pixel(-1, 0), kNoColour);
  EXPECT_EQ(s.canvas.pixel(9, 0), kNoColour);
}

TEST(CanvasLine, PolylineLeavesItsLastPointAndThePenPosition) {
  Sheet s(5, 4);
  s.canvas.moveTo(4, 3);
  s.canvas.polyline(std::vector<PixelPoint>{{0, 0}, {3, 0}, {3, 2}});
  EXPECT_EQ(s.art(), (std::vector<std::string>{"####.", "...#.", ".....", "....."}));
  EXPECT_EQ(s.canvas.penPosition().x, 4);
}

TEST(CanvasPixel, ReadsAndWritesInsideOnly) {
  Sheet s(3, 2);
  s.canvas.setPixel(2, 1, RgbColour(1, 2, 3));
  s.canvas.setPixel(3, 1, kBlack);
  s.canvas.setPixel(-1, 0, kBlack);
  EXPECT_EQ(s.canvas.pixel(2, 1), RgbColour(1, 2, 3));
  EXPECT_EQ(s.canvas.pixel(0, 0), kWhite);
  EXPECT_EQ(s.canvas.pixel(3, 0), kNoColour);
  EXPECT_EQ(s.canvas.pixel(0, -1), kNoColour);
  EXPECT_EQ(Marked(s.bitmap).size(), 1u);
}

}  // namespace
}  // namespace velloria
