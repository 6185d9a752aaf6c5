// The retouch brush's arithmetic: the round brush profile, the stamp a stroke paints with,
// the mask that records how strongly each drawing pixel was touched, the magenta tint that
// marks the touched pixels while the user drags, the rectangle a stroke touched, and the
// blend of a computed picture into the drawing through the mask. No Qt: the main window
// feeds it pointer positions; brush_region.h computes the style on the touched rectangle.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria {

inline constexpr int kBrushProfileSide = 200;
// The brush paints at full strength within this distance of its centre (profile pixels)...
inline constexpr double kBrushCoreRadius = 38;
// ...and not at all from this distance on; between the two the level rises linearly.
inline constexpr double kBrushEdgeRadius = 100;
// The brush size slider and the strength slider (percent).
inline constexpr int kBrushSizeMin = 5, kBrushSizeMax = 199, kBrushSizeStart = 99;
inline constexpr int kBrushStrengthMin = 5, kBrushStrengthMax = 100, kBrushStrengthStart = 100;
// One wheel notch changes the size by this much.
inline constexpr int kBrushWheelStep = 5;
// A mask cell no stroke has touched.
inline constexpr uint8_t kUntouched = 255;
// The painted rectangle is widened by this margin on each side.
inline constexpr int kRegionMargin = 10;

// The profile: 200 x 200 grey levels (red = green = blue), 0 within kBrushCoreRadius of the
// centre (100, 100), rising linearly to 255 at kBrushEdgeRadius, 255 beyond. A pixel's
// distance is taken from its centre; the level is truncated.
Bitmap BrushProfile();
// The level of the profile at a distance from its centre.
int BrushProfileLevel(double distance);

// The stamp side s: the size rounded up to even, doubled with "X 2".
int BrushStampSide(int size, bool doubled);
// The profile stretched (fixed-point bilinear) to s x s.
Bitmap MakeBrushStamp(int side);
// The profile resampled (floating-point bilinear) to size x size with the strength applied
// to each channel v: t*v div 100 + (100 - t)*255 div 100. What the brush window shows.
Bitmap BrushPreviewPicture(int size, int strength);
// The mask level a stamp level p leaves at strength t (percent): t*p div 100 + (100-t)*255
// div 100, each product divided separately.
int MaskLevel(int p, int strength);
// The brush size after one wheel notch: away from the user (up) shrinks by 5 (to 5 at
// least), towards the user grows by 5 (to 199 at most).
int WheelBrushSize(int size, bool awayFromUser);

// The side of the brush cursor in screen pixels for a brush size at a zoom (percent):
// zoom*size div 120, at least 16, at most 250, plus 1, doubled with "X 2".
int BrushCursorSide(int zoom, int size, bool doubled);

// The drawing pixel under a point of the drawing control at a zoom: point * 100 div zoom.
inline int DrawingPixelOf(int controlCoordinate, int zoom) {
  return controlCoordinate * 100 / zoom;
}

// How far the drawing control moves when the pointer is near the pane's edges (client
// coordinates px, py of a pane of paneWidth x paneHeight; the control's left and top are
// <= 0 while it is scrolled). Returns the new left and top; `moved` tells whether either
// changed.
struct EdgeScroll {
  int left = 0;
  int top = 0;
  bool moved = false;
};
EdgeScroll ScrollAtEdges(int px, int py, int paneWidth, int paneHeight, int left, int top);

// A rectangle of drawing pixels: [left, right) x [top, bottom).
struct BrushRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const BrushRect&) const = default;
};

// The brush state of one stroke: the mask over the drawing, the stamp, the strength.
class BrushStroke {
 public:
  // A stroke on a drawing of width x height with a stamp of `side` and strength t.
  BrushStroke(int width, int height, int side, int strength);

  int width() const { return width_; }
  int height() const { return height_; }
  int side() const { return stamp_.width(); }
  uint8_t cell(int x, int y) const { return mask_[static_cast<size_t>(y) * width_ + x]; }
  const Bitmap& stamp() const { return stamp_; }

  // One stamp centred on drawing pixel (x, y): the drawing's pixels under the brush
  // (stamp level p < 250) are tinted (red := max(red, 150 - p), green := min(green, 3p),
  // blue := max(blue, 150 - p)) and the mask cells take min(cell, MaskLevel(p, t)).
  void Dab(Bitmap& drawing, int x, int y);
  // The mask only (the drawing is not tinted).
  void MarkMask(int x, int y);

  // The rectangle [left, right) x [top, bottom) of the painted cells widened by
  // kRegionMargin (the bottom and right edges by one less, as the scans find the last
  // painted row and column); nothing when no cell is painted.
  std::optional<BrushRect> PaintedRegion() const;

 private:
  void Stamp(Bitmap* drawing, int x, int y);

  int width_;
  int height_;
  int strength_;
  Bitmap stamp_;
  std::vector<uint8_t> mask_;
};

// drawing := for every pixel (i, j) of `region` inside the drawing, with m the stroke's
// mask cell there and D the pixel (i, j) of `painted` (region-sized), each channel
// (D*(255 - m) + drawing*m) div 255.
void BlendThroughMask(Bitmap& drawing, const Bitmap& painted, const BrushRect& region,
                      const BrushStroke& stroke);

}  // namespace velloria
