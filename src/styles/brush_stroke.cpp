// The stroke primitives of Painting 4: the rotated rectangle the search fills, and the
// brush picture the winning stroke is painted with.
#include <cmath>
#include <numbers>

#include "imaging/geometry.h"
#include "imaging/numeric.h"
#include "styles/brush_sheets.h"

namespace velloria {

std::array<PixelPoint, 4> StrokeCorners(double x, double y, double length, double width,
                                        double angle) {
  const double h = std::sqrt((length / 2) * (length / 2) + (width / 2) * (width / 2));
  // atan(width / length); atan2 keeps a zero length away from a division.
  const double g = std::atan2(width, length);
  const double a = angle * std::numbers::pi / 180.0;
  const double cp = h * std::cos(g + a), sp = h * std::sin(g + a);
  const double cm = h * std::cos(g - a), sm = h * std::sin(g - a);
  return {{{Round32(x - cp), Round32(y - sp)},
           {Round32(x + cm), Round32(y - sm)},
           {Round32(x + cp), Round32(y + sp)},
           {Round32(x - cm), Round32(y + sm)}}};
}

StrokeBox FillStrokeRect(double x, double y, double length, double width, double angle,
                         Bitmap& bitmap, ColourValue colour) {
  const std::array<PixelPoint, 4> corners = StrokeCorners(x, y, length, width, angle);
  Canvas canvas(bitmap);
  canvas.pen = {colour, 1, PenStyle::Solid};
  canvas.brush = {colour, BrushStyle::Solid};
  canvas.polygon(corners);
  const double a = angle * std::numbers::pi / 180.0;
  const double s = std::fabs(std::sin(a)), c = std::fabs(std::cos(a));
  const int halfWidth = static_cast<int>(Round(width * s + length * c) >> 1);
  const int halfHeight = static_cast<int>(Round(width * c + length * s) >> 1);
  const int cx = Round32(x), cy = Round32(y);
  return {cx - halfWidth, cx + halfWidth, cy - halfHeight, cy + halfHeight};
}

void PaintBrushStroke(double x, double y, double length, double width, double angle,
                      Bitmap& target, ColourValue colour, const Bitmap& brush, int blending,
                      bool parallelogramOk) {
  const int64_t w = Floor(length), h = Floor(width);
  if (w < 1 || h < 1 || brush.empty()) return;
  Bitmap brushCopy = brush;
  Bitmap stamp(static_cast<int>(w), static_cast<int>(h), PixelFormat::Bgra32);
  ResizeNearest32(brushCopy, stamp);
  const int keep = 255 - blending;
  for (int row = 0; row < stamp.height(); ++row) {
    uint8_t* p = stamp.row(row);
    for (int col = 0; col < stamp.width(); ++col, p += 4) p[3] = static_cast<uint8_t>(p[3] * keep / 255);
  }
  const double turn = static_cast<double>(Floor(angle));
  if (parallelogramOk) {
    RotateBitmapFast(stamp, turn, true, kBlack);
  } else {
    Bitmap turned;
    RotateBitmap32(stamp, turned, turn);
    stamp = std::move(turned);
  }
  const int colourBytes[3] = {static_cast<int>(BlueOf(colour)), static_cast<int>(GreenOf(colour)),
                              static_cast<int>(RedOf(colour))};
  const int left = static_cast<int>(Floor(x)) - stamp.width() / 2;
  const int top = static_cast<int>(Floor(y)) - stamp.height() / 2;
  const bool wide = target.format() == PixelFormat::Bgra32;
  const int tb = target.bytesPerPixel();
  for (int row = 0; row < stamp.height(); ++row) {
    const int ty = top + row;
    if (ty < 0 || ty >= target.height()) continue;
    const uint8_t* s = stamp.row(row);
    uint8_t* t = target.row(ty);
    for (int col = 0; col < stamp.width(); ++col) {
      const int tx = left + col;
      const uint8_t* sp = s + 4 * col;
      const int A = sp[3];
      if (A == 0 || tx < 0 || tx >= target.width()) continue;
      uint8_t* tp = t + tb * tx;
      for (int c = 0; c < 3; ++c) {
        const int v = (255 - sp[c]) * colourBytes[c] / 255;
        tp[c] = static_cast<uint8_t>(((255 - A) * tp[c] + v * A) / 255);
      }
      if (wide) tp[3] = 255;
    }
  }
}

StrokeRecord StrokeAtFullScale(const StrokeRecord& stroke) {
  StrokeRecord full = stroke;
  full.x *= stroke.scale;
  full.y *= stroke.scale;
  full.length *= stroke.scale;
  full.width *= stroke.scale;
  return full;
}

}  // namespace velloria
