// Style 25, "Emergence 2": colour-shaded triangles on a black ground, first very large
// ones, then ever smaller ones, each small one kept only where it brings the drawing closer
// to the photograph. The triangles are filled by a scan-line rasteriser that interpolates
// the three corner colours (Gouraud shading).
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/emergence.h"
#include "styles/style_contract.h"

namespace velloria {

// One corner of a shaded triangle.
struct TriangleVertex {
  int32_t x = 0;
  int32_t y = 0;
  float red = 0, green = 0, blue = 0;  // 0..255
};

// Paints the triangle into `target`, clipped to it. The corners are sorted by row
// (P top, Q middle, R bottom); the long edge P->R and the short edges P->Q, then Q->R, walk
// down one row at a time in single precision carrying column and colour (a row count of 0
// counts as 0.001). Each row inside the target fills the span from Round(left) (column 0,
// with the colours advanced by |left| steps, when left < 0) to Round(right) - 1 (the last
// column when right - 1 lies beyond it) with colour steps (right - left) / (right - left + 1);
// pixels take the truncated running colours. Corners on one row draw nothing.
void FillShadedTriangle(Bitmap& target, TriangleVertex p, TriangleVertex q, TriangleVertex r);

// Style 25, source copy s (its edge map is taken first; then EnhanceDetails with 2 * P3 and
// AdjustBrightness with P3 div 8 in place) -> c (24-bit, s's size, black at first). The
// generator is seeded with 1969. P5 is taken as at least P4. `tripled` is the MAX shortcut
// of P2 (three times as many triangles per step). In a preview (parameters window visible)
// each step draws a single triangle. Returns true when 800 rejected triangles in a row set
// StopRequested (the run then ends at its next stop test).
bool DrawShadedTriangles(Bitmap& s, Bitmap& c, const StyleParams& p, bool tripled, RunContext& ctx);

// The number of consecutive rejected triangles that ends style 25.
constexpr int kShadedTriangleFailureLimit = 800;

}  // namespace velloria
