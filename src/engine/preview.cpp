/*
 * Computes the parameters window's preview. ComputePreview refuses to start while a run, a stop or
 * another preview is pending, and marks the running style in state.runningStyle, the flag that
 * keeps previews from overlapping. It then cuts the same square from the source and the drawing
 * with PreviewCrop and passes both to DrawPreviewRegion. That function picks the style through
 * PreviewedStyle, lets it draw, and stores the result and base in state. PreviewDisplay fits
 * state.result to the 220-pixel view, and ReapplyPreviewFinishing redoes only the finishing step
 * from state.base.
 */
#include "engine/preview.h"

#include <algorithm>
#include <cstring>

#include "engine/flag_scope.h"
#include "engine/hand_over.h"
#include "engine/style_call.h"
#include "engine/style_catalogue.h"
#include "imaging/filters.h"
#include "imaging/resample.h"

namespace velloria {

const StyleInfo& PreviewedStyle(const Workspace& ws, const ParameterModel& model) {
  const StyleInfo& style = model.CurrentStyleInfo();
  // Only the widths are compared, so a drawing that differs only in height still previews the real
  // style.
  if (style.has(kNeedsEqualSizes) && ws.Source.width() != ws.Drawing.width()) {
    return Style(kNoEffectStyle);
  }
  return style;
}

Bitmap PreviewCrop(const Bitmap& source, const PreviewView& view) {
  // The side grows as the zoom falls: zoom 50 gives 22000 / 50 = 440 pixels.
  const int side = view.CropSize();
  Bitmap crop = Bitmap::Filled(side, side, kPreviewFill);
  const int x0 = std::max(0, view.originX);
  const int y0 = std::max(0, view.originY);
  const int x1 = std::min(source.width(), view.originX + side);
  const int y1 = std::min(source.height(), view.originY + side);
  // A region lying wholly outside the source stays all kPreviewFill.
  if (x0 >= x1 || y0 >= y1) return crop;
  const int bytes = source.bytesPerPixel();
  for (int y = y0; y < y1; ++y) {
    // A negative origin shifts the destination: with originX -10, x0 is 0 and source column 0
    // lands in crop column 10.
    std::memcpy(crop.row(y - view.originY) + (x0 - view.originX) * bytes,
                source.row(y) + x0 * bytes, static_cast<size_t>(x1 - x0) * bytes);
  }
  return crop;
}

void DrawPreviewRegion(const Bitmap& crop, const Bitmap& drawingRegion, const Workspace& ws,
                       ParameterModel& model, RunContext& ctx, PreviewState& state) {
  state.result = Bitmap::Filled(crop.width(), crop.height(), kWhite);
  ctx.pump();

  FlagScope visible(ctx.ForPreview, true);
  const StyleInfo& style = PreviewedStyle(ws, model);
  if (style.number == model.CurrentStyle) model.KeepParameterOrder(true);
  if (style.has(kPreviewShowsProgress)) ctx.Processing = true;
  Bitmap picture =
      style.has(kStartsWhite) ? Bitmap::Filled(crop.width(), crop.height(), kWhite) : crop;
  StyleCall call{crop,  drawingRegion, picture, model.ParamValues[style.number],
                 style, model,         ws,      ctx};
  call.previewBase = &state.base;
  style.draw(call);
  // A style that set the result itself is moved in as is. Otherwise HandOver applies the finishing
  // options and also fills state.base. An empty picture leaves the white result from the start.
  if (call.handedOver) {
    state.result = std::move(picture);
  } else if (!picture.empty()) {
    HandOver(picture, state.result, model.Options, &state.base);
  }
}

PreviewOutcome ComputePreview(const Workspace& ws, ParameterModel& model, RunContext& ctx,
                              PreviewState& state) {
  if (ctx.Processing || ctx.StopRequested || state.runningStyle != 0) {
    return PreviewOutcome::Skipped;
  }
  ctx.ProgressMuted = false;
  // The running style is remembered as its number; style 0 is remembered as -1 so that
  // "0 = no preview computes" stays true while the first style computes.
  state.runningStyle = model.CurrentStyle == 0 ? -1 : model.CurrentStyle;

  const Bitmap crop = PreviewCrop(ws.Source, state.view);
  const Bitmap drawingRegion = PreviewCrop(ws.Drawing, state.view);
  DrawPreviewRegion(crop, drawingRegion, ws, model, ctx, state);
  // Cleared here even when kPreviewShowsProgress set it above.
  ctx.Processing = false;
  state.runningStyle = 0;
  return PreviewOutcome::Computed;
}

Bitmap PreviewDisplay(const Bitmap& result, int32_t zoom) {
  if (zoom == 100) {
    Bitmap shown = Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite);
    const int rows = std::min(kPreviewSide, result.height());
    // The row copy takes 3 bytes per pixel and is cut to the result's width when that is smaller
    // than 220.
    const int bytes = std::min(kPreviewSide, result.width()) * 3;
    for (int y = 0; y < rows; ++y) std::memcpy(shown.row(y), result.row(y), bytes);
    return shown;
  }
  Bitmap shown = Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite);
  BilinearStretch(result, shown);
  Sharpen(shown);
  return shown;
}

void ReapplyPreviewFinishing(PreviewState& state, const FinishingOptions& options) {
  HandOver(state.base, state.result, options);
}

}  // namespace velloria
