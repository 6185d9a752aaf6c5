// Panning and zooming the preview region, and the arithmetic of the preview timers. No Qt:
// plain integer rules the window applies to its PreviewView.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/preview.h"

namespace velloria {

// The hidden zoom slider: positions 25..100, PreviewZoom = 125 - position, so
// position 25 (the start) shows 100 % and position 100 shows 25 %.
inline constexpr int kZoomSliderFirst = 25;
inline constexpr int kZoomSliderLast = 100;
inline constexpr int ZoomAtSliderPosition(int position) { return 125 - position; }
inline constexpr int SliderPositionOfZoom(int zoom) { return 125 - zoom; }

// The mouse moved by (dx, dy) preview pixels while dragging: the region moves the other way
// by the same distance in source pixels (100 div PreviewZoom per preview pixel, truncating
// toward zero). The origin is never clamped.
inline void PanPreview(PreviewView& view, int32_t dx, int32_t dy) {
  view.originX -= dx * 100 / view.zoom;
  view.originY -= dy * 100 / view.zoom;
}

// A new zoom keeps the region's centre: the origin moves by half the change of the crop
// side (truncating toward zero).
inline void ZoomPreview(PreviewView& view, int32_t newZoom) {
  const int32_t oldSide = view.CropSize();
  view.zoom = newZoom;
  const int32_t shift = (oldSide - view.CropSize()) / 2;
  view.originX += shift;
  view.originY += shift;
}

// The first preview region: x at the middle of the source less half the preview side, or 0
// for a source narrower than 221 pixels; y at the top.
inline void CentreFirstPreview(PreviewView& view, int32_t sourceWidth) {
  view.originX = sourceWidth < 221 ? 0 : sourceWidth / 2 - 110;
  view.originY = 0;
}

// "Arm with +add (max limit)": a one-shot timer's new interval from its current one
// (0 while disarmed).
inline constexpr int ArmedInterval(int current, int add, int limit) {
  return std::min(current + add, limit);
}

}  // namespace velloria
