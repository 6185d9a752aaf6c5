// Style 26, "Linear halftoning": parallel lines whose thickness follows the darkness of
// the picture. The lines are always drawn horizontally; their direction comes from turning
// the picture before (RotateToBoundingSize by the angle) and after (by minus the angle).
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// The linear halftoning's parameters in slot order; the last two slots are unused.
struct HalftoneSettings {
  int32_t abstraction, angle, colourIntensity;
};

// d := s turned by `angle` whole degrees about its centre (positive turns clockwise on the
// screen), 24-bit, of the turned picture's bounding size (RotationBoundingSize); uncovered
// pixels are white. Nearest pixel on the doubled-coordinate grid of CentreRotation.
// Rows are filled from the last to the first; every row y with y mod 50 = 0 serves the
// message loop and, when the parameters window is hidden, reports
// Progress((H' - y - 1) * 95 div 100, H' - 1, 3, 3) for an angle below 1 (the turn back)
// or Progress(H' - y - 1, H' - 1, 1, 3) otherwise. A stop request ends the turn; d keeps
// the rows done so far (the others stay black). s and d must be different pictures.
void RotateToBoundingSize(const Bitmap& s, Bitmap& d, int angle, RunContext& ctx);

// Draws the halftone lines of `a` into `b` (same size, white on entry; a is read only).
// Cells of n x n pixels, n = abstraction div 2 + 4, in bands of height n; each cell's line takes
// the colour mix of the colour intensity (0..100) and a thickness that follows the cell's darkness
// with momentum; the ends of each column's line are anti-aliased. Progress phase 2 of 3; no stop
// test (the callers test between steps). A picture narrower than n + n div 2 has no whole cell and
// gets no lines.
void DrawHalftoneLines(const Bitmap& a, Bitmap& b, int abstraction, int colourIntensity,
                       RunContext& ctx);

// The border the halftone callers add before turning: a white (W + 50) x (H + 50) picture
// with `source` at (25, 25) and its four 25-pixel margins filled, in this order, by
// nearest-pixel copies (CopyRect) of the strip beside them: left (0, 0, 25, H'-1) from
// (25, 0, 50, H'-1), top (0, 0, W'-1, 25) from (0, 25, W'-1, 50), right (W'-25, 0, W'-1,
// H'-1) from (W'-50, 0, W'-25, H'-1), bottom (0, H'-25, W'-1, H'-1) from (0, H'-50, W'-1,
// H'-25), W' x H' being the padded size. The rectangles end one short of the last column and
// row, so those stay white.
Bitmap PadWithNeighbourStrips(const Bitmap& source);

// The width of that border on each side.
constexpr int kHalftoneBorder = 25;

}  // namespace velloria
