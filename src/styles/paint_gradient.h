// The gradient the brushstroke and bristle-brush paintings steer their strokes by.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "imaging/bitmap.h"

namespace velloria {

// At an interior pixel (1 <= x <= W - 2, 1 <= y <= H - 2) of a 24-bit picture, per channel
// V = 3 p(-1,-1) + 10 p(0,-1) + 3 p(1,-1) - 3 p(-1,1) - 10 p(0,1) - 3 p(1,1) (row above
// minus row below) and H = 3 p(-1,-1) + 10 p(-1,0) + 3 p(-1,1) - 3 p(1,-1) - 10 p(1,0)
// - 3 p(1,1) (left column minus right column); v and h are the largest channel values
// (signed, not by magnitude).
struct PaintGradient {
  int32_t h = 0;
  int32_t v = 0;
  int32_t Strength() const { return std::abs(h) + std::abs(v); }
  // The gradient's angle turned by a quarter turn: strokes run along the edges.
  double EdgeAngle() const {
    return std::atan2(static_cast<double>(v), static_cast<double>(h)) + 1.5707;
  }
};

inline PaintGradient GradientAt(const Bitmap& picture, int x, int y) {
  const int bpp = picture.bytesPerPixel();
  const uint8_t* above = picture.row(y - 1) + (x - 1) * bpp;
  const uint8_t* middle = picture.row(y) + (x - 1) * bpp;
  const uint8_t* below = picture.row(y + 1) + (x - 1) * bpp;
  PaintGradient g{INT32_MIN, INT32_MIN};
  for (int c = 0; c < 3; ++c) {
    const int v = 3 * above[c] + 10 * above[bpp + c] + 3 * above[2 * bpp + c] - 3 * below[c] -
                  10 * below[bpp + c] - 3 * below[2 * bpp + c];
    const int h = 3 * above[c] + 10 * middle[c] + 3 * below[c] - 3 * above[2 * bpp + c] -
                  10 * middle[2 * bpp + c] - 3 * below[2 * bpp + c];
    if (v > g.v) g.v = v;
    if (h > g.h) g.h = h;
  }
  return g;
}

}  // namespace velloria
