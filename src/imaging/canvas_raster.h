// Pieces shared by the canvas's source files: wide integers, a clipped span painter and
// the exact row spans of ellipses. Not part of the canvas's public interface.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/colour.h"

namespace velloria::canvas_detail {

// 128-bit products keep the coverage tests exact for any int coordinates.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// floor(p / q) and ceil(p / q) for q > 0.
inline Int128 FloorDiv(Int128 p, Int128 q) {
  Int128 d = p / q;
  if ((p % q != 0) && (p < 0)) --d;
  return d;
}
inline Int128 CeilDiv(Int128 p, Int128 q) { return -FloorDiv(-p, q); }

// Clamps a wide value into int64 range before it is compared with pixel indices.
inline int64_t ClampToInt64(Int128 v) {
  constexpr int64_t kBig = int64_t{1} << 62;
  return v < -kBig ? -kBig : (v > kBig ? kBig : static_cast<int64_t>(v));
}

// An inclusive run of columns; empty when lo > hi.
struct Span {
  int64_t lo = 1;
  int64_t hi = 0;
  bool empty() const { return lo > hi; }
};

// Writes one colour into a bitmap, clipping every run and pixel to the picture. On a
// 32-bit bitmap the alpha byte becomes 255.
class SpanPainter {
 public:
  SpanPainter(Bitmap& bitmap, ColourValue colour)
      : bitmap_(bitmap),
        width_(bitmap.width()),
        height_(bitmap.height()),
        bpp_(bitmap.bytesPerPixel()),
        blue_(static_cast<uint8_t>(BlueOf(colour))),
        green_(static_cast<uint8_t>(GreenOf(colour))),
        red_(static_cast<uint8_t>(RedOf(colour))) {}

  int width() const { return width_; }
  int height() const { return height_; }

  void plot(int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    put(bitmap_.pixel(static_cast<int>(x), static_cast<int>(y)));
  }

  // Columns x0 .. x1 (inclusive) of row y.
  void span(int64_t y, int64_t x0, int64_t x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width_ - 1);
    if (x0 > x1) return;
    uint8_t* p = bitmap_.pixel(static_cast<int>(x0), static_cast<int>(y));
    if (bpp_ == 3) {
      for (int64_t x = x0; x <= x1; ++x, p += 3) {
        p[0] = blue_;
        p[1] = green_;
        p[2] = red_;
      }
    } else {
      for (int64_t x = x0; x <= x1; ++x, p += 4) {
        p[0] = blue_;
        p[1] = green_;
        p[2] = red_;
        p[3] = 255;
      }
    }
  }
  void span(int64_t y, const Span& s) { span(y, s.lo, s.hi); }

  // Every column of `outer` that is not in `inner` (at most two runs).
  void spanOutside(int64_t y, const Span& outer, const Span& inner) {
    if (outer.empty()) return;
    if (inner.empty()) return span(y, outer);
    span(y, outer.lo, std::min(outer.hi, inner.lo - 1));
    span(y, std::max(outer.lo, inner.hi + 1), outer.hi);
  }

 private:
  void put(uint8_t* p) const {
    p[0] = blue_;
    p[1] = green_;
    p[2] = red_;
    if (bpp_ == 4) p[3] = 255;
  }

  Bitmap& bitmap_;
  int width_;
  int height_;
  int bpp_;
  uint8_t blue_, green_, red_;
};

// The rows of the ellipse region of the box [x1, x2) x [y1, y2) (corners in order):
// pixel (i, j) is inside when
//   (2i + 1 - x1 - x2)^2 * B^2 + (2j + 1 - y1 - y2)^2 * A^2 <= A^2 * B^2,
// A = x2 - x1, B = y2 - y1. Every row of a convex region is one run of columns.
class EllipseRows {
 public:
  EllipseRows(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  bool empty() const { return a_ <= 0 || b_ <= 0; }
  Span row(int64_t j) const;

 private:
  int64_t a_, b_;
  int64_t sumX_, sumY_;  // x1 + x2 - 1 and y1 + y2 - 1
};

}  // namespace velloria::canvas_detail
