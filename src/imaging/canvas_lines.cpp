// Pen segments: the width-1 walk (solid and dotted) and the round wide pen.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/canvas.h"
#include "imaging/canvas_raster.h"

namespace velloria {

using canvas_detail::FloorDiv;
using canvas_detail::Int128;
using canvas_detail::SpanPainter;

namespace {

// The dotted pen: three pixels on, three off, counted along the walk.
constexpr int kDotOn = 3;
constexpr int kDotPeriod = 6;

// One width-1 segment, end point excluded (rules in canvas.h). Only the steps whose
// major coordinate lies inside the picture are walked, so a segment of any length costs
// at most one picture side. `phase` is the dotted pattern's count before the segment
// and is advanced by the segment's full length, clipped steps included.
void CosmeticSegment(SpanPainter& painter, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                     bool dotted, int& phase) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const int64_t dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
  const int64_t n = std::llabs(dMajor);
  if (n == 0) return;
  const int64_t step = dMajor > 0 ? 1 : -1;
  const int64_t majorSize = xMajor ? painter.width() : painter.height();

  // Steps t in 0 .. n-1 whose major coordinate major0 + step*t lies in 0 .. majorSize-1.
  int64_t tLo = step > 0 ? -major0 : major0 - (majorSize - 1);
  int64_t tHi = step > 0 ? majorSize - 1 - major0 : major0;
  tLo = std::max<int64_t>(tLo, 0);
  tHi = std::min<int64_t>(tHi, n - 1);

  if (tLo <= tHi) {
    // minor(t) = minor0 + floor((2*t*dMinor + n - 1) / (2n)): the nearest pixel, ties
    // to the smaller coordinate. Kept as quotient `offset` and remainder `rem`.
    const int64_t q = 2 * n;
    const Int128 num = 2 * static_cast<Int128>(tLo) * dMinor + (n - 1);
    int64_t offset = static_cast<int64_t>(FloorDiv(num, q));
    int64_t rem = static_cast<int64_t>(num - static_cast<Int128>(offset) * q);
    const int64_t rise = 2 * dMinor;  // |rise| <= q, so one correction per step suffices
    int64_t dot = (phase + tLo) % kDotPeriod;
    for (int64_t t = tLo; t <= tHi; ++t) {
      if (!dotted || dot < kDotOn) {
        const int64_t major = major0 + step * t, minor = minor0 + offset;
        if (xMajor)
          painter.plot(major, minor);
        else
          painter.plot(minor, major);
      }
      if (++dot == kDotPeriod) dot = 0;
      rem += rise;
      if (rem >= q) {
        rem -= q;
        ++offset;
      } else if (rem < 0) {
        rem += q;
        --offset;
      }
    }
  }
  phase = static_cast<int>((phase + n) % kDotPeriod);
}

// Beyond this the wide pen's exact test could overflow; such points are clipped first.
constexpr int64_t kExactLimit = int64_t{1} << 26;

// Clips the segment to the box [lo, hiX] x [lo, hiY] (Liang-Barsky, floating point) and
// rounds the new ends. False when nothing of it is in the box.
bool ClipSegment(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1, double lo, double hiX,
                 double hiY) {
  const double fx = static_cast<double>(x0), fy = static_cast<double>(y0);
  const double ddx = static_cast<double>(x1 - x0), ddy = static_cast<double>(y1 - y0);
  double t0 = 0, t1 = 1;
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {fx - lo, hiX - fx, fy - lo, hiY - fy};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
  }
  if (t0 > t1) return false;
  x1 = std::llround(fx + t1 * ddx);
  y1 = std::llround(fy + t1 * ddy);
  x0 = std::llround(fx + t0 * ddx);
  y0 = std::llround(fy + t0 * ddy);
  return true;
}

// The round pen of width w >= 2 along one segment, in doubled coordinates: pixel (i, j)
// has its centre at (2i, 2j), the segment runs from A to B, and the pen covers the
// centres within distance w of it.
class WidePen {
 public:
  WidePen(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width) : r_(width) {
    const int64_t shift = width % 2 == 0 ? 1 : 0;  // even widths: half a pixel up-left
    ax_ = 2 * x0 - shift;
    ay_ = 2 * y0 - shift;
    bx_ = 2 * x1 - shift;
    by_ = 2 * y1 - shift;
  }

  void paint(SpanPainter& painter) const {
    const int64_t top = std::min(ay_, by_) - r_, bottom = std::max(ay_, by_) + r_;
    const int64_t jLo = std::max<int64_t>(FloorDiv(top + 1, 2), 0);
    const int64_t jHi = std::min<int64_t>(FloorDiv(bottom, 2), painter.height() - 1);
    for (int64_t j = jLo; j <= jHi; ++j) {
      double lo, hi;
      if (!rowHull(2 * j, lo, hi)) continue;
      constexpr double kSlack = 1e-3;  // far above rounding error, far below a pixel
      int64_t iLo = std::max<int64_t>(static_cast<int64_t>(std::floor((lo - kSlack) / 2)), 0);
      int64_t iHi = std::min<int64_t>(static_cast<int64_t>(std::ceil((hi + kSlack) / 2)),
                                      painter.width() - 1);
      // The covered centres of a row are one run; trim the estimate with the exact test.
      while (iLo <= iHi && !covers(iLo, j)) ++iLo;
      while (iHi >= iLo && !covers(iHi, j)) --iHi;
      painter.span(j, iLo, iHi);
    }
  }

 private:
  // Exact: is the centre of pixel (i, j) within distance r of segment AB?
  bool covers(int64_t i, int64_t j) const {
    const Int128 px = 2 * i, py = 2 * j;
    const Int128 ex = px - ax_, ey = py - ay_, dx = bx_ - ax_, dy = by_ - ay_;
    const Int128 r2 = static_cast<Int128>(r_) * r_;
    const Int128 along = ex * dx + ey * dy, length2 = dx * dx + dy * dy;
    if (along <= 0) return ex * ex + ey * ey <= r2;
    if (along >= length2) {
      const Int128 fx = px - bx_, fy = py - by_;
      return fx * fx + fy * fy <= r2;
    }
    const Int128 cross = ex * dy - ey * dx;
    return cross * cross <= r2 * length2;
  }

  // The covered part of the line y = Y as a floating-point estimate [lo, hi].
  bool rowHull(int64_t y, double& lo, double& hi) const {
    lo = HUGE_VAL;
    hi = -HUGE_VAL;
    const double r = static_cast<double>(r_), fy = static_cast<double>(y);
    const double ax = static_cast<double>(ax_), ay = static_cast<double>(ay_);
    const double bx = static_cast<double>(bx_), by = static_cast<double>(by_);
    auto add = [&](double a, double b) {
      if (a > b) return;
      lo = std::min(lo, a);
      hi = std::max(hi, b);
    };
    for (const auto& [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      const double d = fy - ey;
      if (std::fabs(d) <= r) {
        const double h = std::sqrt(r * r - d * d);
        add(ex - h, ex + h);
      }
    }
    const double dx = bx - ax, dy = by - ay, rel = fy - ay;
    if (dy == 0) {
      if (std::fabs(rel) <= r) add(std::min(ax, bx), std::max(ax, bx));
    } else {
      const double reach = r * std::hypot(dx, dy);
      double s0 = ax + (rel * dx - reach) / dy, s1 = ax + (rel * dx + reach) / dy;
      if (s0 > s1) std::swap(s0, s1);
      if (dx != 0) {
        double p0 = ax - rel * dy / dx, p1 = ax + (dx * dx + dy * dy - rel * dy) / dx;
        if (p0 > p1) std::swap(p0, p1);
        s0 = std::max(s0, p0);
        s1 = std::min(s1, p1);
      } else if (rel * dy < 0 || rel * dy > dy * dy) {
        s1 = s0 - 1;  // the row misses the segment's extent
      }
      add(s0, s1);
    }
    return lo <= hi;
  }

  int64_t ax_, ay_, bx_, by_;
  int64_t r_;
};

void WideSegment(SpanPainter& painter, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width) {
  const bool far =
      std::max({std::llabs(x0), std::llabs(y0), std::llabs(x1), std::llabs(y1)}) > kExactLimit;
  if (far) {
    const double margin = width + 2.0;
    if (!ClipSegment(x0, y0, x1, y1, -margin, painter.width() + margin, painter.height() + margin))
      return;
  }
  WidePen(x0, y0, x1, y1, width).paint(painter);
}

}  // namespace

void Canvas::strokeSegment(PixelPoint a, PixelPoint b, int& dotPhase) {
  if (pen.style == PenStyle::Clear || (a.x == b.x && a.y == b.y)) return;
  const int width = std::clamp(pen.width, 1, kMaxPenWidth);
  SpanPainter painter(*bitmap_, pen.colour);
  if (width == 1) {
    CosmeticSegment(painter, a.x, a.y, b.x, b.y, pen.style == PenStyle::Dot, dotPhase);
  } else {
    WideSegment(painter, a.x, a.y, b.x, b.y, width);
  }
}

}  // namespace velloria
