// Rotations by an affine mapping: the fast rotation onto a parallelogram, the 16.16
// fixed-point rotation, and the start-up self-test that checks one against the other.
//
// Angles are in degrees; a positive angle turns RotateBitmapFast clockwise on the screen
// and RotateBitmapFixedPoint counter-clockwise.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/colour.h"
#include "imaging/random.h"

namespace velloria {

// Turns `bitmap` by `angle` degrees clockwise, in place, by mapping the source rectangle
// onto a parallelogram.
// c = cos a and s = sin a are taken in single precision (a = angle*pi/180); the sums
// below are computed in double from those two floats. The new picture has the bitmap's
// format and the size (Round(W*|c| + H*|s|), Round(W*|s| + H*|c|)) when `enlarge` is set,
// else W x H. With W2 x H2 the new size, x0 = (W2 - W*c + H*s) / 2, y0 = (H2 - W*s - H*c) / 2
// and the corners
//   P0 = (Round(x0), Round(y0))                 where the source's top-left corner goes,
//   P1 = (Round(x0 + W*c), Round(y0 + W*s))     where its top-right corner goes,
//   P2 = (Round(x0 - H*s), Round(y0 + H*c))     where its bottom-left corner goes,
// a source point (p, q) of the rectangle [0, W] x [0, H] (pixel-edge coordinates) lands
// on P0 + (p / W)*(P1 - P0) + (q / H)*(P2 - P0).
// Each destination pixel (x, y) takes the source pixel under its centre: with
// e1 = P1 - P0, e2 = P2 - P0, det = e1.x*e2.y - e1.y*e2.x, dx = x + 0.5 - P0.x and
// dy = y + 0.5 - P0.y (double),
//   p = (e2.y*W/det)*dx + (-e2.x*W/det)*dy,   q = (-e1.y*H/det)*dx + (e1.x*H/det)*dy;
// when 0 <= p < W and 0 <= q < H the pixel is the source's (Floor(p), Floor(q)), whole
// pixel copied; otherwise it keeps the background: the background colour's blue, green
// and red with alpha 0 in a 32-bit picture (as a brush fill leaves the alpha byte, so the
// corners are transparent). A parallelogram without area (det = 0) leaves the whole new
// picture background.
void RotateBitmapFast(Bitmap& bitmap, double angle, bool enlarge, ColourValue background);

// Turns `source` by `angle` degrees counter-clockwise into `destination`, in 16.16 fixed
// point. The source is set to 32-bit; the angle is brought into -180..180; with
// cf = Round(cos(-a)*65536) and sf = Round(sin(-a)*65536) (a in radians) the destination
// is 32-bit of size
//   W' = ((H*|sf| + 32768) shr 16) + ((W*|cf| + 32768) shr 16),
//   H' = ((W*|sf| + 32768) shr 16) + ((H*|cf| + 32768) shr 16),
// filled with the background colour (alpha 0, as in RotateBitmapFast). Destination pixel
// (x, y) has the 16.16 offset dx = (2x + 1 - W') shl 15, dy = (2y + 1 - H') shl 15 from the
// destination's centre; it takes the source pixel (sx shr 16, sy shr 16) with
//   sx = ((cf*dx + sf*dy) shr 16) + (W shl 15),  sy = ((-sf*dx + cf*dy) shr 16) + (H shl 15)
// (shifts of signed values round down) when that pixel lies inside the source, the whole
// 4-byte pixel copied. This is the turn of RotateBitmapFast by -angle, computed another way.
void RotateBitmapFixedPoint(Bitmap& source, Bitmap& destination, double angle,
                            ColourValue background);

// Start-up self-test of RotateBitmapFast. A 200 x 200 white 32-bit picture A with a red
// block (columns 10..189, rows 50..149) is turned by 45 with RotateBitmapFixedPoint into
// B and by -45 with RotateBitmapFast in place; the result is RotationResultsAgree(B, A).
// The caller serves the message loop afterwards if it needs to.
bool ParallelogramBlitWorks(RandomGenerator& random);

// The comparison of the self-test. Fails when the widths of the two pictures differ by
// 6 or more (no draws are then taken). Otherwise 100 points are drawn, x = Random(width
// of `fast` - 1) then y = Random(height of `fast` - 1), and the first (blue) bytes of the
// two pictures compared there; a point outside either picture counts as a difference.
// Succeeds when fewer than 6 points differ.
bool RotationResultsAgree(const Bitmap& reference, const Bitmap& fast, RandomGenerator& random);

}  // namespace velloria
