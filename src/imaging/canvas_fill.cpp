// Surface flood fill: the 4-connected area of one exact colour takes the brush colour.
#include <cstdint>
#include <vector>

#include "imaging/canvas.h"
#include "imaging/canvas_raster.h"

namespace velloria {

void Canvas::floodFill(int x, int y, ColourValue surface) {
  Bitmap& b = *bitmap_;
  if (brush.style == BrushStyle::Clear || !b.contains(x, y)) return;
  surface &= 0xFFFFFF;
  if ((brush.colour & 0xFFFFFF) == surface || b.colourAt(x, y) != surface) return;

  const uint8_t blue = static_cast<uint8_t>(BlueOf(surface));
  const uint8_t green = static_cast<uint8_t>(GreenOf(surface));
  const uint8_t red = static_cast<uint8_t>(RedOf(surface));
  const int bpp = b.bytesPerPixel();
  const int width = b.width(), height = b.height();
  auto matches = [&](const uint8_t* row, int i) {
    const uint8_t* p = row + static_cast<size_t>(i) * bpp;
    return p[0] == blue && p[1] == green && p[2] == red;
  };
  canvas_detail::SpanPainter paint(b, brush.colour);

  // Span filling: each popped seed grows into the whole run of its row, which is painted
  // (so it never matches again); every run of matching pixels directly above or below it
  // gets one seed. The explicit stack keeps the depth off the call stack.
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    const uint8_t* row = b.row(s.y);
    if (!matches(row, s.x)) continue;
    int left = s.x, right = s.x;
    while (left > 0 && matches(row, left - 1)) --left;
    while (right < width - 1 && matches(row, right + 1)) ++right;
    paint.span(s.y, left, right);
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      const uint8_t* next = b.row(ny);
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool m = matches(next, i);
        if (m && !inRun) stack.push_back({i, ny});
        inRun = m;
      }
    }
  }
}

}  // namespace velloria
