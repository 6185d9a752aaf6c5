#include "engine/draw_halftone.h"

#include <utility>

#include "engine/finishing.h"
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
    quiet.ForPreview = true;
    RotateToBoundingSize(lines, out, -angle, quiet);
  }
}

}  // namespace

bool HalftoneLinesPicture(const Bitmap& source, Bitmap& out, int abstraction, int angle,
                          int colourIntensity, RunContext& ctx, int sharpenings) {
  {
    const Bitmap padded = PadWithNeighbourStrips(source);
    ctx.Progress(0, 100, 1, 3);
    ctx.pump();
    RotateToBoundingSize(padded, out, angle, ctx);
  }
  if (ctx.StopRequested) return false;
  {
    Bitmap lines = Bitmap::Filled(out.width(), out.height(), kWhite);
    DrawHalftoneLines(out, lines, abstraction, colourIntensity, ctx);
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
  if (sharpenings > 1) Sharpen(out);
  ctx.Progress(100, 100, 3, 3);
  ctx.pump();
  return true;
}

namespace draw {

void HalftoneLines(StyleCall& call) {
  const HalftoneSettings p = ViewOf<HalftoneSettings>(call.params);
  RunContext& ctx = call.ctx;
  if (call.isPreview()) {
    Bitmap picture;
    if (!HalftoneLinesPicture(call.source, picture, p.abstraction, p.angle, p.colourIntensity,
                              ctx) ||
        ctx.StopRequested) {
      return call.ShowNothing();
    }
    call.result = std::move(picture);
    return;
  }
  // Memory running out on the enlarged picture is the dispatcher's to report.
  if (!HalftoneLinesPicture(call.source, call.result, p.abstraction, p.angle, p.colourIntensity,
                            ctx)) {
    call.result = call.source;
  }
}

}  // namespace draw
}  // namespace velloria
