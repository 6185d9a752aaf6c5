/*
 * Runs and previews painting styles 5, 27 and 28. Style 5 paints the source into a new picture.
 * Style 28 paints over the drawing reset to the source, with the user's 3D brush or the
 * repository's. Style 27 builds a working picture the size of the source from the drawing and the
 * source, forces the current style to 27, and paints it with the watercolour paper and the contour
 * finishing options.
 */
#include "engine/drivers_painting_variants.h"

#include <utility>

#include "assets/paper_textures.h"
#include "assets/repository.h"
#include "engine/hand_over.h"
#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "imaging/canvas.h"
#include "styles/painting_variants.h"

namespace velloria {
namespace {

// This is written into CurrentStyle before Params() is read, so P1..P5 come from style 27's row.
constexpr int kPainting9Style = 27;

// Returns a reference to the model's brush, or to the repository's when the user's picture is
// empty.
const Bitmap& Painting10Brush(const ParameterModel& model) {
  return model.PaintBrush3D.empty() ? RepositoryBitmap(RepositoryPicture::PaintBrush3D)
                                    : model.PaintBrush3D;
}

void Painting9(const Bitmap& source, Bitmap& sheet, const StyleParams& p, bool startFromSource,
               const FinishingOptions& options, RunContext& ctx) {
  // The tile stays alive through DrawPainting9, which receives the finishing built from it.
  Bitmap textureTile;
  const SelfFinishing contourFinishing = SelfFinishingOf(options, textureTile);
  const PaperTextures& paper = ProgramPaperTextures();
  DrawPainting9(source, sheet, p, startFromSource, paper.WatercolorPaper, paper.WatercolorPaperMean,
                contourFinishing, ctx);
}

}  // namespace

void ProcessPainting2(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  // The style only reads its source, so the workspace's source serves as the copy.
  Bitmap a;
  DrawPainting2(ws.Source, a, run.Params(), ctx);
  HandOverAndFinish(run, a);
}

void PreviewPainting2(PreviewRun& run) {
  Bitmap a;
  DrawPainting2(run.crop, a, run.Params(), run.ctx);
  run.HandOver(a);
}

void ProcessPainting9(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  const int W = ws.Source.width(), H = ws.Source.height();
  Bitmap b(W, H);
  Canvas canvas(b);
  // The start picture is stretched to fill B, then the drawing is drawn unscaled on top; for
  // example, with an 800 x 600 source and a 400 x 300 drawing, the drawing covers only the
  // top-left 400 x 300.
  canvas.stretchDraw({0, 0, W, H}, ws.StartFromSource ? ws.Drawing : ws.Source);
  canvas.draw(0, 0, ws.Drawing);
  ctx.Progress(0, 100, 1, 1);
  // The forced style stays in the model after the run.
  run.model.CurrentStyle = kPainting9Style;
  Painting9(ws.Source, b, run.Params(), ws.StartFromSource, run.Finishing(), ctx);
  // B is handed over into the drawing, with the preview base receiving the result when there is
  // one.
  HandOver(b, ws.Drawing, run.Finishing(), run.options.PreviewBase);
  ctx.Progress(101, 100, 1, 1);
  Finalize(run);
  ctx.Processing = false;
}

void PreviewPainting9(PreviewRun& run) {
  // This changes the model's option itself, so the run that follows also sees it cleared.
  if (run.ws.Drawing == run.ws.Source) run.model.Options.EraseBackground = false;
  const bool startFromSource = run.ws.StartFromSource;
  Bitmap start = startFromSource ? run.crop : run.drawingRegion;
  // The drawing's region is shown at once when the preview starts from it.
  if (!startFromSource) run.ctx.LiveView(start, -1);
  run.model.CurrentStyle = kPainting9Style;
  Painting9(run.crop, start, run.Params(), startFromSource, run.Finishing(), run.ctx);
  run.HandOver(start);
}

void ProcessPainting10(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  Bitmap s = ws.Source;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  ctx.Progress(0, 100, 1, 1);
  DrawPainting10(s, ws.Drawing, run.Params(), Painting10Brush(run.model),
                 run.model.Options.DoubleStyle28, ctx);
  HandOver(ws.Drawing, ws.Drawing, run.Finishing(), run.options.PreviewBase);
  ctx.Progress(101, 100, 1, 1);
  Finalize(run);
  ctx.Processing = false;
}

void PreviewPainting10(PreviewRun& run) {
  Bitmap s = run.crop;
  Bitmap d;
  DrawPainting10(s, d, run.Params(), Painting10Brush(run.model),
                 run.model.Options.DoubleStyle28, run.ctx);
  run.HandOver(d);
}

}  // namespace velloria
