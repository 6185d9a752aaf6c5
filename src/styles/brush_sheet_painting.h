// The brush-sheet painting: stamps 256-pixel tiles of four brush sheets, halving the stamp
// size level by level; a stamp is kept only when it brings the canvas closer to the
// photograph.
#pragma once

#include <cstdint>

#include "imaging/canvas.h"
#include "styles/style_contract.h"

namespace velloria {

// The brush-sheet painting's parameters in slot order.
struct BrushSheetSettings {
  int32_t minimumBrushSize, maximumBrushSize, strokeCount, blending, abstraction;
};

// The brush sheets (32-bit, premultiplied alpha, 256 x 256 tiles, 8 per row).
struct BrushSheetSet {
  const Bitmap* defaultBrushes = nullptr;     // Default_Brushes, Random(41)
  const Bitmap* crosshatchBrushes = nullptr;  // Crosshatch_brushes, Random(30)
  const Bitmap* pastelBrushes = nullptr;      // Pastel_Brushes, Random(14)
  const Bitmap* customSheet = nullptr;        // used while customLoaded is set
  bool customLoaded = false;
  int32_t customCount = 0;  // Random(customCount + 1)
};

struct BrushSheetSetup {
  BrushSheetSet sheets;
  ColourValue background = kWhite;
  bool startFromSource = true;
  // The parameters window's "Don't erase background" box: the first two levels then use
  // the level size instead of the largest stamp.
  bool keepBackgroundTicked = false;
  bool parallelogramOk = true;
  // The generator's seed: the millisecond part of the current time, so runs differ.
  uint32_t seed = 0;
  // The soften and texture options, applied to the contour layer as it is made.
  SelfFinishing contourOptions;
};

// Each channel multiplied by its alpha: c * a div 255 (the sheets' premultiplied form).
void PremultiplyAlpha(Bitmap& picture);

// DrawBrushSheetPainting: C (same size as S) is painted in place; a preview (ctx.isPreview())
// or a run from the source starts from the background colour. Returns early, with what it
// has painted, on a stop request.
void DrawBrushSheetPainting(const Bitmap& S, Bitmap& C, const StyleParams& p,
                            const BrushSheetSetup& setup, RunContext& ctx);

// The stamp side of a level before clipping to the picture (step 3.1); `v` is halved in
// place at the multiples of 100 below 999.
int BrushSheetStampSize(int level, double& v, int minSize, int maxSize, bool keepBackgroundTicked);

// Premultiplied per-pixel alpha: channel = stamp + target * (255 - A) div 255 for every
// stamp pixel inside the target, stamp top-left at (x, y).
void DrawPremultiplied(Bitmap& target, int x, int y, const Bitmap& stamp);

}  // namespace velloria
