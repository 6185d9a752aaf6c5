// The region paintings on watercolour or impasto paper (styles 8 and 9): the picture
// flattened into regions of one colour grown from random seeds (region_pass.h).
#pragma once

#include <string_view>

#include "assets/paper_textures.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The region paintings' parameters in slot order.
struct RegionPaintSettings {
  int32_t effectStrength, simplification, colourIntensity, darkenLighten, brushstrokeIntensity;
};

// The variant text that selects the watercolour paper and its grain; any other text
// selects the impasto paper without grain.
inline constexpr std::string_view kWatercolorVariant = "Watercolor";

// Styles 8 and 9 into `output` (24-bit, the source's size): regions coloured by their jittered
// mean and shaded by the paper (P5), the uncovered rest shaded likewise from the source,
// grain (watercolour only) and brightness P4, edge darkening from the source, saturation P3.
// P1 sets the coverage, P2 the colour tolerance. Clears Processing at its end; a stop during
// the region pass returns at once with Processing untouched.
void RegionPaint(const Bitmap& source, Bitmap& output, std::string_view variant,
                 const StyleParams& p, const PaperTextures& paper, RunContext& ctx);

}  // namespace velloria
