/*
 * Runs and previews the watercolour and expressive paintings, both driven by the stamp brush that
 * ChosenStampBrush picks from the model. The watercolour paints a copy of the source into a new
 * picture; the expressive style paints over the drawing after it is reset to the source.
 */
#include "engine/drivers_painting.h"

#include "assets/repository.h"
#include "engine/finishing.h"
#include "engine/hand_over.h"

namespace velloria {
StampBrush ChosenStampBrush(const ParameterModel& model) {
  StampBrush brush;
  // Without UseCustomBrush the brush keeps its default. With it, an empty user picture falls back
  // to the repository's custom brush. The pointer refers to model or repository storage, so the
  // brush must not outlive either.
  if (model.UseCustomBrush) {
    brush.custom = model.CustomBrush.empty() ? &RepositoryBitmap(RepositoryPicture::CustomBrush)
                                             : &model.CustomBrush;
  }
  return brush;
}

void ProcessPainting(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  const Bitmap sourceCopy = ws.Source;
  Bitmap a;
  DrawPainting(sourceCopy, a, run.Params(), ChosenStampBrush(run.model), ProgramPaperTextures(),
               ctx);
  HandOverAndFinish(run, a);
}

void PreviewPainting(PreviewRun& run) {
  Bitmap a;
  DrawPainting(run.crop, a, run.Params(), ChosenStampBrush(run.model), ProgramPaperTextures(),
               run.ctx);
  run.HandOver(a);
}

void ProcessExpressivePainting(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  // Unlike the watercolour run, this one does not set Processing first; the sizes are updated
  // after the reset and before painting.
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  ws.UpdateSizes();
  ctx.pump();
  DrawExpressivePainting(ws.Source, ws.Drawing, run.Params(), ChosenStampBrush(run.model), ctx);
  HandOverAndFinish(run, ws.Drawing);
}

void PreviewExpressivePainting(PreviewRun& run) {
  Bitmap s = run.crop;
  Bitmap o = run.crop;
  DrawExpressivePainting(s, o, run.Params(), ChosenStampBrush(run.model), run.ctx);
  run.HandOver(o);
}

}  // namespace velloria
