// Whole-picture styles: the merge of the source with the current drawing (style 13) and the
// old-photograph look with its vignette (style 19).
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The merge's parameters in slot order (the last two slots unused) and the vintage
// photograph's.
struct MergeSettings {
  int32_t blending, multiplication, darkenLighten;
};
struct VintageSettings {
  int32_t effectStrength, blurStrength, paperDefects, sepia, darkenLighten;
};

// Style 13: b := BlendMultiply(a, b, P1 mix, P2 multiply strength, P3 darkness), between
// Progress(0, 100, 1, 1) and Progress(100, 100, 1, 1); then the default cursor and
// Processing cleared. Pictures of different sizes: nothing at all happens.
void MergeWithSource(const Bitmap& a, Bitmap& b, const StyleParams& p, RunContext& ctx);

// Darkens the picture towards its corners, in place: a white mask receives, for i = 0..m
// (m = max(W, H) div 2), the width-2 outline of the ellipse in (-i, -i, W + i, H + i) in grey
// ((m - 16i div 10) * 255) div m (black below 0); each channel becomes (v * mask) shr 8.
void Vignette(Bitmap& picture);

// Style 19, source copy s (blurred in place; vignetted first in a full run) -> output o
// (24-bit, s's size): P2 div 10 + 1 in-place blur passes, old-paper stains (P3), the sepia
// matrix mixed in by P1, colouring P4 and brightness P5. Sets Processing at its start and
// clears it at its end; cannot be stopped.
void VintagePhoto(Bitmap& s, Bitmap& o, const StyleParams& p, RunContext& ctx);

}  // namespace velloria
