// The ink family: the hatching pen-and-ink style (style 3) and its retouch-brush form,
// the colour-ink cartoon (style 18) with its posterising pre-step, and the thresholded
// pen-and-ink style (style 21) with its speck cleaning.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The darkest-first sheet of nine 100 x 200 hatching tiles, tile k at column k mod 3,
// row k div 3, cut into nine pictures.
constexpr int kHatchTileWidth = 100;
constexpr int kHatchTileHeight = 200;
constexpr int kHatchTileCount = 9;
std::array<Bitmap, kHatchTileCount> CutHatchingTiles();

// The parameters in slot order of the hatching pen-and-ink style, of the colour-ink cartoon
// and of the thresholded pen-and-ink style (whose slots after the last member are unused).
struct HatchedInkSettings {
  int32_t edgeThreshold, edgeIntensity, blockContrast, darkenLighten, colourHatching;
};
struct ColourInkSettings {
  int32_t colourBlending, edgeIntensity, effectStrength, darkenLighten;
};
struct ThresholdInkSettings {
  int32_t detail, darkenLighten, simplification;
};

// Style 3. Seeds the generator with 1969, block contrast P3 on the source copy, then the
// output (made 24-bit, white, the source's size) receives hatching tiles chosen by tone and
// darkened at edges (P1 threshold, P2 strength, P4 lightness), coloured when P5 > 0, then
// the soften and texture options (texture wrapping at the tile's full size).
void HatchedInk(Bitmap& sourceCopy, Bitmap& output, const StyleParams& p,
                const SelfFinishing& finishing, RunContext& ctx);

// The retouch brush's form of style 3 on a region copy (blurred, brightened and
// saturated in place).
void HatchedInkBrush(Bitmap& region, Bitmap& output, const StyleParams& p,
                     const SelfFinishing& finishing, RunContext& ctx);

// Style 18. Softens the source copy, posterises it into the output, brightens by P4 - 127
// and inks where the 5 x 5 edge kernel of the source copy falls below P2 - 64; then the
// texture option.
void ColourInk(Bitmap& sourceCopy, Bitmap& output, const StyleParams& p,
               const SelfFinishing& finishing, RunContext& ctx);

// The smoothing and shading pre-step of ColourInk: `work` is changed too.
void PosterizeSmooth(Bitmap& work, Bitmap& output, const StyleParams& p,
                     const SelfFinishing& finishing, RunContext& ctx);

// Style 21, first half: the image becomes black and white in place, against a threshold
// made of the workspace mean (ctx.MeanRed...) and the 9 x 9 neighbourhood (P2), with ink
// outlines from the 5 x 5 edge kernel (P1).
void ThresholdInk(Bitmap& image, const StyleParams& p, RunContext& ctx);

// Style 21, second half: removes specks from the black-and-white image in place with up
// to eleven passes of a diamond-weighted 7 x 7 vote of strength P3; P3 = 0 skips it.
// Returns the number of passes made.
int CleanInk(Bitmap& image, const StyleParams& p, RunContext& ctx);

// The 5 x 5 ink kernel (weight -1 everywhere, 30 at the centre, -5 two rows below it) of
// row y: out[3x + c] for 2 <= x <= W - 3 and each byte c (blue, green, red). Needs
// 2 <= y <= H - 3.
void InkKernelRow(const Bitmap& picture, int y, int32_t* out);

}  // namespace velloria
