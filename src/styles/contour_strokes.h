// The contour layer of the stroke and painting styles: dark edge strokes on white paper.
#pragma once

#include "styles/style_contract.h"

namespace velloria {

// output := a white picture of the source's size and format with the edge strokes of
// the source drawn on it: for every pixel (x, y) with 1 <= x <= W - 2 and 1 <= y <= H - 2
// whose luma Sobel values make it an edge pixel for `threshold`, EdgeStrokes with the
// contour shape (length factor `length`, intensity `intensity`).
// While the parameters window is hidden it reports Progress(y*100 div H, 99, 1, 2) after
// each row and, every 20 rows, serves the message loop (which repaints the drawing pane)
// and ends when ctx.StopRequested is set. The soften-edges
// and texture options are left to the caller (ApplyContourOptions).
// Source and output must be different pictures.
void AddContourStrokes(const Bitmap& source, Bitmap& output, int threshold, int intensity,
                       int length, RunContext& ctx);

// The options step of the contour layer: SoftenImage when soften edges is on, then the
// texture overlay (tile wrapping at its width - 1 and height - 1, from row and column 1).
void ApplyContourOptions(Bitmap& output, const SelfFinishing& finishing);

}  // namespace velloria
