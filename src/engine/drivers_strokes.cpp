#include "engine/drivers_strokes.h"

#include <utility>

#include "assets/repository.h"
#include "engine/drivers_ink.h"
#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/strokes.h"

namespace velloria {
namespace {

// The paper colour of the parameters window's colour dialog is white until that window
// lets the user choose another.
constexpr ColourValue kPaper = kWhite;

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
  setup.paper = kPaper;
  setup.customBrush = ChosenCustomBrush(model);
  setup.contourOptions = contour;
  return setup;
}

// Parameter 1 down to parameter 2 when it is larger (style 15) or at least as large
// (style 16, the same value); the slider moves.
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

void HandOverAndFinish(DriverRun& run) {
  HandOver(run.ws.Drawing, run.ws.Drawing, run.Finishing(), run.options.PreviewBase);
  Finalize(run);
  run.ctx.Processing = false;
}

}  // namespace

void ProcessPainting3(DriverRun& run) {
  run.ctx.Processing = true;
  Bitmap tile;
  const SelfFinishing finishing = InkFinishingOf(run.Finishing(), tile);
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
  const SelfFinishing contour = InkFinishingOf(run.Finishing(), tile);
  DrawRandomStrokes(run.ws.Source, run.ws.Drawing, run.Params(), RandomStrokesSetupOf(run.model, contour),
                    run.ctx);
  HandOverAndFinish(run);
}

void ProcessPencilStrokes(DriverRun& run) {
  run.ctx.Processing = true;
  StartFromSourceCopy(run);
  LowerFirstToSecond(run.model);
  Bitmap tile;
  const SelfFinishing contour = InkFinishingOf(run.Finishing(), tile);
  PastelStrokes(run.ws.Source, run.ws.Drawing, run.Params(), RepositoryBitmap(RepositoryPicture::PencilImage),
                kPaper, contour, run.ctx);
  HandOverAndFinish(run);
}

void PreviewPainting3(PreviewRun& run) {
  Bitmap tile;
  const SelfFinishing finishing = InkFinishingOf(run.Finishing(), tile);
  Bitmap d = run.crop;
  MedianMergePaint(d, run.Params(), finishing, 1, run.ctx);
  run.HandOver(d);
}

void PreviewRandomStrokes(PreviewRun& run) {
  LowerFirstToSecond(run.model);
  Bitmap tile;
  const SelfFinishing contour = InkFinishingOf(run.Finishing(), tile);
  Bitmap s = run.crop;
  Bitmap d = run.crop;
  DrawRandomStrokes(s, d, run.Params(), RandomStrokesSetupOf(run.model, contour), run.ctx);
  run.HandOver(d);
}

void PreviewPencilStrokes(PreviewRun& run) {
  LowerFirstToSecond(run.model);
  Bitmap tile;
  const SelfFinishing contour = InkFinishingOf(run.Finishing(), tile);
  Bitmap s = run.crop;
  Bitmap d = run.crop;
  PastelStrokes(s, d, run.Params(), RepositoryBitmap(RepositoryPicture::PencilImage), kPaper, contour, run.ctx);
  run.HandOver(d);
}

}  // namespace velloria
