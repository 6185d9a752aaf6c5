#include "engine/drivers_ink.h"

#include <utility>

#include "engine/finishing.h"
#include "engine/hand_over.h"

namespace velloria {
namespace {

// Styles 3 and 18: the algorithm draws a source copy into B, applying the soften and
// texture options itself, and B becomes the drawing without a hand-over.
template <typename Algorithm>
void DrawIntoNewBitmap(DriverRun& run, Algorithm algorithm) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  Bitmap textureTile;
  const SelfFinishing finishing = SelfFinishingOf(run.Finishing(), textureTile);
  Bitmap sourceCopy = ws.Source;
  Bitmap b;
  algorithm(sourceCopy, b, run.Params(), finishing, run.ctx);
  ws.Drawing = std::move(b);
  Finalize(run);
  run.ctx.Processing = false;
}

// Styles 3 and 18 in the preview: the algorithm without its own finishing, then the
// hand-over applies soften and texture once.
template <typename Algorithm>
void PreviewIntoNewBitmap(PreviewRun& run, Algorithm algorithm) {
  Bitmap sourceCopy = run.crop;
  Bitmap b;
  algorithm(sourceCopy, b, run.Params(), SelfFinishing{}, run.ctx);
  run.HandOver(b);
}

}  // namespace

void PreviewPenandInkSketch(PreviewRun& run) { PreviewIntoNewBitmap(run, &HatchedInk); }

void PreviewColourInk(PreviewRun& run) {
  run.ctx.Processing = true;
  PreviewIntoNewBitmap(run, &ColourInk);
}

void PreviewPenAndInkSketch2(PreviewRun& run) {
  Bitmap s = run.crop;
  ThresholdInk(s, run.Params(), run.ctx);
  CleanInk(s, run.Params(), run.ctx);
  run.HandOver(s);
}

void ProcessPenandInkSketch(DriverRun& run) { DrawIntoNewBitmap(run, &HatchedInk); }

void ProcessColourInk(DriverRun& run) { DrawIntoNewBitmap(run, &ColourInk); }

void ProcessPenAndInkSketch2(DriverRun& run) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  Bitmap s = ws.Source;
  const StyleParams p = run.Params();
  ThresholdInk(s, p, run.ctx);
  CleanInk(s, p, run.ctx);
  HandOverAndFinish(run, s);
}

}  // namespace velloria
