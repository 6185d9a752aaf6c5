// The brushstroke painting: curved strokes of an alpha brush laid along the edges of the
// photograph, first a coarse underpainting at half size, then 501 rounds of finer strokes;
// from round 15 on a stroke stays only where it brings the painting closer to the
// photograph. Seeds the run context's generator with 1969. A preview is a run with
// ctx.isPreview(); it shows its progress through ctx.LiveView, a full run through
// ctx.RefreshDrawing and ctx.Progress.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The brushstroke painting's parameters in slot order.
struct BrushstrokeSettings {
  int32_t strokeLength, strokeCount, abstraction, colourIntensity, brushstrokeIntensity;
};

// P1 stroke length, P2 number of brushstrokes, P3 level of abstraction (0..100), P4 colour
// intensity, P5 brushstrokes intensity. `source` is read only; `output` becomes the
// source's size, white, then the painting, sharpened and given AdjustSaturation((P4 * 100
// - 12800) div 128). The brushes are the repository's RoundStampBrush, FlatStampBrush and
// SmallStampBrush. A stopped run keeps what was painted and skips the finishing steps.
void DrawBrushstrokePainting(const Bitmap& source, Bitmap& output, const StyleParams& p,
                             RunContext& ctx);

// The stamp of the brushstroke painting: for every brush pixel with alpha a > 0 whose target (px +
// bx, py + by) lies inside `target`, per channel mix = ((255 - a) T + brush a) div 255, then T :=
// (kw T + sw mix) div 255. The style's weights always add up to 255 (kw + sw = 255), which this
// stamp requires: it leaves the pixels of alpha 0 alone by that identity.
void StampWeightedAlphaBrush(const Bitmap& brush, Bitmap& target, int px, int py, int sw, int kw);

}  // namespace velloria
