// The brushstroke border: the four bands along the edges of a framed drawing repainted by
// the random-strokes painter, fading into the drawing over 20 pixels.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/colour.h"
#include "imaging/run_context.h"

namespace velloria {

struct BrushstrokeBorderSetup {
  int margin = 0;              // the frame's margin; the bands are max(10, even margin) wide
  ColourValue fill = kBlack;   // the paper the strokes are painted on
  bool firstPassMode = false;  // the painter's first-pass mode (the drawing's own style)
};

// Repaints, in this order, the top, bottom, left and right bands of width s = max(10,
// margin rounded down to even) with DrawRandomStrokes run on the band itself. With hs = s / 2
// the outer hs + 2 rows (columns) of a top (left) band and the outer s - hs - 1 of a bottom
// (right) band take the painting; the next 20 inwards blend it into the drawing with weight
// 5 d % for the drawing at distance d from the middle of the band. Progress is muted, the
// run is marked as processing and the busy cursor shows while it works; the three are
// restored at the end. 24-bit drawings.
void PaintBrushstrokeBorder(Bitmap& drawing, const BrushstrokeBorderSetup& setup, RunContext& ctx);

// The band width for a margin.
inline int BrushstrokeBandWidth(int margin) { return margin / 2 * 2 > 10 ? margin / 2 * 2 : 10; }

}  // namespace velloria
