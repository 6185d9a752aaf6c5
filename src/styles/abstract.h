// Style 29, "Abstract": many layers of random discs and squares in the photograph's
// colours, averaged; the shapes shrink from layer to layer.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The abstract style's parameters in slot order. `layerCount` is the layer count argument
// (the drawing run passes P2 + 1, the preview P2).
struct AbstractSettings {
  int32_t maximumRadius, layerCount, colourIntensity, darkenLighten, contrast;
};

// s (read only) -> c (24-bit, s's size). a = maximumRadius; b = layerCount: layers 0..b are
// drawn, b + 1 of them (at most 257, so the 16-bit sums cannot overflow). Darken/lighten
// 127 is neutral. The generator is seeded with a + b; the
// shape sizes scale with z = (a + 1) * controlWidth / 314, controlWidth being the width of
// the main window's source picture control (the source's width at 100 %). Each layer: white,
// then min((W div 40) * (H div 40), 100) + 1 shapes of size Random(4b + floor(z) - 4i) at
// Random(W), Random(H) in the source's colour there, every fourth (q mod 4 = 0) a filled
// square, the others discs. Then each channel = clamp(sum div N + darkenLighten - 127),
// EnhanceDetails with contrast div 2 and AdjustSaturation with 2 * colourIntensity - 100. A stop
// request ends the layers after the current one; the average of those done is still written and
// finished.
void DrawAbstract(const Bitmap& s, Bitmap& c, const AbstractSettings& p, int controlWidth,
                  RunContext& ctx);

}  // namespace velloria
