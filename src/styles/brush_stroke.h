// One brush stroke as a rotated rectangle: its record, its corners, its box, and painting
// it filled or with a brush picture.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/canvas.h"

namespace velloria {

// One painted stroke of Painting 4, at the working scale it was found at.
struct StrokeRecord {
  int32_t x = 0, y = 0;  // centre
  int32_t length = 0;    // extent along the stroke before rotation
  int32_t width = 0;
  double angle = 0;                                  // degrees
  int32_t colour = 0;                                // 0x00BBGGRR
  int32_t left = 0, right = 0, top = 0, bottom = 0;  // bounding box, both ends included
  int32_t scale = 1;                                 // scale factor of the working copy (1..7)
  int32_t brush = 0;                                 // brush index
};

// The bounding box of a stroke: columns left..right and rows top..bottom, both included.
struct StrokeBox {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The four corners of the rotated rectangle, each rounded (ties to even): with
// h = sqrt((length/2)^2 + (width/2)^2), g = atan(width/length), a = angle in radians,
//   (x - h cos(g+a), y - h sin(g+a)), (x + h cos(g-a), y - h sin(g-a)),
//   (x + h cos(g+a), y + h sin(g+a)), (x - h cos(g-a), y + h sin(g-a)).
std::array<PixelPoint, 4> StrokeCorners(double x, double y, double length, double width,
                                        double angle);

// Fills the rotated rectangle with pen and brush of `colour` (polygon fill and width-1
// outline) and returns its box: half-width = Round(width|sin a| + length|cos a|) >> 1,
// half-height = Round(width|cos a| + length|sin a|) >> 1, centred on (Round(x), Round(y)).
StrokeBox FillStrokeRect(double x, double y, double length, double width, double angle,
                         Bitmap& bitmap, ColourValue colour);
// The same, touching only the pixels of columns 0 .. clipWidth - 1 and rows
// 0 .. clipHeight - 1 (within the bitmap): a stroke much larger than the part of the
// bitmap that is read costs what it covers of that part, not its whole outline and rows.
StrokeBox FillStrokeRect(double x, double y, double length, double width, double angle,
                         Bitmap& bitmap, ColourValue colour, int clipWidth, int clipHeight);

// Paints one brush picture (32-bit, shape in alpha) as a stroke: resized (nearest pixel) to
// Floor(length) x Floor(width), alpha scaled by (255 - blending) div 255, turned by
// Floor(angle) degrees (RotateBitmapFast enlarging on a transparent ground when
// `parallelogramOk`, else RotateBitmap32), each channel v made (255 - v) * colour channel
// div 255, and laid onto `target` centred on (Floor(x), Floor(y)): for every stamp pixel of
// alpha A > 0 inside the target, channel = ((255 - A) * target + stamp * A) div 255.
// A stroke less than one pixel long or wide paints nothing.
void PaintBrushStroke(double x, double y, double length, double width, double angle, Bitmap& target,
                      ColourValue colour, const Bitmap& brush, int blending, bool parallelogramOk);

// A stroke multiplied by its scale: centre, length and width times `scale`.
StrokeRecord StrokeAtFullScale(const StrokeRecord& stroke);

}  // namespace velloria
