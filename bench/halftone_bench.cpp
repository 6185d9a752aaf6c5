// Linear halftoning (style 26) at its catalogue defaults: the drawing run's picture
// (border, turn, lines, turn back, centre cut, soften, sharpen twice) on the 12 MP
// photograph and the preview on a 220 x 220 crop of it, beside the plain copy.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/draw_halftone.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/workspace.h"

namespace {

using velloria::Bitmap;

struct FullRun : velloria::RunContext {
  FullRun() { Processing = true; }
};

void BM_HalftoneRun12MP(benchmark::State& state) {
  const velloria::ParamRow p = velloria::ParameterModel::ParamDefaults()[26];
  const Bitmap& source = velloria::bench::Photo12MP();
  for (auto _ : state) {
    Bitmap drawing;
    FullRun ctx;
    velloria::HalftoneLinesPicture(source, drawing, p[0], p[1], p[2], ctx);
    benchmark::DoNotOptimize(drawing.data());
  }
}

void BM_HalftonePreview220(benchmark::State& state) {
  velloria::Workspace ws;
  ws.Source = velloria::bench::Photo12MP();
  velloria::ParameterModel model;
  model.CurrentStyle = 26;
  const Bitmap& crop = velloria::bench::Preview220();
  for (auto _ : state) {
    velloria::PreviewState preview;
    velloria::RunContext ctx;
    velloria::DrawPreviewRegion(crop, crop, ws, model, ctx, preview);
    benchmark::DoNotOptimize(preview.result.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_HalftoneRun12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalftonePreview220)->Unit(benchmark::kMillisecond);
