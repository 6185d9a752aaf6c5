// Style 29, "Abstract": many layers of random discs and squares in the photograph's
// colours, averaged; the shapes shrink from layer to layer.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// s (read only) -> c (24-bit, s's size). p[0] = a, the maximum radius; p[1] = b, the layer
// count argument (the drawing run passes P2 + 1, the preview P2): layers 0..b are drawn,
// b + 1 of them (at most 257, so the 16-bit sums cannot overflow). p[2] colour intensity,
// p[3] darken/lighten (127 neutral), p[4] contrast. The generator is seeded with a + b; the
// shape sizes scale with z = (a + 1) * controlWidth / 314, controlWidth being the width of
// the main window's source picture control (the source's width at 100 %). Each layer: white,
// then min((W div 40) * (H div 40), 100) + 1 shapes of size Random(4b + floor(z) - 4i) at
// Random(W), Random(H) in the source's colour there, every fourth (q mod 4 = 0) a filled
// square, the others discs. Then each channel = clamp(sum div N + p[3] - 127), EnhanceDetails
// with p[4] div 2 and AdjustSaturation with 2 * p[2] - 100. A stop request ends the layers
// after the current one; the average of those done is still written and finished.
void DrawAbstract(const Bitmap& s, Bitmap& c, const StyleParams& p, int controlWidth,
                  RunContext& ctx);

}  // namespace velloria
