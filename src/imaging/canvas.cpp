/*
 * Pixel reads and writes go to the bitmap only inside its bounds, and pen paths are drawn as
 * chains of strokeSegment calls that share one dotted-pattern count.
 */
#include "imaging/canvas.h"

namespace velloria {

ColourValue Canvas::pixel(int x, int y) const {
  return bitmap_->contains(x, y) ? bitmap_->colourAt(x, y) : kNoColour;
}

void Canvas::setPixel(int x, int y, ColourValue colour) {
  if (bitmap_->contains(x, y)) bitmap_->setColour(x, y, colour);
}

void Canvas::moveTo(int x, int y) {
  position_ = {x, y};
  dotPhase_ = 0;
}

void Canvas::lineTo(int x, int y) {
  const PixelPoint to{x, y};
  // strokeSegment advances dotPhase_, so the next lineTo continues the dotted pattern where this
  // one stopped.
  strokeSegment(position_, to, dotPhase_);
  position_ = to;
}

void Canvas::strokePath(std::span<const PixelPoint> points, bool closed) {
  if (points.size() < 2 || pen.style == PenStyle::Clear) return;
  int phase = 0;
  for (size_t k = 1; k < points.size(); ++k) strokeSegment(points[k - 1], points[k], phase);
  // The closing segment reuses the running phase, so the dots continue around the outline.
  if (closed) strokeSegment(points.back(), points.front(), phase);
}

void Canvas::polyline(std::span<const PixelPoint> points) { strokePath(points, false); }

}  // namespace velloria
