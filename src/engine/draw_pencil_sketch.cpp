#include "engine/draw_pencil_sketch.h"

#include <new>
#include <utility>

#include "engine/finishing.h"
#include "imaging/filters.h"
#include "imaging/rotate.h"
#include "imaging/rotate_affine.h"
#include "styles/pencil.h"

namespace velloria::draw {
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

void PreviewPencilSketch(StyleCall& call) {
  RunContext& ctx = call.ctx;
  const PencilSketchSettings p = ViewOf<PencilSketchSettings>(call.params);
  Bitmap turned;
  if (!RotateBitmap24(call.source, turned, kPencilSlant, ctx)) return call.ShowNothing();
  SoftenImage(turned);
  Bitmap pencil = Bitmap::Filled(turned.width(), turned.height(), kWhite);
  TexturedPencil(turned, pencil, p.edgeThreshold, p.edgeIntensity, p.colourIntensity,
                 p.darkenLighten, p.contrast, SelfFinishing{}, ctx);
  Bitmap back;
  if (!RotateBitmap24(pencil, back, -kPencilSlant, ctx)) return call.ShowNothing();
  CropCentreBack(back, call.source.width(), call.source.height());
  call.result = std::move(back);
}

// Memory running out is the dispatcher's to report: the drawing keeps what was drawn.
void RunPencilSketch(StyleCall& call) {
  RunContext& ctx = call.ctx;
  Bitmap& drawing = call.result;
  const PencilSketchSettings p = ViewOf<PencilSketchSettings>(call.params);
  const int width = call.source.width(), height = call.source.height();
  const bool fast = call.ws.ParallelogramBlitOk;
  Bitmap pencil = Bitmap::Filled(width, height, kWhite);
  ctx.Progress(0, 100, 1, 3);

  // The fast turn slants the drawing (the source's copy) in place; the other reads the source.
  const bool turned = fast ? Turn(drawing, drawing, kPencilSlant, true, ctx)
                           : RotateBitmap24(call.source, drawing, kPencilSlant, ctx);
  if (!turned) throw std::bad_alloc();
  SoftenImage(drawing);

  Bitmap tile;
  TexturedPencil(drawing, pencil, p.edgeThreshold, p.edgeIntensity, p.colourIntensity,
                 p.darkenLighten, p.contrast, call.OwnFinishing(tile), ctx);

  if (!fast && ctx.StopRequested) {
    // A stopped nearest-pixel turn would leave the new rows unfilled; the strokes drawn
    // so far are turned back quietly (no progress, no stop test) so they stay visible.
    RunContext quiet(ctx.random());
    quiet.ForPreview = true;
    if (!RotateBitmap24(pencil, drawing, -kPencilSlant, quiet)) throw std::bad_alloc();
  } else if (!Turn(pencil, drawing, -kPencilSlant, fast, ctx)) {
    throw std::bad_alloc();
  }
  pencil = Bitmap();
  CropCentreBack(drawing, width, height);
  ctx.Progress(95, 100, 3, 3);
  ctx.pump();
  ctx.Progress(100, 100, 3, 3);
  ctx.pump();
}

}  // namespace

void PencilSketch(StyleCall& call) {
  if (call.isPreview()) {
    PreviewPencilSketch(call);
  } else {
    RunPencilSketch(call);
  }
}

}  // namespace velloria::draw
