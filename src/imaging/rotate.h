// Rotations by any angle on doubled integer coordinates (nearest pixel, about the centre)
// and quarter turns.
//
// Angles are in degrees; a positive angle turns the picture clockwise on the screen
// (rows run downwards).
#pragma once

#include <vector>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

struct PictureSize {
  int width;
  int height;
  bool operator==(const PictureSize&) const = default;
};

// The size a W x H picture needs when turned by `angle` degrees:
//   W' = |Round(H*sin a)| + |Round(W*cos a)|, H' = |Round(W*sin a)| + |Round(H*cos a)|,
// with sine and cosine of -angle*pi/180 in double (the signs vanish in the absolute values).
PictureSize RotationBoundingSize(int width, int height, double angle);

// The nearest-pixel mapping shared by RotateBitmap24 and RotateBitmap32 (and any other
// rotation on the same grid). With c = cos theta, s = sin theta (theta in radians, double),
// destination pixel (x, y) is mapped in doubled coordinates about the centres:
//   t = 2*(x - (W' - W) div 2 - W div 2) + 1,  r = 2*(y - (H' - H) div 2 - H div 2) + 1,
//   u = Round(t*c - r*s),  v = Round(t*s + r*c),
//   source column = W div 2 + (u - 1) div 2,  source row = H div 2 + (v - 1) div 2,
// where div truncates toward zero and Round goes to the even integer on ties. The turn
// is about the point (W div 2, H div 2) of the source, in pixel-edge coordinates.
class CentreRotation {
 public:
  CentreRotation(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight,
                 double theta);

  // Fills destination row y: each pixel whose source lies inside the source picture
  // takes the first destination.bytesPerPixel() bytes of that source pixel, the others
  // take the bytes of `outside` (bytesPerPixel of them). The source must have at least
  // as many bytes per pixel as the destination; the sizes must be those given above.
  void mapRow(const Bitmap& source, Bitmap& destination, int y, const uint8_t* outside) const;

 private:
  int rowShift_;  // (H' - H) div 2 + H div 2
  double cos_, sin_;
  // t*c and t*s of every destination column, computed once.
  std::vector<double> tCos_, tSin_;
};

// Nearest-pixel rotation of a picture by `angle` degrees into a 24-bit destination with
// white corners, theta = -angle*pi/180 (see CentreRotation). When the angle is exactly 30
// the destination gets the source's bounding size, otherwise the source's own size (the
// -30 turn that undoes a +30 one keeps the enlarged size).
// Rows are filled from the last to the first. When the parameters window is hidden,
// every row y with y mod 50 = 0 reports Progress(H' - y*6 div 10, H', 1, 3) for angle
// 30, the same with phase 3 of 3 for angle -30, and then serves the message loop
// (ctx.pump()). A stop request ends the rotation with the rows done so far.
// Returns false when memory runs out: ctx.StopRequested and ctx.RunFailed are then set and
// Progress(101, 100, 1, 1) closes the progress display; telling the user ("Sorry, not
// enough memory to proceed. Try decreasing the size of the source image.") is the
// caller's job. Returns true otherwise (also when stopped). The source may be the
// destination itself.
bool RotateBitmap24(const Bitmap& source, Bitmap& destination, double angle, RunContext& ctx);

// Nearest-pixel rotation of a 32-bit picture (a 24-bit source is read as opaque 32-bit)
// into a 32-bit destination of the bounding size: whole 4-byte pixels copied, uncovered
// pixels transparent black (all four bytes 0). No progress and no stop test. The source
// may be the destination itself.
void RotateBitmap32(const Bitmap& source, Bitmap& destination, double angle);

// Quarter turn in place; width and height are swapped. angle 90 turns clockwise,
// new(x, y) = old(y, H - 1 - x) (the old top-left corner goes to the top-right); any
// other angle turns counter-clockwise, new(x, y) = old(W - 1 - y, x). Only the three
// colour bytes move: in a 32-bit picture the alpha byte at each position stays what it
// was where that position lay inside the old picture, and is 255 at the others.
void Rotate90(Bitmap& bitmap, int angle);

}  // namespace velloria
