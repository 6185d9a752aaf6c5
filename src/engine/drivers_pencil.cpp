#include "engine/drivers_pencil.h"

#include <new>

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "imaging/filters.h"
#include "imaging/rotate.h"
#include "imaging/rotate_affine.h"
#include "styles/pencil.h"

namespace velloria {
namespace {

// The slant of the pencil hatching, in degrees.
constexpr double kPencilSlant = 30;

// Turns `picture` by `angle` into `drawing`: in place on a black enlarged canvas when the
// fast rotation passed its start-up self-test, otherwise nearest-pixel onto white.
// Returns false when memory ran out in the nearest-pixel rotation.
bool Turn(Bitmap& picture, Bitmap& drawing, double angle, bool fast, RunContext& ctx) {
  if (fast) {
    RotateBitmapFast(picture, angle, true, kBlack);
    if (&picture != &drawing) drawing = std::move(picture);
    return true;
  }
  return RotateBitmap24(picture, drawing, angle, ctx);
}

}  // namespace

void PreviewPencilSketch(PreviewRun& run) {
  RunContext& ctx = run.ctx;
  const ParamRow p = run.Params();
  Bitmap turned;
  if (!RotateBitmap24(run.crop, turned, kPencilSlant, ctx)) return;
  SoftenImage(turned);
  Bitmap pencil = Bitmap::Filled(turned.width(), turned.height(), kWhite);
  TexturedPencil(turned, pencil, p[0], p[1], p[2], p[3], p[4], SelfFinishing{}, ctx);
  Bitmap back;
  if (!RotateBitmap24(pencil, back, -kPencilSlant, ctx)) return;
  CropCentreBack(back, run.crop.width(), run.crop.height());
  run.HandOver(back);
}

void ProcessPencilSketch(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  const int width = ws.Source.width(), height = ws.Source.height();
  const bool fast = ws.ParallelogramBlitOk;
  try {
    if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
    Bitmap pencil = Bitmap::Filled(width, height, kWhite);
    ctx.Progress(0, 100, 1, 3);

    // The fast turn slants the drawing (the source's copy); the other reads the source.
    if (!Turn(fast ? ws.Drawing : ws.Source, ws.Drawing, kPencilSlant, fast, ctx))
      throw std::bad_alloc();
    SoftenImage(ws.Drawing);

    const ParamRow p = run.Params();
    Bitmap tile;
    const SelfFinishing finish = SelfFinishingOf(run.Finishing(), tile);
    TexturedPencil(ws.Drawing, pencil, p[0], p[1], p[2], p[3], p[4], finish, ctx);

    if (!fast && ctx.StopRequested) {
      // A stopped nearest-pixel turn would leave the new rows unfilled; the strokes drawn
      // so far are turned back quietly (no progress, no stop test) so they stay visible.
      RunContext quiet(ctx.random());
      quiet.ParametersVisible = true;
      if (!RotateBitmap24(pencil, ws.Drawing, -kPencilSlant, quiet)) throw std::bad_alloc();
    } else if (!Turn(pencil, ws.Drawing, -kPencilSlant, fast, ctx)) {
      throw std::bad_alloc();
    }
    pencil = Bitmap();
    CropCentreBack(ws.Drawing, width, height);
  } catch (const std::bad_alloc&) {
    ctx.StopRequested = true;
    ctx.RunFailed = true;
    ctx.Progress(101, 100, 3, 3);
    ctx.pump();
    ctx.Processing = false;
    return;
  }
  ctx.Progress(95, 100, 3, 3);
  ctx.pump();
  ctx.Progress(100, 100, 3, 3);
  ctx.pump();
  Finalize(run);
  ctx.Processing = false;
}

}  // namespace velloria
