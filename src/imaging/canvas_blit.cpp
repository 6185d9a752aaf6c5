// Rectangle copies (plain and nearest-pixel stretched) and drawing with opacity or alpha.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "imaging/canvas.h"
#include "imaging/canvas_raster.h"

namespace velloria {

using canvas_detail::Int128;

namespace {

// A rectangle as position and size, wide enough for any int corners.
struct Area {
  int64_t left, top, width, height;
  static Area Of(const PixelRect& r) {
    return {r.left, r.top, int64_t{r.right} - r.left, int64_t{r.bottom} - r.top};
  }
  static Area Whole(int64_t x, int64_t y, const Bitmap& b) { return {x, y, b.width(), b.height()}; }
  bool empty() const { return width <= 0 || height <= 0; }
};

// The source when it is not the destination itself, otherwise a copy of it, so that
// overlapping copies within one bitmap read the old pixels.
const Bitmap& Unaliased(const Bitmap& source, const Bitmap& dest, std::optional<Bitmap>& copy) {
  if (&source != &dest) return source;
  copy.emplace(source);
  return *copy;
}

// One pixel between any two formats: a 32-bit source onto a 32-bit bitmap carries its
// alpha, a 24-bit source makes a 32-bit pixel opaque.
inline void CopyPixel(const uint8_t* s, int sourceBpp, uint8_t* d, int destBpp) {
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
  if (destBpp == 4) d[3] = sourceBpp == 4 ? s[3] : 255;
}

// Copies the source rectangle `from` into the destination rectangle `to` by the
// nearest-pixel mapping of canvas.h; pixels mapped outside the source are left alone.
void CopyStretched(Bitmap& dest, const Area& to, const Bitmap& source, const Area& from) {
  if (to.empty() || from.empty() || dest.empty() || source.empty()) return;
  const int64_t xLo = std::max<int64_t>(to.left, 0);
  const int64_t xHi = std::min<int64_t>(to.left + to.width, dest.width()) - 1;
  const int64_t yLo = std::max<int64_t>(to.top, 0);
  const int64_t yHi = std::min<int64_t>(to.top + to.height, dest.height()) - 1;
  if (xLo > xHi || yLo > yHi) return;
  // Source column for each visible destination column (-1: outside the source).
  auto sourceIndex = [](int64_t offset, int64_t start, int64_t sourceSize, int64_t destSize,
                        int64_t limit) -> int {
    const int64_t s =
        start + static_cast<int64_t>(static_cast<Int128>(offset) * sourceSize / destSize);
    return s >= 0 && s < limit ? static_cast<int>(s) : -1;
  };
  std::vector<int> columns(static_cast<size_t>(xHi - xLo + 1));
  for (int64_t x = xLo; x <= xHi; ++x)
    columns[x - xLo] = sourceIndex(x - to.left, from.left, from.width, to.width, source.width());
  const int sBpp = source.bytesPerPixel(), dBpp = dest.bytesPerPixel();
  for (int64_t y = yLo; y <= yHi; ++y) {
    const int sy = sourceIndex(y - to.top, from.top, from.height, to.height, source.height());
    if (sy < 0) continue;
    const uint8_t* s = source.row(sy);
    uint8_t* d = dest.pixel(static_cast<int>(xLo), static_cast<int>(y));
    for (const int sx : columns) {
      if (sx >= 0) CopyPixel(s + static_cast<size_t>(sx) * sBpp, sBpp, d, dBpp);
      d += dBpp;
    }
  }
}

// Calls blend(sourcePixel, destPixel) for every pixel where `source` placed with its
// top-left corner at (x, y) overlaps `dest`.
template <class Blend>
void ForOverlap(Bitmap& dest, int64_t x, int64_t y, const Bitmap& source, Blend blend) {
  const int64_t xLo = std::max<int64_t>(x, 0),
                xHi = std::min<int64_t>(x + source.width(), dest.width());
  const int64_t yLo = std::max<int64_t>(y, 0),
                yHi = std::min<int64_t>(y + source.height(), dest.height());
  if (xLo >= xHi || yLo >= yHi) return;
  const int sBpp = source.bytesPerPixel(), dBpp = dest.bytesPerPixel();
  for (int64_t row = yLo; row < yHi; ++row) {
    const uint8_t* s = source.pixel(static_cast<int>(xLo - x), static_cast<int>(row - y));
    uint8_t* d = dest.pixel(static_cast<int>(xLo), static_cast<int>(row));
    for (int64_t col = xLo; col < xHi; ++col, s += sBpp, d += dBpp) blend(s, d);
  }
}

}  // namespace

void Canvas::copyRect(const PixelRect& dest, const Bitmap& source, const PixelRect& sourceRect) {
  std::optional<Bitmap> copy;
  CopyStretched(*bitmap_, Area::Of(dest), Unaliased(source, *bitmap_, copy), Area::Of(sourceRect));
}

void Canvas::stretchDraw(const PixelRect& dest, const Bitmap& source) {
  std::optional<Bitmap> copy;
  CopyStretched(*bitmap_, Area::Of(dest), Unaliased(source, *bitmap_, copy),
                Area::Whole(0, 0, source));
}

void Canvas::draw(int x, int y, const Bitmap& source) {
  std::optional<Bitmap> copy;
  const Bitmap& s = Unaliased(source, *bitmap_, copy);
  const int sBpp = s.bytesPerPixel(), dBpp = bitmap_->bytesPerPixel();
  if (sBpp == dBpp) {
    // Same layout: whole rows at once.
    const int64_t xLo = std::max(x, 0),
                  xHi = std::min<int64_t>(int64_t{x} + s.width(), bitmap_->width());
    const int64_t yLo = std::max(y, 0),
                  yHi = std::min<int64_t>(int64_t{y} + s.height(), bitmap_->height());
    if (xLo >= xHi || yLo >= yHi) return;
    const size_t bytes = static_cast<size_t>(xHi - xLo) * dBpp;
    for (int64_t row = yLo; row < yHi; ++row)
      std::memcpy(bitmap_->pixel(static_cast<int>(xLo), static_cast<int>(row)),
                  s.pixel(static_cast<int>(xLo - x), static_cast<int>(row - y)), bytes);
    return;
  }
  ForOverlap(*bitmap_, x, y, s,
             [&](const uint8_t* sp, uint8_t* dp) { CopyPixel(sp, sBpp, dp, dBpp); });
}

void Canvas::drawBlended(int x, int y, const Bitmap& source, int opacity) {
  std::optional<Bitmap> copy;
  const Bitmap& s = Unaliased(source, *bitmap_, copy);
  const int o = std::clamp(opacity, 0, 255);
  const bool alpha = bitmap_->bytesPerPixel() == 4;
  ForOverlap(*bitmap_, x, y, s, [&](const uint8_t* sp, uint8_t* dp) {
    for (int c = 0; c < 3; ++c) dp[c] = static_cast<uint8_t>((o * sp[c] + (255 - o) * dp[c]) / 255);
    if (alpha) dp[3] = 255;
  });
}

void Canvas::drawWithAlpha(int x, int y, const Bitmap& source, int opacity) {
  std::optional<Bitmap> copy;
  const Bitmap& s = Unaliased(source, *bitmap_, copy);
  const int o = std::clamp(opacity, 0, 255);
  const bool sourceAlpha = s.bytesPerPixel() == 4;
  if (bitmap_->bytesPerPixel() == 3) {
    ForOverlap(*bitmap_, x, y, s, [&](const uint8_t* sp, uint8_t* dp) {
      const int a = (sourceAlpha ? sp[3] : 255) * o / 255;
      for (int c = 0; c < 3; ++c)
        dp[c] = static_cast<uint8_t>((a * sp[c] + (255 - a) * dp[c]) / 255);
    });
    return;
  }
  ForOverlap(*bitmap_, x, y, s, [&](const uint8_t* sp, uint8_t* dp) {
    const int a = (sourceAlpha ? sp[3] : 255) * o / 255;
    const int ws = 255 * a, wd = dp[3] * (255 - a), total = ws + wd;
    if (total == 0) return;
    for (int c = 0; c < 3; ++c) dp[c] = static_cast<uint8_t>((ws * sp[c] + wd * dp[c]) / total);
    dp[3] = static_cast<uint8_t>(total / 255);
  });
}

}  // namespace velloria
