/*
 * Implements the view arithmetic as free functions on plain integers, each clamping its result to
 * its own range. The two stop-marker functions share one clamp, so a set percentage and a dragged
 * marker land within the same bounds.
 */
#include "app/view_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velloria {

int ClampZoom(int zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

int BoundOffset(int offset, int imageSize, int paneSize) {
  // Example: a 300 picture in a 500 pane may sit at offsets 0..200, while an 800 picture in the
  // same pane may sit at -300..0.
  if (imageSize <= paneSize) return std::clamp(offset, 0, paneSize - imageSize);
  return std::clamp(offset, paneSize - imageSize, 0);
}

int FitZoom(int paneWidth, int paneHeight, int width, int height, bool atMost100) {
  if (width <= 0 || height <= 0) return 100;
  // The products are computed in 64 bits so that pane sizes times 100 cannot overflow. Example: a
  // 1920 x 1080 pane and a 3840 x 1080 picture give min(50, 100) = 50.
  const int64_t zx = static_cast<int64_t>(paneWidth) * 100 / width;
  const int64_t zy = static_cast<int64_t>(paneHeight) * 100 / height;
  int64_t zoom = std::min(zx, zy);
  if (atMost100) zoom = std::min<int64_t>(zoom, 100);
  return ClampZoom(static_cast<int>(std::clamp<int64_t>(zoom, kMinZoom, kMaxZoom)));
}

int ContinuousZoom(int zoom, int direction, int step) {
  // The step grows with the zoom. At 300 with a step of 10, zooming out gives 300 - 2 - 8 = 290
  // and zooming in gives 300 + 2 + 10 = 312.
  if (direction == kZoomOut) return ClampZoom(zoom - step / 5 - zoom / 35);
  if (direction == kZoomIn) return ClampZoom(zoom + step / 4 + zoom / 30);
  return zoom;
}

int ZoomOutClick(int zoom) {
  if (zoom > 100) return zoom - 100;
  // Example: 250 goes to 150, then 50, then 40, and so on; 15 ends at 5, the minimum, and anything
  // at 14 or below stays.
  if (zoom > 14) return zoom - 10;
  return zoom;
}

int ZoomInClick(int zoom) { return zoom <= 900 ? zoom + 100 : zoom; }

int GlideDecay(int velocity) { return velocity * 85 / 100; }
bool GlideEnds(int vx, int vy) { return std::abs(vx) <= 1 && std::abs(vy) <= 1; }
bool GlideStarts(int vx, int vy) { return std::abs(vx) > 10 && std::abs(vy) > 10; }

int ClampSplitterOffset(int offset, int clientWidth) {
  const int half = clientWidth / 2;
  // Below a client width of 20 the range would be empty, so the offset is pinned to 0.
  if (half < 10) return 0;
  return std::clamp(offset, 10 - half, half - 10);
}

namespace {
int ClampMarker(int left, int barWidth, int barLeft) {
  // The upper limit is applied first, so when barLeft - 5 exceeds barWidth - 15 the lower bound
  // wins.
  return std::max(std::min(left, barWidth - 15), barLeft - 5);
}
}  // namespace

int StopMarkerLeft(int percent, int barWidth, int barLeft) {
  return ClampMarker(barWidth * percent / 100 - 10, barWidth, barLeft);
}

int StopMarkerLeftAt(int pointerX, int barWidth, int barLeft) {
  return ClampMarker(pointerX - 10, barWidth, barLeft);
}

int StopPercentAt(int markerLeft, int barWidth) {
  if (barWidth <= 0) return 100;
  // Example: a left edge of 90 on a 200-wide bar reads (9000 + 1500) / 200 = 52.
  return (markerLeft * 100 + 1500) / barWidth;
}

int IconIndexAt(int x, int icon15Left) {
  // Icons repeat every 38 pixels: x from 5 to 42 is icon 1 and 43 to 80 is icon 2; right of
  // icon15Left the count restarts at 15.
  if (x > icon15Left) return (x - icon15Left) / 38 + 15;
  return (x - 5) / 38 + 1;
}

FitRect FullscreenFit(int screenWidth, int screenHeight, int width, int height) {
  FitRect r;
  if (screenWidth <= 0 || screenHeight <= 0 || width <= 0 || height <= 0) return r;
  const double a = static_cast<double>(screenWidth) / screenHeight;
  const double b = static_cast<double>(width) / height;
  // Aspect ratios within 0.2 of each other fill the whole screen, stretching the picture slightly.
  if (std::fabs(a - b) < 0.2) return {0, 0, screenWidth, screenHeight};
  const int tall = static_cast<int>(std::floor(100 / b));  // height per 100 of width
  const int wide = static_cast<int>(std::floor(b * 100));  // width per 100 of height
  auto byWidth = [&] {
    r.width = screenWidth;
    r.height = tall * r.width / 100;
    r.left = 0;
    r.top = (screenHeight - r.height) / 2;
  };
  auto byHeight = [&] {
    r.height = screenHeight;
    r.width = wide * r.height / 100;
    r.top = 0;
    r.left = (screenWidth - r.width) / 2;
  };
  // A wide picture fits the width first and falls back to the height if it comes out too tall; a
  // tall or square one does the reverse. Example: on a 1920 x 1080 screen, a 1000 x 1000 picture
  // gets height 1080, width 1080 and left (1920 - 1080) / 2 = 420.
  if (height < width) {
    byWidth();
    if (r.height > screenHeight) byHeight();
  } else {
    byHeight();
    if (r.width > screenWidth) byWidth();
  }
  return r;
}

}  // namespace velloria
