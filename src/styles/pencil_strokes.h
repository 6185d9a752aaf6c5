// Pencil drawings made of many short strokes: style 24 (WalkingStrokes, strokes that
// walk along the edges from dark starting points) and style 31 (GreedyStrokes, strokes
// kept only when they bring the drawing closer to the grey of the source). Both continue
// the program-wide random sequence of the run context and do not seed it.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/colour.h"
#include "imaging/run_context.h"

namespace velloria {

struct LinePoint {
  int x = 0;
  int y = 0;
  bool operator==(const LinePoint&) const = default;
};

// The integer line from (x1, y1) to (x2, y2), both ends included, walked from the first
// end: max(|x2 - x1|, |y2 - y1|) + 1 points. Along the major axis every step moves one
// pixel; the minor coordinate moves when the decision term D (starting at 2*minor - major,
// growing by 2*minor each step) is above 0, which then loses 2*major.
std::vector<LinePoint> BresenhamLine(int x1, int y1, int x2, int y2);

// Walks `points` summing sc = sum |current.red - target.red| and sk = sum |candidate.red -
// target.red|, stopping after the first point where sc < sk; returns sk - sc (negative when
// the candidate is closer to the target).
int64_t StrokeGain(const Bitmap& current, const Bitmap& candidate, const Bitmap& target,
                   const std::vector<LinePoint>& points);

// The walking pencil strokes' and the greedy pencil strokes' parameters in slot order.
struct WalkingStrokesSettings {
  int32_t iterations, strokeLength, blending, contrastEnhancement, colourIntensity;
};
struct GreedyStrokesSettings {
  int32_t minimumStrokeSize, maximumStrokeSize, iterations, colourIntensity, filterPrecision;
};

// Style 24. `source` (the driver's copy) gets EnhanceDetails(contrastEnhancement);
// `drawing` (same size as the source) is replaced by the pencil drawing. A preview
// (ctx.isPreview()) shows its progress through ctx.LiveView. Clears ctx.Processing at
// its end; a stopped run returns with the strokes drawn so far and no colouring.
void WalkingStrokes(Bitmap& source, Bitmap& drawing, int iterations, int strokeLength, int blending,
                    int contrastEnhancement, int colourIntensity, RunContext& ctx);

// How GreedyStrokes is called beyond its pictures and parameters.
struct GreedyStrokesSetup {
  // Drawn for the parameters window's preview: live view instead of pane refreshes.
  bool preview = false;
  // Fill the drawing with the paper colour first (the workspace's StartFromSource).
  bool startFromSource = true;
  // Pixel count of the main window's source pane; 0 takes the source's own pixel count
  // (a full drawing, where the pane holds the whole source).
  int64_t paneArea = 0;
  ColourValue paper = kWhite;
};

// Style 31. Strokes are added onto `drawing` (same size as
// `source`), then shading and the optional colouring. Clears ctx.Processing at its end.
void GreedyStrokes(const Bitmap& source, Bitmap& drawing, int minimumStrokeSize,
                   int maximumStrokeSize, int iterations, int colourIntensity, int filterPrecision,
                   const GreedyStrokesSetup& setup, RunContext& ctx);

}  // namespace velloria
