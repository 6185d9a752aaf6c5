// The two paintings built on the brush-stamp stroke engine: the stamped watercolour and
// the expressive brushstrokes.
#pragma once

#include "assets/paper_textures.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/painting_engine.h"
#include "styles/style_contract.h"

namespace velloria {

// The parameters in slot order of the stamped watercolour and of the expressive brushstrokes.
struct StampedWatercolourSettings {
  int32_t colourBlending, edgeIntensity, effectStrength, darkenLighten, brushstrokeIntensity;
};
struct ExpressiveSettings {
  int32_t maximumBrushSize, strokeCount, precision, contrast, detail;
};

// Style 4. `source` is a private copy of the source (read only); `output` becomes the
// painting, 24-bit, of the source's size: brush marks on white from the contour strokes
// (P2 > 10), a colour-smudging random walk over a copy of the source, brightness,
// saturation and detail steps, the multiply blend of the marks and the watercolour paper
// grain. P1 colour blending, P2 edge intensity, P3 strength of effect (0..100), P4
// darken/lighten, P5 brushstroke intensity. Clears ctx.Processing at the end.
void DrawPainting(const Bitmap& source, Bitmap& output, const StyleParams& p,
                  const StampBrush& brush, const PaperTextures& paper, RunContext& ctx);

// Style 20. `output` must hold a copy of `source`; two passes of brush marks are painted
// over it. The source's detail is enhanced in place. Sets ctx.Processing in a drawing run
// (parameters window hidden). P1 maximum brush size, P2 number of brushstrokes, P3
// precision (0..100), P4 contrast, P5 details (0: one pass only).
void DrawExpressivePainting(Bitmap& source, Bitmap& output, const StyleParams& p,
                            const StampBrush& brush, RunContext& ctx);

}  // namespace velloria
