#include "engine/drivers_triangles.h"

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/abstract.h"
#include "styles/triangles.h"

namespace velloria {
namespace {

StyleParams ParamsOf(const ParamRow& row) { return {row[0], row[1], row[2], row[3], row[4]}; }

void HandOverAndFinish(DriverRun& run, const Bitmap& result) {
  HandOver(result, run.ws.Drawing, run.Finishing(), run.options.PreviewBase);
  Finalize(run);
  run.ctx.Processing = false;
}

// The maximum radius never stays below the minimum: the slider of P5 moves up to P4.
void RaiseMaximumToMinimum(ParameterModel& model) {
  const ParamRow row = model.CurrentParams();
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
  const bool gaveUp = DrawShadedTriangles(s, a, ParamsOf(run.Params()), run.model.MaxShown(1), ctx);
  HandOverAndFinish(run, a);
  if (gaveUp && !ctx.BrushMode) ws.ShowParametersWhenIdle = true;
}

void PreviewShadedTriangles(PreviewRun& run) {
  RaiseMaximumToMinimum(run.model);
  Bitmap s = run.crop;
  Bitmap a;
  DrawShadedTriangles(s, a, ParamsOf(run.Params()), run.model.MaxShown(1), run.ctx);
  run.HandOver(a);
}

void ProcessAbstract(DriverRun& run) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  StyleParams p = ParamsOf(run.Params());
  p[1] += 1;
  const Bitmap s = ws.Source;
  Bitmap a;
  DrawAbstract(s, a, p, ws.Source.width(), run.ctx);
  HandOverAndFinish(run, a);
}

void PreviewAbstract(PreviewRun& run) {
  Bitmap a;
  DrawAbstract(run.crop, a, ParamsOf(run.Params()), run.ws.Source.width(), run.ctx);
  run.HandOver(a);
}

}  // namespace velloria
