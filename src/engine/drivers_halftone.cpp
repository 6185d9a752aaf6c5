#include "engine/drivers_halftone.h"

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "imaging/filters.h"
#include "styles/halftone.h"

namespace velloria {
namespace {

// Turns the lines back by -angle into `out`. A stop request (before or during the turn)
// leaves the turn unfinished, so the turn is then done again quietly: no progress, no
// message loop, no stop test.
void TurnBack(const Bitmap& lines, Bitmap& out, int angle, RunContext& ctx) {
  if (!ctx.StopRequested) RotateToBoundingSize(lines, out, -angle, ctx);
  if (ctx.StopRequested) {
    RunContext quiet(ctx.random());
    quiet.ParametersVisible = true;
    RotateToBoundingSize(lines, out, -angle, quiet);
  }
}

}  // namespace

bool HalftoneLinesPicture(const Bitmap& source, Bitmap& out, int p1, int angle, int p3,
                          RunContext& ctx) {
  {
    const Bitmap padded = PadWithNeighbourStrips(source);
    ctx.Progress(0, 100, 1, 3);
    ctx.pump();
    RotateToBoundingSize(padded, out, angle, ctx);
  }
  if (ctx.StopRequested) return false;
  {
    Bitmap lines = Bitmap::Filled(out.width(), out.height(), kWhite);
    DrawHalftoneLines(out, lines, p1, p3, ctx);
    TurnBack(lines, out, angle, ctx);
  }
  ctx.pump();
  CropCentreBack(out, source.width(), source.height());
  if (ctx.StopRequested) return true;
  ctx.Progress(95, 100, 3, 3);
  ctx.pump();
  SoftenImage(out);
  ctx.Progress(97, 100, 3, 3);
  ctx.pump();
  Sharpen(out);
  ctx.Progress(99, 100, 3, 3);
  ctx.pump();
  Sharpen(out);
  ctx.Progress(100, 100, 3, 3);
  ctx.pump();
  return true;
}

void ProcessHalfToneLines(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  const ParamRow p = run.Params();
  // Memory running out on the enlarged picture is the dispatcher's to report.
  if (!HalftoneLinesPicture(ws.Source, ws.Drawing, p[0], p[1], p[2], ctx)) ws.Drawing = ws.Source;
  HandOverAndFinish(run, ws.Drawing);
}

void PreviewHalfToneLines(PreviewRun& run) {
  const ParamRow p = run.Params();
  Bitmap picture;
  // A stopped preview leaves the result alone.
  if (!HalftoneLinesPicture(run.crop, picture, p[0], p[1], p[2], run.ctx) ||
      run.ctx.StopRequested)
    return;
  run.HandOver(picture);
}

}  // namespace velloria
