// The region and vivid family: the region paintings on watercolour or impasto paper
// (styles 8 and 9), the cartoon (style 17) and the vivified photograph (style 12).
// The first two flatten the picture into regions of one colour grown from random seeds
// (region_pass.h); the third darkens edges by their strength and brightens flat places.
#pragma once

#include <string_view>

#include "assets/paper_textures.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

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

// Style 17 into `output`: regions in their mean colour (P1 coverage, P2 tolerance),
// posterised, merged in 2 x 2 blocks, brightness P3, outlines where the blurred source
// has edges above 255 - P4, the uncovered rest from the source, block contrast and
// saturation P5. The source is left unchanged.
void Cartoonify(const Bitmap& source, Bitmap& output, const StyleParams& p, RunContext& ctx);

// The cartoon merges its 2 x 2 blocks with MergeBlockPass (strokes.h) at this level: the
// threshold (R + G + B) div 30 + 15 of the top-left pixel.
inline constexpr int kCartoonMergeLevel = 40;

// Style 12 into `output`: detail enhancement P5 of the source (in place: callers pass a
// copy), then edges darkened by their strength (P1 threshold, P2 intensity) and flat
// places brightened by P4, saturation and colour boost P3. Cannot be stopped.
void Vivify(Bitmap& source, Bitmap& output, const StyleParams& p, RunContext& ctx);

}  // namespace velloria
