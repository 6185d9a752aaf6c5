// Style 17, "Cartoon 1": flat colour regions grown from random seeds (region_pass.h),
// with dark outlines.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The region cartoon's parameters in slot order.
struct CartoonSettings {
  int32_t effectStrength, simplification, darkenLighten, edgeIntensity, colourIntensity;
};

// Style 17 into `output`: regions in their mean colour (P1 coverage, P2 tolerance),
// posterised, merged in 2 x 2 blocks, brightness P3, outlines where the blurred source
// has edges above 255 - P4, the uncovered rest from the source, block contrast and
// saturation P5. The source is left unchanged.
void Cartoonify(const Bitmap& source, Bitmap& output, const StyleParams& p, RunContext& ctx);

// The cartoon merges its 2 x 2 blocks with MergeBlockPass (strokes.h) at this level: the
// threshold (R + G + B) div 30 + 15 of the top-left pixel.
inline constexpr int kCartoonMergeLevel = 40;

}  // namespace velloria
