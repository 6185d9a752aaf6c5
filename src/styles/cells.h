// Mosaic styles: style 10 (ColouredSquares, "Pixelation") and style 11 (ColouredCircles,
// "Colored dots"). A white sheet is covered with flat squares or discs in the mean colour
// of the source under them, from the largest size down to the smallest; a shape is kept
// only where the drawing still differs from the source more than the source differs from
// its own local mean, so flat areas keep large shapes and detailed areas get small ones.
// Both continue the program-wide random sequence of the run context and do not seed it.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// P1 level of abstraction, P2 number of shapes, P3 colour intensity, P4 minimum size,
// P5 maximum size, in slot order.
struct CellParams {
  int abstraction = 0, shapeCount = 0, colourIntensity = 0, minimumSize = 0, maximumSize = 0;
};

// P4 lowered to P5 when it is larger, as the parameter-4 slider is moved before a run.
CellParams WithMinimumAtMostMaximum(CellParams p);

// The shape sizes of a run: rmin = P4 div 5 + 2, rmax = P5 div 5 + 3 (P4 taken at most P5).
struct CellSizeRange {
  int rmin = 0, rmax = 0;
};
CellSizeRange CellSizes(const CellParams& p);

// Tries of one round of size r (u; the round makes u + 1 tries): q = (((W*H) div r^2)
// div (rmax - rmin + 1)) * P2 div 255, u = 300 q + 1, tripled in a preview when below
// 5000, at most 100000.
int64_t CellTriesOfRound(int width, int height, int r, const CellSizeRange& sizes, int shapeCount,
                         bool preview);

// The measures of one try around centre (cx, cy) with size r: the sampling window is
// cx - r div 2 .. cx + r div 2 (and likewise in y) without row 0, column 0 and anything
// outside the picture; n its pixel count. m is the source mean; a the source's mean
// deviation from m plus 15 and b the mean |source - output| (all channels summed), every
// mean an integer division by n (all zero when n = 0). stillWhite: every channel of the
// output mean o is above 250.
struct CellWindow {
  int n = 0;
  int mRed = 0, mGreen = 0, mBlue = 0;
  int32_t a = 0, b = 0;
  bool stillWhite = false;
};
CellWindow MeasureCellWindow(const Bitmap& source, const Bitmap& output, int cx, int cy, int r);

// The keep rule: a + P1 < b, or the place is still white.
bool KeepsCell(const CellWindow& w, int abstraction);

// Style 10 and style 11. `output` becomes the source's size, white, then covered with the
// shapes, and gets AdjustSaturation((P3 - 50) * 2). A preview (ctx.isPreview()) shows
// the sheet through ctx.LiveView once per size; a full run refreshes the drawing pane.
// Clears ctx.Processing at its normal end; a stopped run returns with the shapes drawn so
// far (no saturation step) and leaves Processing as it is.
void ColouredSquares(const Bitmap& source, Bitmap& output, const CellParams& p, RunContext& ctx);
void ColouredCircles(const Bitmap& source, Bitmap& output, const CellParams& p, RunContext& ctx);

}  // namespace velloria
