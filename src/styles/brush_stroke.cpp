// The stroke primitives of Painting 4: the rotated rectangle the search fills, and the
// brush picture the winning stroke is painted with.
#include "styles/brush_stroke.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "imaging/geometry.h"
#include "imaging/numeric.h"

namespace velloria {

// With h the half-diagonal and g the angle of the diagonal against the length axis, each corner is
// the centre plus or minus h turned by a + g or a - g, and the four come out in order around the
// rectangle. Example: centre (10, 10), length 6, width 8, angle 0 gives h = 5, cos g = 0.6, sin g
// = 0.8, so the corners are (7, 6), (13, 6), (13, 14), (7, 14).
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

namespace {

// ceil(n / d) for d > 0.
inline int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -(-n / d); }

// The nearest integer to n / m (m > 0), the smaller one on a tie: ceil((2n - m) / 2m).
inline int64_t RoundHalfDown(int64_t n, int64_t m) { return CeilDiv(2 * n - m, 2 * m); }

// Writes opaque pixels of one colour, clipped to a rectangle that may be smaller than the bitmap;
// a 32-bit bitmap also gets alpha 255.
class PixelWriter {
 public:
  PixelWriter(Bitmap& bitmap, ColourValue colour, int width, int height)
      : bitmap_(bitmap), bytes_(bitmap.bytesPerPixel()), width_(width), height_(height) {
    bgra_[0] = static_cast<uint8_t>(BlueOf(colour));
    bgra_[1] = static_cast<uint8_t>(GreenOf(colour));
    bgra_[2] = static_cast<uint8_t>(RedOf(colour));
    bgra_[3] = 255;
  }
  // Columns from..to, both included, clamped to the clip; a span that ends up with from > to
  // writes nothing.
  void span(int64_t y, int64_t from, int64_t to) {
    if (y < 0 || y >= height_) return;
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, width_ - 1);
    uint8_t* p = bitmap_.row(static_cast<int>(y)) + from * bytes_;
    for (int64_t x = from; x <= to; ++x, p += bytes_) {
      p[0] = bgra_[0];
      p[1] = bgra_[1];
      p[2] = bgra_[2];
      if (bytes_ == 4) p[3] = 255;
    }
  }
  // One pixel as a one-pixel span, so the outline keeps the same clip as the fill.
  void pixel(int64_t x, int64_t y) { span(y, x, x); }

 private:
  Bitmap& bitmap_;
  int bytes_;
  int width_, height_;  // the clip: columns 0 .. width_ - 1, rows 0 .. height_ - 1
  uint8_t bgra_[4];
};

// The steps t of 0 .. n - 1 at which from + t * step (step 1 or -1) lies in 0 .. limit - 1,
// as first .. end - 1 (empty when end <= first).
void StepsInside(int64_t from, int64_t step, int64_t limit, int64_t n, int64_t& first,
                 int64_t& end) {
  if (step > 0) {
    first = std::max<int64_t>(0, -from);
    end = std::min<int64_t>(n, limit - from);
  } else {
    first = std::max<int64_t>(0, from - (limit - 1));
    end = std::min<int64_t>(n, from + 1);
  }
}

// The canvas's polygon with a solid brush and a solid width-1 pen of one colour (see
// canvas.h): the even-odd fill of the pixel centres with the top-left rule, then the closed
// outline, each segment lighting its first pixel and stopping before its end.
void FillQuadrilateral(Bitmap& bitmap, const std::array<PixelPoint, 4>& points, ColourValue colour,
                       int clipWidth, int clipHeight) {
  // The clip is cut to the bitmap so neither pass writes outside its rows.
  clipWidth = std::min(clipWidth, bitmap.width());
  clipHeight = std::min(clipHeight, bitmap.height());
  if (clipWidth <= 0 || clipHeight <= 0) return;
  PixelWriter write(bitmap, colour, clipWidth, clipHeight);
  struct Edge {
    int64_t x0, y0, yEnd, dx, dy;
  };
  Edge edges[4];
  int edgeCount = 0;
  int64_t yMin = INT64_MAX, yMax = INT64_MIN;
  for (int k = 0; k < 4; ++k) {
    PixelPoint a = points[k], b = points[(k + 1) % 4];
    // A horizontal edge never crosses a row centre; the outline pass still draws it.
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    // Each edge runs top to bottom and covers rows y0 up to yEnd - 1, so a vertex shared by two
    // edges is counted once on its row.
    edges[edgeCount++] = {a.x, a.y, b.y, int64_t{b.x} - a.x, int64_t{b.y} - a.y};
    yMin = std::min<int64_t>(yMin, a.y);
    yMax = std::max<int64_t>(yMax, b.y);
  }
  if (edgeCount > 0) {
    const int64_t first = std::max<int64_t>(yMin, 0);
    // Stops at yMax - 1 because the edges cover half-open row ranges.
    const int64_t last = std::min<int64_t>(yMax, clipHeight) - 1;
    for (int64_t j = first; j <= last; ++j) {
      int64_t crossings[4];
      int n = 0;
      for (int e = 0; e < edgeCount; ++e) {
        const Edge& edge = edges[e];
        if (j < edge.y0 || j >= edge.yEnd) continue;
        // The crossing x0 + (j - y0) dx / dy is rounded up, so the span starting there takes the
        // pixel on the edge and the span's end, crossing - 1, drops the one on the right edge.
        // Example: edge (0, 0) to (5, 10) on row 3 gives 15 / 10 = 1.5, rounded up to column 2.
        crossings[n++] = CeilDiv(edge.x0 * edge.dy + (j - edge.y0) * edge.dx, edge.dy);
      }
      for (int a = 1; a < n; ++a)  // at most four values: insertion sort
        for (int b = a; b > 0 && crossings[b - 1] > crossings[b]; --b)
          std::swap(crossings[b - 1], crossings[b]);
      // Pairs of sorted crossings give the even-odd inside of the row.
      for (int k = 0; k + 1 < n; k += 2) write.span(j, crossings[k], crossings[k + 1] - 1);
    }
  }
  // Each segment steps along its longer axis for max(|dx|, |dy|) steps, lighting its first point
  // but not its end, which the next segment lights; the other coordinate is rounded with ties
  // going down, so 2.5 becomes 2.
  for (int k = 0; k < 4; ++k) {
    const PixelPoint a = points[k], b = points[(k + 1) % 4];
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) continue;
    // Only the steps whose leading coordinate lies inside the clip can light a pixel.
    int64_t first = 0, end = 0;
    if (adx >= ady) {
      const int64_t step = dx > 0 ? 1 : -1;
      StepsInside(a.x, step, clipWidth, adx, first, end);
      for (int64_t t = first; t < end; ++t)
        write.pixel(a.x + t * step, a.y + RoundHalfDown(t * dy, adx));
    } else {
      const int64_t step = dy > 0 ? 1 : -1;
      StepsInside(a.y, step, clipHeight, ady, first, end);
      for (int64_t t = first; t < end; ++t)
        write.pixel(a.x + RoundHalfDown(t * dx, ady), a.y + t * step);
    }
  }
}

}  // namespace

StrokeBox FillStrokeRect(double x, double y, double length, double width, double angle,
                         Bitmap& bitmap, ColourValue colour) {
  return FillStrokeRect(x, y, length, width, angle, bitmap, colour, bitmap.width(),
                        bitmap.height());
}

StrokeBox FillStrokeRect(double x, double y, double length, double width, double angle,
                         Bitmap& bitmap, ColourValue colour, int clipWidth, int clipHeight) {
  const std::array<PixelPoint, 4> corners = StrokeCorners(x, y, length, width, angle);
  FillQuadrilateral(bitmap, corners, colour, clipWidth, clipHeight);
  const double a = angle * std::numbers::pi / 180.0;
  const double s = std::fabs(std::sin(a)), c = std::fabs(std::cos(a));
  // The box halves are the rectangle's projected extents, rounded and then halved downward.
  // Example: length 10, width 4, angle 90 at (20, 20): halfWidth = 4 >> 1 = 2 and halfHeight = 10
  // >> 1 = 5, giving columns 18..22 and rows 15..25.
  const int halfWidth = static_cast<int>(Round(width * s + length * c) >> 1);
  const int halfHeight = static_cast<int>(Round(width * c + length * s) >> 1);
  const int cx = Round32(x), cy = Round32(y);
  return {cx - halfWidth, cx + halfWidth, cy - halfHeight, cy + halfHeight};
}

void PaintBrushStroke(double x, double y, double length, double width, double angle, Bitmap& target,
                      ColourValue colour, const Bitmap& brush, int blending, bool parallelogramOk) {
  // Length and width are floored, so a stroke of 0.9 pixels paints nothing.
  const int64_t w = Floor(length), h = Floor(width);
  if (w < 1 || h < 1 || brush.empty()) return;
  Bitmap brushCopy = brush;
  Bitmap stamp(static_cast<int>(w), static_cast<int>(h), PixelFormat::Bgra32);
  ResizeNearest32(brushCopy, stamp);
  // Blending 0 keeps the brush alpha and 255 zeroes it; for example, alpha 200 with blending 55
  // becomes 200 * 200 / 255 = 156.
  const int keep = 255 - blending;
  for (int row = 0; row < stamp.height(); ++row) {
    uint8_t* p = stamp.row(row);
    for (int col = 0; col < stamp.width(); ++col, p += 4)
      p[3] = static_cast<uint8_t>(p[3] * keep / 255);
  }
  // The angle is floored, so 37.9 degrees turns the stamp by 37.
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
  // Centred by the turned stamp's size, which grows with the rotation.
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
        // The brush channel is inverted before tinting: 0 gives the full colour, 255 gives black.
        // Example: colour channel 200, brush 51 gives 204 * 200 / 255 = 160; with A = 128 over a
        // target of 100, this becomes (127 * 100 + 160 * 128) / 255 = 130.
        const int v = (255 - sp[c]) * colourBytes[c] / 255;
        tp[c] = static_cast<uint8_t>(((255 - A) * tp[c] + v * A) / 255);
      }
      // A 32-bit target stays opaque wherever the stamp lands.
      if (wide) tp[3] = 255;
    }
  }
}

// Only the centre, length and width are multiplied; the angle, box, colour, brush and scale are
// copied unchanged.
StrokeRecord StrokeAtFullScale(const StrokeRecord& stroke) {
  StrokeRecord full = stroke;
  full.x *= stroke.scale;
  full.y *= stroke.scale;
  full.length *= stroke.scale;
  full.width *= stroke.scale;
  return full;
}

}  // namespace velloria
