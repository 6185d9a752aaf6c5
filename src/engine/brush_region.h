// The retouch brush's stroke: the current style with its current parameters computed on the
// rectangle of the source a stroke touched, and the result blended into the drawing through
// the stroke's mask (brush_mask.h). Split in three so a window can compute the middle step
// on a worker thread: PrepareBrushRegion and FinishBrushStroke are quick, on the window's
// thread; ComputeStyleOnRegion is the long part.
#pragma once

#include <optional>

#include "engine/brush_mask.h"
#include "engine/parameter_model.h"
#include "engine/workspace.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// Where the source lies within the drawing, in drawing pixels: (0, 0) unless the drawing
// carries a frame.
struct SourceOffset {
  int x = 0;
  int y = 0;
  bool operator==(const SourceOffset&) const = default;
};

// What says where the source sits in a framed drawing: the displayed sizes of the two
// panes' pictures (zoomed), the zoom, the frame's margin and the offset a framed drawing
// recorded (both 0 when it recorded none).
struct FramePlacement {
  int drawingShownWidth = 0;
  int drawingShownHeight = 0;
  int sourceShownWidth = 0;
  int sourceShownHeight = 0;
  int zoom = 100;
  int margin = 0;
  int framedOffsetX = 0;
  int framedOffsetY = 0;
};

// (0, 0) unless the source is both narrower and shorter than the drawing on screen; then
// half the difference of the shown sizes in drawing pixels (difference div 2 * 100 div zoom),
// or, when the framed drawing recorded an offset (either part above 0), margin div 2 plus
// that offset.
SourceOffset SourceOffsetFor(const FramePlacement& placement);

// The pieces a stroke works on.
struct BrushRegion {
  BrushRect rect;       // in the drawing
  Bitmap source;        // R: the source at rect moved by -offset
  Bitmap drawingPiece;  // the drawing at rect (the drawing restored from the stroke's base)
};

// The region of a stroke: the painted rectangle of the mask, the source's rectangle moved
// by -offset (pixels outside the source take the drawing's pixel there) and the drawing's
// rectangle. Nothing when the stroke painted no cell.
std::optional<BrushRegion> PrepareBrushRegion(const Bitmap& source, const Bitmap& drawing,
                                              const BrushStroke& stroke, SourceOffset offset);

// The current style of `model` with its current parameters on region.source: the style's
// region form (the one the preview draws), the halftone style padded, turned, lined, turned
// back, softened and sharpened once, the merge style drawn over the drawing's piece; then
// the soften-edges and texture options when StyleHandsOverFinishing says so. Runs with
// ctx.Retouching and ctx.Processing set (progress shows as in a run, the drawing pane is left
// alone); both are put back afterwards. Empty when the style was stopped (ctx.StopRequested) before
// it had a picture.
Bitmap ComputeStyleOnRegion(const BrushRegion& region, const Workspace& ws, ParameterModel& model,
                            RunContext& ctx);

// Whether the style's result on a region receives the soften-edges and texture options:
// not for the line styles that draw their own strokes on the region (pencil sketches 1, 2,
// 3, 4 and 5, pen and ink 1, Painting 3, linear halftoning), for every other style.
bool StyleHandsOverFinishing(int style);

// drawing := the blend of `painted` (ComputeStyleOnRegion's picture) into the drawing
// through the stroke's mask over region.rect.
void FinishBrushStroke(Bitmap& drawing, const BrushRegion& region, const Bitmap& painted,
                       const BrushStroke& stroke);

// The three steps in a row on a drawing already restored from the stroke's base. False
// (the drawing unchanged) when nothing was painted or the style was stopped.
bool ApplyBrushStroke(Workspace& ws, ParameterModel& model, RunContext& ctx,
                      const BrushStroke& stroke, SourceOffset offset);

}  // namespace velloria
