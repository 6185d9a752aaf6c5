// Resampling a picture to another size: fixed-point and floating-point bilinear
// interpolation, and nearest-pixel resizing of 32-bit pictures.
#pragma once

#include "imaging/bitmap.h"

namespace velloria {

// Bilinear interpolation in 15-bit fixed point. The destination keeps its size and
// format; the source (w x h) is read as it is.
//   sx = ((w - 1) * 32768) div W, sy = ((h - 1) * 32768) div H.
//   Destination pixel (X, Y) sits at px = X*sx, py = Y*sy; x0 = px div 32768,
//   fx = px mod 32768 (likewise y0, fy). The neighbours a = S(x0, y0), b = S(x0 + 1, y0),
//   c = S(x0, y0 + 1), d = S(x0 + 1, y0 + 1), where a neighbour past the last column or row
//   is the last one itself (so a one-pixel-wide source has b = a, d = c).
//   wb = fx*(32768 - fy) div 32768, wa = (32768 - fy) - wb, wd = fx*fy div 32768,
//   wc = fy - wd; channel = (a*wa + b*wb + c*wc + d*wd) div 32768.
// Column X samples the source at X*(w - 1)/W, so the last source column is never reached
// exactly. Blue, green and red are interpolated; alpha too when both pictures are 32-bit,
// and a 32-bit destination of a 24-bit source gets alpha 255. An empty source or
// destination leaves the destination unchanged.
void BilinearStretch(const Bitmap& source, Bitmap& destination);

// Bilinear interpolation in floating point. The source is set to 24-bit first; the
// destination keeps its size (a 32-bit destination gets alpha 255).
//   fx = W / (w - 1), fy = H / (h - 1) (double); u = X / fx, v = Y / fy; x0 = Trunc(u),
//   y0 = Trunc(v); du = u - x0 and dv = v - y0 are taken as float, the four weights
//   (1 - du)(1 - dv), du(1 - dv), (1 - du)dv, du*dv and the weighted sum of each channel
//   are computed in float, and the channel is Round(sum) (ties to even).
// A one-pixel-wide (or one-pixel-high) source would divide by zero in fx (fy): every
// column (row) then samples source column (row) 0. A neighbour past the last column or
// row is the last one itself (its weight is 0 there). An empty source or destination
// leaves the destination unchanged.
void BilinearResample(Bitmap& source, Bitmap& destination);

// Nearest-pixel resize: both pictures are set to 32-bit, then
//   D(X, Y) = S(Floor(X*w / W), Floor(Y*h / H)), the whole 4-byte pixel copied,
// into the destination's own size. An empty source leaves the destination's pixels as
// they are.
void ResizeNearest32(Bitmap& source, Bitmap& destination);

}  // namespace velloria
