// Surface flood fill: exact colour, 4-connectivity, no recursion.
#include <gtest/gtest.h>

#include "canvas_test_util.h"

namespace velloria {
namespace {

using canvas_test::Sheet;
using Art = std::vector<std::string>;

TEST(CanvasFloodFill, FillsTheFourConnectedAreaOfExactlyThatColour) {
  // A diagonal of black pixels: 4-connected filling cannot pass between them.
  Sheet s(5, 5);
  for (int k = 0; k < 5; ++k) s.bitmap.setColour(k, 4 - k, kBlack);
  s.canvas.floodFill(0, 0, kWhite);
  EXPECT_EQ(s.art(), (Art{"oooo#", "ooo#.", "oo#..", "o#...", "#...."}));

  // A column one blue step off white stops the fill like any other colour.
  Sheet t(4, 2, PixelFormat::Bgra32);
  for (int y = 0; y < 2; ++y) t.bitmap.setColour(2, y, RgbColour(255, 255, 254));
  t.bitmap.pixel(0, 1)[3] = 7;  // alpha does not take part in the comparison
  t.canvas.floodFill(1, 1, kWhite);
  EXPECT_EQ(t.art(), (Art{"oo?.", "oo?."}));
  EXPECT_EQ(t.bitmap.pixel(0, 1)[3], 255);
}

TEST(CanvasFloodFill, DoesNothingWhenThereIsNothingToFill) {
  struct Case {
    const char* name;
    int x, y;
    ColourValue surface;
    BrushStyle brush;
    ColourValue brushColour;
  };
  const Case cases[] = {
      {"start pixel of another colour", 1, 1, kBlack, BrushStyle::Solid, canvas_test::kBrushColour},
      {"start outside", 3, 0, kWhite, BrushStyle::Solid, canvas_test::kBrushColour},
      {"start far outside", -2000000000, 5, kWhite, BrushStyle::Solid, canvas_test::kBrushColour},
      {"clear brush", 1, 1, kWhite, BrushStyle::Clear, canvas_test::kBrushColour},
      {"brush of the surface colour", 1, 1, kWhite, BrushStyle::Solid, kWhite},
  };
  for (const Case& c : cases) {
    Sheet s(3, 3);
    s.canvas.brush.style = c.brush;
    s.canvas.brush.colour = c.brushColour;
    s.canvas.floodFill(c.x, c.y, c.surface);
    EXPECT_EQ(s.art(), (Art{"...", "...", "..."})) << c.name;
  }
}

TEST(CanvasFloodFill, FollowsALongSerpentineWithoutRecursion) {
  // Walls on every odd row, open alternately at the right and the left end: one path
  // of about half a million pixels.
  const int w = 1000, h = 1001;
  Sheet s(w, h);
  for (int y = 1; y < h; y += 2)
    for (int x = 0; x < w; ++x)
      if (x != ((y / 2) % 2 == 0 ? w - 1 : 0)) s.bitmap.setColour(x, y, kBlack);
  s.canvas.floodFill(0, 0, kWhite);
  long white = 0, filled = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const ColourValue c = s.bitmap.colourAt(x, y);
      white += c == kWhite;
      filled += c == canvas_test::kBrushColour;
    }
  EXPECT_EQ(white, 0);
  EXPECT_EQ(filled, 501L * w + 500L);
  EXPECT_EQ(s.bitmap.colourAt(w - 1, h - 1), canvas_test::kBrushColour);
}

}  // namespace
}  // namespace velloria
