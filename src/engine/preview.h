// The preview engine of the parameters window: the current style computed on a square
// region of the source (220 pixels at 100 %, up to 880 at 25 %), with the run flags of a
// preview (Processing clear, the parameters window visible). No Qt: the window shows the
// result and arms the computation; this file says what is computed.
#pragma once

#include <cstdint>

#include "engine/parameter_model.h"
#include "engine/workspace.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// The fill of the part of the preview region that lies outside the source (RGB 35, 35, 35).
inline constexpr ColourValue kPreviewFill = 2302755;
inline constexpr int kPreviewSide = 220;

// Where the preview region lies and how large it is.
struct PreviewView {
  int32_t zoom = 100;   // PreviewZoom, 25..100
  int32_t originX = 0;  // PreviewOrigin, source pixels; may lie outside the source
  int32_t originY = 0;
  int32_t CropSize() const { return 22000 / zoom; }
};

// What the parameters window keeps between previews.
struct PreviewState {
  PreviewView view;
  Bitmap result = Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite);  // PreviewResult
  Bitmap base = Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite);    // PreviewBase
  int32_t runningStyle = 0;  // PreviewRunningStyle: 0 while no preview computes
};

enum class PreviewOutcome {
  Computed,  // state.result holds the new preview (possibly cut short by a stop)
  Skipped,   // a run is going on, a stop is pending or a preview is already computing
};

// The preview run of the parameters window, from the region to the result: skipped while
// ctx.Processing or ctx.StopRequested is set or another preview computes; otherwise
// ProgressMuted is cleared, the region C is cut (PreviewCrop), the merge style previews
// the no-effect style while the drawing's width differs from the source's, and the
// style's preview function computes state.result (and state.base) with ctx.Processing
// clear and ctx.ForPreview set. A style without a preview fills the result white.
// Processing and runningStyle are clear again at the end, also after a stop.
PreviewOutcome ComputePreview(const Workspace& ws, ParameterModel& model, RunContext& ctx,
                              PreviewState& state);

// The part of ComputePreview after the cut: the current style's preview of `crop` (and of
// `drawingRegion`, the same rectangle of the drawing) into state.result and state.base.
void DrawPreviewRegion(const Bitmap& crop, const Bitmap& drawingRegion, const Workspace& ws,
                       ParameterModel& model, RunContext& ctx, PreviewState& state);

// The 220 x 220 picture the preview shows: at zoom 100 the top-left 220 x 220 of the
// result, otherwise the result stretched bilinearly to 220 x 220 and sharpened.
Bitmap PreviewDisplay(const Bitmap& result, int32_t zoom);

// The texture changed: the soften and texture options are applied again to state.base
// into state.result, without computing the style again.
void ReapplyPreviewFinishing(PreviewState& state, const FinishingOptions& options);

// The style the preview draws: the no-effect style stands in for a style needing equal
// sizes while the drawing's width differs from the source's.
const StyleInfo& PreviewedStyle(const Workspace& ws, const ParameterModel& model);

// Region C: a crop-size square of kPreviewFill with the source pixels of the rectangle
// (origin, crop size) copied over it.
Bitmap PreviewCrop(const Bitmap& source, const PreviewView& view);

}  // namespace velloria
