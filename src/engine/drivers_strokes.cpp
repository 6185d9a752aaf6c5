#include "engine/drivers_strokes.h"

#include <utility>

#include "assets/repository.h"
#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/strokes.h"

namespace velloria {
namespace {

// The mark of the custom-brush box: the user's picture, or the program's own when none
// was loaded; nullptr while the box is clear.
const Bitmap* ChosenCustomBrush(const ParameterModel& model) {
  if (!model.UseCustomBrush) return nullptr;
  return model.CustomBrush.empty() ? &RepositoryBitmap(RepositoryPicture::CustomBrush) : &model.CustomBrush;
}

RandomStrokesSetup RandomStrokesSetupOf(const ParameterModel& model, const SelfFinishing& contour) {
  RandomStrokesSetup setup;
  setup.firstPassMode = model.CurrentStyle == 15;
  setup.doubleSize = model.Options.DoubleStyle15;
  setup.tripled = model.MaxShown(2);
  setup.paper = model.CanvasColour;
  setup.customBrush = ChosenCustomBrush(model);
  setup.contourOptions = contour;
  return setup;
}

// Parameter 1 down to parameter 2 when it is larger (style 15); the slider moves.
void LowerFirstToSecond(ParameterModel& model) {
  const ParamRow p = model.CurrentParams();
  if (p[0] > p[1]) model.SetSliderValue(0, p[1]);
}

// The drawing restarts from the source for the stamping painters.
void StartFromSourceCopy(DriverRun& run) {
  Workspace& ws = run.ws;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  ws.UpdateSizes();
  run.ctx.RefreshDrawing(ws.Drawing);
  run.ctx.pump();
}

}  // namespace

void ProcessPainting3(DriverRun& run) {
  run.ctx.Processing = true;
  Bitmap tile;
  const SelfFinishing finishing = SelfFinishingOf(run.Finishing(), tile);
  Bitmap s = run.ws.Source;
  MedianMergePaint(s, run.Params(), finishing, 2, run.ctx);
  run.ws.Drawing = std::move(s);
  Finalize(run);
  run.ctx.Processing = false;
}

void ProcessRandomStrokes(DriverRun& run) {
  run.ctx.Processing = true;
  StartFromSourceCopy(run);
  LowerFirstToSecond(run.model);
  Bitmap tile;
  const SelfFinishing contour = SelfFinishingOf(run.Finishing(), tile);
  DrawRandomStrokes(run.ws.Source, run.ws.Drawing, run.Params(), RandomStrokesSetupOf(run.model, contour),
                    run.ctx);
  HandOverAndFinish(run, run.ws.Drawing);
}

void ProcessPencilStrokes(DriverRun& run) {
  run.ctx.Processing = true;
  // The oil pastel keeps the sliders as they are: PastelStrokes itself takes P1 no larger
  // than P2.
  StartFromSourceCopy(run);
  Bitmap tile;
  const SelfFinishing contour = SelfFinishingOf(run.Finishing(), tile);
  PastelStrokes(run.ws.Source, run.ws.Drawing, run.Params(), RepositoryBitmap(RepositoryPicture::PencilImage),
                run.model.CanvasColour, contour, run.ctx);
  HandOverAndFinish(run, run.ws.Drawing);
}

// The preview paints without MergePaint's own soften and texture: the hand-over applies
// them once, as the drawing shows them, and keeps the base the texture panel re-uses.
void PreviewPainting3(PreviewRun& run) {
  Bitmap d = run.crop;
  MedianMergePaint(d, run.Params(), SelfFinishing{}, 1, run.ctx);
  run.HandOver(d);
}

void PreviewRandomStrokes(PreviewRun& run) {
  LowerFirstToSecond(run.model);
  Bitmap tile;
  const SelfFinishing contour = SelfFinishingOf(run.Finishing(), tile);
  Bitmap s = run.crop;
  Bitmap d = run.crop;
  DrawRandomStrokes(s, d, run.Params(), RandomStrokesSetupOf(run.model, contour), run.ctx);
  run.HandOver(d);
}

void PreviewPencilStrokes(PreviewRun& run) {
  Bitmap tile;
  const SelfFinishing contour = SelfFinishingOf(run.Finishing(), tile);
  Bitmap s = run.crop;
  Bitmap d = run.crop;
  PastelStrokes(s, d, run.Params(), RepositoryBitmap(RepositoryPicture::PencilImage),
                run.model.CanvasColour, contour, run.ctx);
  run.HandOver(d);
}

}  // namespace velloria
