// The stroke styles: Painting 3 (style 6, a median filter followed by the flattening of
// 2 x 2 blocks, MergePaint), Painting 7 (style 15, DrawRandomStrokes: grey brush marks
// stamped in the mean colour of the source under them and kept when they bring the
// drawing closer to it) and the oil pastel sketch (style 16, PastelStrokes: the same with
// the pencil-stroke picture). The two stamping painters end with a shade drawn from the
// drawing's distance to the source and a contour layer (AddContourStrokes).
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
// max(2|pR - aR|, |pG - aG|, |pB - aB|) is below P1 + (aR + aG + aB) div 30 - 25 joins a;
// when any joined, a and the joined pixels take their mean (sum div n, plus one when the
// remainder exceeds n div 2).
void MergeBlockPass(Bitmap& picture, int pass, int p1);

// The style-6 chain on `picture` (a copy of the source, which becomes the drawing):
// T := a blurred copy, BoxMedian(picture -> T, P2 + 1, phase 1 of phaseCount), Sharpen(T),
// MergePaint(T -> picture, phase phaseCount of phaseCount). The drawing run uses two phases,
// the preview and the retouch brush one.
void MedianMergePaint(Bitmap& picture, const StyleParams& p, const SelfFinishing& finishing,
                      int phaseCount, RunContext& ctx);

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
