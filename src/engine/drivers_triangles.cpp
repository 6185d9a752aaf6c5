/*
 * Runs and previews the shaded-triangle and abstract styles. Each driver resets the drawing to the
 * source unless it already is a copy, draws from a source copy into a fresh bitmap A and gives A
 * to HandOverAndFinish. The previews draw from the crop and call run.HandOver. The triangle style
 * first raises the fifth slider through the model, so run.Params() read afterwards sees the raised
 * value.
 */
#include "engine/drivers_triangles.h"

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/abstract.h"
#include "styles/triangles.h"

namespace velloria {
namespace {

// The maximum radius never stays below the minimum: the slider of P5 moves up to P4.
void RaiseMaximumToMinimum(ParameterModel& model) {
  const ParamRow row = model.CurrentParams();
  // Example: P4 = 20 and P5 = 12 move slider 4 to 20; equal values leave it alone.
  if (row[4] < row[3]) model.SetSliderValue(4, row[3]);
}

}  // namespace

void ProcessShadedTriangles(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  RaiseMaximumToMinimum(run.model);
  Bitmap s = ws.Source;
  Bitmap a;
  // Params are read after RaiseMaximumToMinimum, so the raised P5 is the one drawn with.
  const bool gaveUp = DrawShadedTriangles(s, a, run.Params(), run.model.MaxShown(1), ctx);
  HandOverAndFinish(run, a);
  if (gaveUp && !ctx.BrushMode) ws.ShowParametersWhenIdle = true;
}

void PreviewShadedTriangles(PreviewRun& run) {
  RaiseMaximumToMinimum(run.model);
  Bitmap s = run.crop;
  Bitmap a;
  DrawShadedTriangles(s, a, run.Params(), run.model.MaxShown(1), run.ctx);
  run.HandOver(a);
}

void ProcessAbstract(DriverRun& run) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  StyleParams p = run.Params();
  // Only the full run adds 1 to P2, on its own copy of the parameters; for example a stored P2 of
  // 4 is drawn as 5, while the preview draws with 4.
  p[1] += 1;
  const Bitmap s = ws.Source;
  Bitmap a;
  DrawAbstract(s, a, p, ws.Source.width(), run.ctx);
  HandOverAndFinish(run, a);
}

void PreviewAbstract(PreviewRun& run) {
  Bitmap a;
  // The whole source's width is passed here too, although the preview draws only on the crop.
  DrawAbstract(run.crop, a, run.Params(), run.ws.Source.width(), run.ctx);
  run.HandOver(a);
}

}  // namespace velloria
