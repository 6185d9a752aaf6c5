#include "engine/drivers_edge_pencil.h"

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/edge_pencil.h"

namespace velloria {
namespace {

using EdgePencilStyle = void (*)(const Bitmap&, Bitmap&, const StyleParams&,
                                 const SelfFinishing&, RunContext&);

void RunEdgePencil(DriverRun& run, EdgePencilStyle style) {
  run.ctx.Processing = true;
  Bitmap tile;
  const SelfFinishing finishing = SelfFinishingOf(run.Finishing(), tile);
  style(run.ws.Source, run.ws.Drawing, run.Params(), finishing, run.ctx);
  Finalize(run);
  run.ctx.Processing = false;
}

// The preview draws without the style's own finishing: the hand-over applies soften and
// texture once and keeps the base the texture panel re-applies them to.
void PreviewEdgePencil(PreviewRun& run, EdgePencilStyle style) {
  Bitmap drawing = run.crop;
  style(run.crop, drawing, run.Params(), SelfFinishing{}, run.ctx);
  run.HandOver(drawing);
}

}  // namespace

void PreviewSobelFilter(PreviewRun& run) { PreviewEdgePencil(run, &SobelSketch); }

void PreviewColourSobel(PreviewRun& run) { PreviewEdgePencil(run, &ColourSobelSketch); }

void ProcessSobelFilter(DriverRun& run) { RunEdgePencil(run, &SobelSketch); }

void ProcessColourSobel(DriverRun& run) { RunEdgePencil(run, &ColourSobelSketch); }

}  // namespace velloria
