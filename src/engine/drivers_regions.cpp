#include "engine/drivers_regions.h"

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "engine/style_catalogue.h"
#include "styles/regions.h"

namespace velloria {
namespace {

// The driver template of these styles: drawing := source, the algorithm draws into A,
// hand-over A and finishing.
template <typename Algorithm>
void DrawFromSource(DriverRun& run, Algorithm algorithm) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  Bitmap a;
  algorithm(ws.Source, a, run.Params(), run.ctx);
  HandOverAndFinish(run, a);
}

}  // namespace

void ProcessRegionGrowing(DriverRun& run) {
  const char* variant = run.model.CurrentStyleInfo().variant;
  const PaperTextures& papers = ProgramPaperTextures();
  // The algorithm reads the source without changing it, so it reads the source itself.
  DrawFromSource(run, [&](const Bitmap& s, Bitmap& a, const StyleParams& p, RunContext& ctx) {
    RegionPaint(s, a, variant, p, papers, ctx);
  });
}

void ProcessVivify(DriverRun& run) {
  DrawFromSource(run, [](const Bitmap& s, Bitmap& a, const StyleParams& p, RunContext& ctx) {
    Bitmap copy = s;  // enhanced in place
    Vivify(copy, a, p, ctx);
  });
}

void ProcessCartoonify(DriverRun& run) {
  DrawFromSource(run, [](const Bitmap& s, Bitmap& a, const StyleParams& p, RunContext& ctx) {
    Cartoonify(s, a, p, ctx);
  });
}

void PreviewRegionGrowing(PreviewRun& run) {
  Bitmap a;
  RegionPaint(run.crop, a, run.model.CurrentStyleInfo().variant, run.Params(),
              ProgramPaperTextures(), run.ctx);
  run.HandOver(a);
}

void PreviewVivify(PreviewRun& run) {
  Bitmap copy = run.crop, a;
  Vivify(copy, a, run.Params(), run.ctx);
  run.HandOver(a);
}

void PreviewCartoonify(PreviewRun& run) {
  run.ctx.Processing = true;
  Bitmap a;
  Cartoonify(run.crop, a, run.Params(), run.ctx);
  run.HandOver(a);
}

}  // namespace velloria
