// The stamping painters: the random brushstroke painting (DrawRandomStrokes: grey brush
// marks stamped in the mean colour of the source under them and kept when they bring the
// drawing closer to it) and the oil pastel sketch (PastelStrokes: the same with the
// pencil-stroke picture). Both end with a shade drawn from the drawing's distance to the
// source and a contour layer (AddContourStrokes).
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/colour.h"
#include "styles/style_contract.h"

namespace velloria {

// The parameters in slot order of the random brushstroke painting and of the oil pastel
// sketch.
struct RandomStrokesSettings {
  int32_t minimumBrushSize, maximumBrushSize, strokeCount, edgeIntensity, precision;
};
struct PastelSettings {
  int32_t minimumStrokeSize, maximumStrokeSize, iterations, edgeIntensity, filterPrecision;
};

// The finishing shade of the stamping painters: for x = 0 .. W - 2, y = 0 .. H - 2, with
// d the drawing, s the source and e the contour layer,
// r = (|dR - sR| + 2 (255 - eR)) div 3, g likewise, b = |dB - sB| + 2 (255 - eB),
// k = (r + g + b div 3) div 3, and every drawing channel is lowered by strength*k div 300
// (not below 0). The three pictures have the same size.
void FinishingShade(const Bitmap& source, const Bitmap& layer, Bitmap& drawing, int strength);

// How DrawRandomStrokes is called beyond its pictures and parameters.
struct RandomStrokesSetup {
  // The current style is Painting 7: the first marks are stamped in first-pass mode.
  bool firstPassMode = true;
  // The "x 2" box beside parameter 2: the largest mark is P2*194 div 100 + 5, not P2 + 6.
  bool doubleSize = false;
  // The value label of parameter 3 shows "MAX": three times the stroke budget.
  bool tripled = false;
  // The colour the drawing is filled with first (the paper).
  ColourValue paper = kWhite;
  // The mark stamped after every 500 strokes instead of a tile of the brush sheet, when
  // the custom-brush box is ticked; nullptr: tiles of the sheet.
  const Bitmap* customBrush = nullptr;
  // The soften and texture options applied to the contour layer.
  SelfFinishing contourOptions;
};

// Style 15 (and the brushstroke frame). P1 minimum brush size, P2 maximum brush size, P3
// number of brushstrokes, P4 edge intensity, P5 brushstroke precision. `source` is
// changed: details enhanced by 10 and set to 24-bit. `drawing` becomes the painting of
// the source's size. Seeds the program-wide sequence with 1969. Does nothing in a preview
// of a frame sub-step (parameters window visible and ctx.ProgressMuted set). Clears
// ctx.Processing when it has painted every size; a stop request ends it with the strokes
// painted so far.
void DrawRandomStrokes(Bitmap& source, Bitmap& drawing, const StyleParams& p,
                       const RandomStrokesSetup& setup, RunContext& ctx);

// Style 16. P1 minimum stroke size (taken as P2 when larger), P2 maximum stroke size, P3
// number of iterations, P4 edge intensity, P5 filter precision; `pencil` is the
// pencil-stroke picture stamped. `source` is changed (details enhanced by 10, 24-bit);
// `drawing` becomes the pastel drawing on `paper`. Continues the program-wide sequence.
// Clears ctx.Processing at its end; a stop request ends it with the strokes so far.
void PastelStrokes(Bitmap& source, Bitmap& drawing, const StyleParams& p, const Bitmap& pencil,
                   ColourValue paper, const SelfFinishing& contourOptions, RunContext& ctx);

}  // namespace velloria
