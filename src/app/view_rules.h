// The arithmetic of the main window's views: keeping pictures inside their panes, the
// zoom steps and fits, the glide, the splitter range, the stop-at-percent marker, the
// icon bar's hit test and the fullscreen fit. Plain integers, no widgets, so the rules
// can be checked on their own.
#pragma once

#include <cstdint>

namespace velloria {

inline constexpr int kMinZoom = 5;
inline constexpr int kMaxZoom = 1000;
int ClampZoom(int zoom);

// One axis of BoundImages: a picture smaller than its pane stays inside it
// (0 .. pane - image), a larger one covers it (pane - image .. 0).
int BoundOffset(int offset, int imageSize, int paneSize);

// The zoom that shows a picture of width x height whole in a pane: min(paneW * 100 div
// width, paneH * 100 div height), at most 100 when `atMost100` (the fit after opening),
// always within 5..1000. An empty picture gives 100.
int FitZoom(int paneWidth, int paneHeight, int width, int height, bool atMost100);

// Continuous zoom: direction 1 zooms out (zoom - step div 5 - zoom div 35), direction 3
// zooms in (zoom + step div 4 + zoom div 30); the result is clamped to 5..1000. Any other
// direction keeps the zoom.
enum ZoomDirection { kZoomNone = -1, kZoomOut = 1, kZoomIn = 3 };
int ContinuousZoom(int zoom, int direction, int step);

// The right button on the zoom icons: out subtracts 100 above 100, else 10 above 14;
// in adds 100 while at most 900. Otherwise the zoom stays.
int ZoomOutClick(int zoom);
int ZoomInClick(int zoom);

// The glide: each tick keeps 85 % of the speed (integer division); it stops after the
// tick at which both components are at most 1 in magnitude.
int GlideDecay(int velocity);
bool GlideEnds(int vx, int vy);
// A released pan glides on only when both components exceed 10 in magnitude.
bool GlideStarts(int vx, int vy);

// SplitterOffset kept within [10 - W/2, W/2 - 10] for a client width W.
int ClampSplitterOffset(int offset, int clientWidth);

// Stop marker: left edge for a stop percentage on a status bar `barWidth` wide whose left
// is `barLeft`: (barWidth * percent) div 100 - 10, clamped to barLeft - 5 .. barWidth - 15.
int StopMarkerLeft(int percent, int barWidth, int barLeft);
// Dragging: the left edge for the pointer at x (x - 10, clamped as above) and the
// percentage that left edge reads: (left * 100 + 1500) div barWidth.
int StopMarkerLeftAt(int pointerX, int barWidth, int barLeft);
int StopPercentAt(int markerLeft, int barWidth);

// The icon bar: the icon index 1..17 under window x, with `icon15Left` the left of icon 15.
int IconIndexAt(int x, int icon15Left);

// Where a picture shown at width x height goes on a screen of screenW x screenH.
struct FitRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
FitRect FullscreenFit(int screenWidth, int screenHeight, int width, int height);

}  // namespace velloria
