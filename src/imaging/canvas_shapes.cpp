// Filled shapes: rectangles, ellipses and polygons (rules in canvas.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "imaging/canvas.h"
#include "imaging/canvas_raster.h"

namespace velloria {

using canvas_detail::CeilDiv;
using canvas_detail::ClampToInt64;
using canvas_detail::EllipseRows;
using canvas_detail::Int128;
using canvas_detail::Span;
using canvas_detail::SpanPainter;
using canvas_detail::UInt128;

namespace canvas_detail {

EllipseRows::EllipseRows(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
    : a_(x2 - x1), b_(y2 - y1), sumX_(x1 + x2 - 1), sumY_(y1 + y2 - 1) {}

Span EllipseRows::row(int64_t j) const {
  if (empty()) return {};
  const int64_t y = 2 * j - sumY_;  // 2j + 1 - y1 - y2
  const uint64_t absY = static_cast<uint64_t>(std::llabs(y));
  if (absY > static_cast<uint64_t>(b_)) return {};
  const uint64_t a = static_cast<uint64_t>(a_), b = static_cast<uint64_t>(b_);
  const uint64_t b2 = b * b;
  // The widest half-width s (in doubled units) with s^2 * B^2 <= A^2 * (B^2 - Y^2).
  const UInt128 limit = static_cast<UInt128>(a * a) * (b2 - absY * absY);
  const double ratio = static_cast<double>(absY) / static_cast<double>(b);
  uint64_t s =
      static_cast<uint64_t>(static_cast<double>(a) * std::sqrt(std::max(0.0, 1 - ratio * ratio)));
  s = std::min(s, a);
  while (s > 0 && static_cast<UInt128>(s) * s * b2 > limit) --s;
  while (s < a && static_cast<UInt128>(s + 1) * (s + 1) * b2 <= limit) ++s;
  // Columns i with |2i - sumX| <= s.
  const int64_t si = static_cast<int64_t>(s);
  return {static_cast<int64_t>(CeilDiv(sumX_ - si, 2)),
          static_cast<int64_t>(canvas_detail::FloorDiv(sumX_ + si, 2))};
}

}  // namespace canvas_detail

namespace {

// Puts the corners of a box in order (left <= right, top <= bottom).
struct Box {
  int64_t left, top, right, bottom;
  Box(int x1, int y1, int x2, int y2)
      : left(std::min(x1, x2)),
        top(std::min(y1, y2)),
        right(std::max(x1, x2)),
        bottom(std::max(y1, y2)) {}
  bool empty() const { return left == right || top == bottom; }
  // Rows of the box that lie in a picture of the given height.
  int64_t firstRow() const { return std::max<int64_t>(top, 0); }
  int64_t lastRow(int height) const { return std::min<int64_t>(bottom, height) - 1; }
};

Span Intersect(const Span& a, const Span& b) {
  return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The dotted pen along the border of a box, clockwise from the top-left pixel: the top
// row left to right, the right column downwards, the bottom row right to left, the left
// column upwards, each border pixel once. Only the visible part of each run is walked.
void DottedBorder(SpanPainter& painter, const Box& box) {
  constexpr int64_t kDotOn = 3, kDotPeriod = 6;
  const int64_t x1 = box.left, y1 = box.top, x2 = box.right - 1, y2 = box.bottom - 1;
  int64_t index = 0;  // position of the run's first pixel along the walk
  // A run of `length` pixels from (x, y) in direction (sx, sy).
  auto run = [&](int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t length) {
    if (length <= 0) return;
    // Steps whose pixel may be inside the picture.
    int64_t kLo = 0, kHi = length - 1;
    auto limit = [&](int64_t start, int64_t step, int64_t size) {
      if (step > 0) {
        kLo = std::max(kLo, -start);
        kHi = std::min(kHi, size - 1 - start);
      } else if (step < 0) {
        kLo = std::max(kLo, start - (size - 1));
        kHi = std::min(kHi, start);
      }
    };
    limit(x, sx, painter.width());
    limit(y, sy, painter.height());
    for (int64_t k = kLo; k <= kHi; ++k)
      if ((index + k) % kDotPeriod < kDotOn) painter.plot(x + sx * k, y + sy * k);
    index += length;
  };
  run(x1, y1, 1, 0, x2 - x1 + 1);
  run(x2, y1 + 1, 0, 1, y2 - y1);
  if (y2 > y1) run(x2 - 1, y2, -1, 0, x2 - x1);
  if (x2 > x1) run(x1, y2 - 1, 0, -1, y2 - y1 - 1);
}

}  // namespace

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const Box box(x1, y1, x2, y2);
  if (box.empty()) return;
  const bool brushOn = brush.style != BrushStyle::Clear;
  const bool dotted = pen.style == PenStyle::Dot && pen.width <= 1;
  const int64_t w =
      pen.style == PenStyle::Clear ? 0 : (dotted ? 1 : std::clamp(pen.width, 1, kMaxPenWidth));
  SpanPainter penPaint(*bitmap_, pen.colour), brushPaint(*bitmap_, brush.colour);
  for (int64_t j = box.firstRow(), last = box.lastRow(bitmap_->height()); j <= last; ++j) {
    const bool edgeRow = j < box.top + w || j >= box.bottom - w;
    const Span inner = edgeRow ? Span{} : Span{box.left + w, box.right - w - 1};
    if (brushOn) brushPaint.span(j, inner);
    if (w > 0 && !dotted) penPaint.spanOutside(j, {box.left, box.right - 1}, inner);
  }
  if (dotted) DottedBorder(penPaint, box);
}

void Canvas::fillRect(const PixelRect& r) {
  const Box box(r.left, r.top, r.right, r.bottom);
  if (box.empty() || brush.style == BrushStyle::Clear) return;
  SpanPainter paint(*bitmap_, brush.colour);
  for (int64_t j = box.firstRow(), last = box.lastRow(bitmap_->height()); j <= last; ++j)
    paint.span(j, box.left, box.right - 1);
}

void Canvas::frameRect(const PixelRect& r) {
  const Box box(r.left, r.top, r.right, r.bottom);
  if (box.empty() || brush.style == BrushStyle::Clear) return;
  SpanPainter paint(*bitmap_, brush.colour);
  for (int64_t j = box.firstRow(), last = box.lastRow(bitmap_->height()); j <= last; ++j) {
    const bool edgeRow = j == box.top || j == box.bottom - 1;
    paint.spanOutside(j, {box.left, box.right - 1},
                      edgeRow ? Span{} : Span{box.left + 1, box.right - 2});
  }
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
  const Box box(x1, y1, x2, y2);
  if (box.empty()) return;
  const bool penOn = pen.style != PenStyle::Clear;
  const bool brushOn = brush.style != BrushStyle::Clear;
  const int64_t w = std::clamp(pen.width, 1, kMaxPenWidth);
  const EllipseRows region(box.left, box.top, box.right, box.bottom);
  // Wide pens: the ring also takes what lies outside the ellipse of the inset box.
  const bool insetUsed = penOn && w >= 2;
  const EllipseRows inset(box.left + w, box.top + w, box.right - w, box.bottom - w);
  SpanPainter penPaint(*bitmap_, pen.colour), brushPaint(*bitmap_, brush.colour);

  const int64_t first = box.firstRow(), last = box.lastRow(bitmap_->height());
  Span above = region.row(first - 1), here = region.row(first);
  for (int64_t j = first; j <= last; ++j) {
    const Span below = region.row(j + 1);
    Span inner = here;
    if (penOn) {
      // Pixels of R whose four neighbours are all in R.
      inner = (above.empty() || below.empty()) ? Span{}
                                               : Span{std::max({here.lo + 1, above.lo, below.lo}),
                                                      std::min({here.hi - 1, above.hi, below.hi})};
      if (insetUsed) inner = Intersect(inner, inset.row(j));
    }
    if (brushOn) brushPaint.span(j, inner);
    if (penOn) penPaint.spanOutside(j, here, inner);
    above = here;
    here = below;
  }
}

void Canvas::polygon(std::span<const PixelPoint> points) {
  if (brush.style != BrushStyle::Clear && points.size() >= 3 && !bitmap_->empty()) {
    // Non-horizontal edges, each as top point, bottom row (excluded) and direction.
    struct Edge {
      int64_t x0, y0, yEnd, dx, dy;  // dy > 0
    };
    std::vector<Edge> edges;
    edges.reserve(points.size());
    int64_t yMin = INT64_MAX, yMax = INT64_MIN;
    for (size_t k = 0; k < points.size(); ++k) {
      PixelPoint a = points[k], b = points[(k + 1) % points.size()];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      edges.push_back({a.x, a.y, b.y, int64_t{b.x} - a.x, int64_t{b.y} - a.y});
      yMin = std::min<int64_t>(yMin, a.y);
      yMax = std::max<int64_t>(yMax, b.y);
    }
    // All corners on one row: nothing to fill, only the outline below.
    if (edges.empty()) {
      strokePath(points, true);
      return;
    }
    SpanPainter paint(*bitmap_, brush.colour);
    std::vector<int64_t> crossings;
    const int64_t first = std::max<int64_t>(yMin, 0);
    const int64_t last = std::min<int64_t>(yMax, bitmap_->height()) - 1;
    for (int64_t j = first; j <= last; ++j) {
      crossings.clear();
      for (const Edge& e : edges) {
        if (j < e.y0 || j >= e.yEnd) continue;
        // The first pixel column at or right of the crossing: ceil(x0 + (j-y0)*dx/dy).
        const Int128 num = static_cast<Int128>(e.x0) * e.dy + static_cast<Int128>(j - e.y0) * e.dx;
        crossings.push_back(ClampToInt64(CeilDiv(num, e.dy)));
      }
      std::sort(crossings.begin(), crossings.end());
      for (size_t k = 0; k + 1 < crossings.size(); k += 2)
        paint.span(j, crossings[k], crossings[k + 1] - 1);
    }
  }
  strokePath(points, true);
}

}  // namespace velloria
