// The bristle-brush painting: straight strokes of a round bristle brush stamped across the
// local gradient, from large ground strokes down to small detail strokes. Seeds the run
// context's generator with 69006. A preview is a run with ctx.isPreview(); it shows its
// progress through ctx.LiveView, a full run through ctx.RefreshDrawing and ctx.Progress.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The bristle-brush painting's parameters in slot order.
struct BristleBrushSettings {
  int32_t minimumBrushSize, iterations, abstraction, effectStrength, saturation;
};

// P1 minimum brush size, P2 number of iterations, P3 level of abstraction (0..100), P4
// strength of effect, P5 saturation. `source` (a copy) first gets AdjustSaturation((P5 *
// 100 - 12800) div 128); `output` becomes the source's size, white, then the painting,
// sharpened three times. `brush` is the 32-bit round bristle brush (black, shape in alpha;
// the repository's ReliefStampBrush or the user's). `tripled`: the "x 2" option, strokes three
// times as long and wide. Pictures under 3 x 3 get no strokes (the gradient needs a
// neighbour on every side).
void DrawBristleBrushPainting(Bitmap& source, Bitmap& output, const StyleParams& p,
                              const Bitmap& brush, bool tripled, RunContext& ctx);

}  // namespace velloria
