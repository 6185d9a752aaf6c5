// The median-merge painting: a median filter followed by the flattening of 2 x 2 blocks
// (MergePaint).
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/colour.h"
#include "styles/style_contract.h"

namespace velloria {

// Flattening by iterated 2 x 2 merging (P1 colour blending, P3 strength, P4 darken or
// lighten). `input` is softened, its saturation raised by 15 and its details enhanced by
// 25 in place; `output` becomes a copy of it, P3 + 1 passes of block merging on a grid
// that shifts by one pixel every other pass, the P4 shift of every channel, the soften
// option, three sharpenings and the texture option. Seeds the program-wide sequence with
// 1969. A stop request ends it with the output as far as it got (white before the copy).
void MergePaint(Bitmap& input, Bitmap& output, const StyleParams& p, const SelfFinishing& finishing,
                int phase, int phaseCount, RunContext& ctx);

// One pass of block merging on `picture`, in place: the 2 x 2 blocks whose top-left
// corners are (2i + pass mod 2, 2j + pass mod 2), j = 0 .. H div 2 - 2, i = 0 .. W div 2 - 2.
// In a block with top-left pixel a, each other pixel p whose distance
// max(2|pR - aR|, |pG - aG|, |pB - aB|) is below colourBlending + (aR + aG + aB) div 30 - 25 joins
// a; when any joined, a and the joined pixels take their mean (sum div n, plus one when the
// remainder exceeds n div 2).
void MergeBlockPass(Bitmap& picture, int pass, int colourBlending);

// The style-6 chain on `picture` (a copy of the source, which becomes the drawing):
// T := a blurred copy, BoxMedian(picture -> T, P2 + 1, phase 1 of phaseCount), Sharpen(T),
// MergePaint(T -> picture, phase phaseCount of phaseCount). The drawing run uses two phases,
// the preview and the retouch brush one.
void MedianMergePaint(Bitmap& picture, const StyleParams& p, const SelfFinishing& finishing,
                      int phaseCount, RunContext& ctx);

// The median-merge painting's parameters in slot order (the last slot unused).
struct MedianMergeSettings {
  int32_t colourBlending, brushSize, effectStrength, darkenLighten;
};

}  // namespace velloria
