// The watercolour painting on paper: watercolour blobs, each a 150-sided polygon grown
// until the photograph's colour departs from the blob's, blended in with a radial fall-off
// and paper grain, then darkened by a contour layer. Seeds the run context's generator with
// 1969. A preview is a run with ctx.isPreview(); it shows its progress through
// ctx.LiveView, a full run through ctx.RefreshDrawing and ctx.Progress.
#pragma once

#include <cstdint>

#include "assets/paper_textures.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The watercolour painting's parameters in slot order.
struct WatercolourSettings {
  int32_t iterations, brushSize, brushPrecision, edgeIntensity, darkenLighten;
};

// P1 number of iterations, P2 size of paintbrush, P3 precision of paintbrush (0..100), P4
// edge intensity, P5 darken/lighten. `sheet` (the source's size) is painted in place: it is
// filled white first when `startFromSource` is set, otherwise the blobs go over what it
// holds and a lightness step follows. `paper` and `paperMean` are the watercolour paper of
// LoadPaperTextures. When P4 > 0 the contour layer is AddContourStrokes with its soften and
// texture options (`contourFinishing`, ApplyContourOptions). A sheet of another size than
// the source is replaced by white paper of the source's size.
void DrawWatercolourPainting(const Bitmap& source, Bitmap& sheet, const StyleParams& p,
                             bool startFromSource, const PaperArray& paper, int32_t paperMean,
                             const SelfFinishing& contourFinishing, RunContext& ctx);

// The lightness step of the watercolour painting on one colour (red, green, blue in, out): through
// the 0..240 HLS model, L += max(0, ((L - 128) div 2 - 2 S + 480) * 255 div (8162 - 32 P5)) (only
// when P5 > 0), L at most 240, back to RGB, then + P5 div 5 per channel, at most 255.
void WatercolourLightness(uint8_t& red, uint8_t& green, uint8_t& blue, int darkenLighten);

}  // namespace velloria
