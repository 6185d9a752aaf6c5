#include "engine/draw_painting_variants.h"

#include <utility>

#include "assets/paper_textures.h"
#include "assets/repository.h"
#include "imaging/canvas.h"
#include "styles/bristle_brush_painting.h"
#include "styles/brushstroke_painting.h"
#include "styles/watercolour_painting.h"

namespace velloria::draw {
namespace {

const Bitmap& BristleBrush(const ParameterModel& model) {
  return model.ReliefStampBrush.empty() ? RepositoryBitmap(RepositoryPicture::ReliefStampBrush)
                                        : model.ReliefStampBrush;
}

// The watercolour on its paper; the contour layer takes the soften and texture options.
void PaintWatercolour(StyleCall& call, Bitmap& sheet, bool startFromSource) {
  Bitmap textureTile;
  const PaperTextures& paper = ProgramPaperTextures();
  DrawWatercolourPainting(call.source, sheet, call.params, startFromSource, paper.WatercolorPaper,
                          paper.WatercolorPaperMean, call.ContourFinishing(textureTile), call.ctx);
}

// The run: the sheet is the drawing (the source when the run starts from the source)
// stretched to the source's size, with the drawing laid over it at its own size.
void RunWatercolour(StyleCall& call) {
  const Workspace& ws = call.ws;
  const int W = call.source.width(), H = call.source.height();
  Bitmap sheet(W, H);
  Canvas canvas(sheet);
  canvas.stretchDraw({0, 0, W, H}, ws.StartFromSource ? call.drawing : call.source);
  canvas.draw(0, 0, call.drawing);
  call.ctx.Progress(0, 100, 1, 1);
  PaintWatercolour(call, sheet, ws.StartFromSource);
  call.result = std::move(sheet);
  call.ctx.Progress(101, 100, 1, 1);
}

// The preview starts from the region, or from the drawing's region when the run would
// paint over the drawing; a drawing that is still the source cannot be kept.
void PreviewWatercolour(StyleCall& call) {
  if (call.ws.Drawing == call.ws.Source) call.model.Options.EraseBackground = false;
  const bool startFromSource = call.ws.StartFromSource;
  Bitmap start = startFromSource ? call.source : call.drawing;
  if (!startFromSource) call.ctx.LiveView(start, -1);
  PaintWatercolour(call, start, startFromSource);
  call.result = std::move(start);
}

}  // namespace

void BrushstrokePainting(StyleCall& call) {
  Bitmap painting;
  DrawBrushstrokePainting(call.source, painting, call.params, call.ctx);
  call.result = std::move(painting);
}

void WatercolourOnPaper(StyleCall& call) {
  if (call.isPreview()) {
    PreviewWatercolour(call);
  } else {
    RunWatercolour(call);
  }
}

void BristleBrushPainting(StyleCall& call) {
  Bitmap source = call.source;  // its saturation is changed in place
  call.ctx.Progress(0, 100, 1, 1);
  DrawBristleBrushPainting(source, call.result, call.params, BristleBrush(call.model),
                           call.model.Options.DoubleStyle28, call.ctx);
  call.ctx.Progress(101, 100, 1, 1);
}

}  // namespace velloria::draw
