// The brush-picture painting: searches rotated rectangles on a reduced copy of the picture,
// keeps a stroke only when it brings the canvas closer to the photograph, paints each
// winner at full size with a brush picture and records it (StrokeRecord), so that the
// strokes can be exported as SVG polygons or replayed at a higher resolution.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/canvas.h"
#include "styles/brush_stroke.h"
#include "styles/style_contract.h"

namespace velloria {

// The brush-picture painting's parameters in slot order.
struct BrushPictureSettings {
  int32_t minimumBrushSize, maximumBrushSize, strokeCount, blending, precision;
};

struct BrushPictureSetup {
  // The brush pictures the strokes are painted with: the four built-in pictures, or the
  // custom brushes; `customBrushes` makes the brush index Random(brushes.size()) instead
  // of Random(4).
  std::span<const Bitmap> brushes;
  bool customBrushes = false;
  ColourValue background = kWhite;  // the canvas colour of the parameters window
  bool startFromSource = true;      // StartFromSource; false: paint over `drawing`
  bool parallelogramOk = true;      // ParallelogramBlitOk
  // The full-resolution picture S is reduced from (the source, or the previewed region).
  const Bitmap* area = nullptr;
  // The current drawing, F's start when startFromSource is clear (drawn at (0, 0)).
  const Bitmap* drawing = nullptr;
  // The drawing pane, which a drawing run draws F into at its refreshes and at its end.
  Bitmap* pane = nullptr;
};

struct BrushPictureResult {
  Bitmap painting;                    // F, the full-size painting
  std::vector<StrokeRecord> strokes;  // every stroke painted, in order
};

// Iterations K = Floor(sqrt(d^2 W H / 275217) * 100 * (8 P3 + 1)) div 100 + 1.
int64_t BrushPictureIterations(int width, int height, int d, int strokeCount);

// DrawBrushPicturePainting: S and C are the picture and the canvas reduced by the factor d (same
// size); they are rescaled in place as the working scale goes down (only when d > 1).
// `preview`: the parameters window's preview (d = 7) or the retouch brush (d = 1). Seeds
// the generator with 1969. A stop request returns the strokes painted so far.
BrushPictureResult DrawBrushPicturePainting(Bitmap& S, Bitmap& C, const StyleParams& p, int d,
                                            bool preview, const BrushPictureSetup& setup,
                                            RunContext& ctx);

}  // namespace velloria
