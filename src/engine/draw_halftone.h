// The draw function of "Linear halftoning": lines of varying width along a slant.
#pragma once

#include "engine/style_call.h"

namespace velloria {

// The halftone lines of `source` at `angle` degrees into `out` (the source's size):
// padded, turned, lined, turned back, cut back, then softened and sharpened `sharpenings`
// times (twice in a run and the preview, once on a retouch-brush region).
// Returns false when stopped before the lines were drawn.
bool HalftoneLinesPicture(const Bitmap& source, Bitmap& out, int abstraction, int angle,
                          int colourIntensity, RunContext& ctx, int sharpenings = 2);

namespace draw {

// A stopped run keeps the source when no line was drawn yet; a stopped preview shows
// nothing.
void HalftoneLines(StyleCall& call);

}  // namespace draw
}  // namespace velloria
