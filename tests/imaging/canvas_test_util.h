// Helpers for the canvas tests: pictures as rows of characters, so expected pixels can be
// written out by hand.
#pragma once

#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/canvas.h"

namespace velloria::canvas_test {

constexpr ColourValue kPenColour = kBlack;                  // '#'
constexpr ColourValue kBrushColour = RgbColour(255, 0, 0);  // 'o'

// '.' white, '#' black, 'o' red, '?' anything else.
inline std::vector<std::string> Art(const Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height(); ++y) {
    std::string row;
    for (int x = 0; x < b.width(); ++x) {
      const ColourValue c = b.colourAt(x, y);
      row += c == kWhite ? '.' : c == kPenColour ? '#' : c == kBrushColour ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// A white picture and a canvas with a black width-1 pen and a red brush.
struct Sheet {
  Bitmap bitmap;
  Canvas canvas;
  Sheet(int width, int height, PixelFormat format = PixelFormat::Bgr24)
      : bitmap(Bitmap::Filled(width, height, kWhite, format)), canvas(bitmap) {
    canvas.pen.colour = kPenColour;
    canvas.brush.colour = kBrushColour;
  }
  std::vector<std::string> art() const { return Art(bitmap); }
};

// Pixels (x, y) that are not white, in row order.
inline std::vector<std::pair<int, int>> Marked(const Bitmap& b) {
  std::vector<std::pair<int, int>> points;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.colourAt(x, y) != kWhite) points.emplace_back(x, y);
  return points;
}

}  // namespace velloria::canvas_test
