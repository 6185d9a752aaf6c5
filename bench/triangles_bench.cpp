// Emergence 2 (style 25, shaded triangles) and Abstract (style 29) at their catalogue
// defaults: the drawing run's algorithm on the 12 MP photograph and the preview on a
// 220 x 220 crop of it (the source being the 12 MP photograph), beside the plain copy.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/workspace.h"
#include "styles/abstract.h"
#include "styles/triangles.h"

namespace {

using velloria::Bitmap;

struct FullRun : velloria::RunContext {
  FullRun() { Processing = true; }
};

void BM_ShadedTrianglesRun12MP(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(25);
  for (auto _ : state) {
    Bitmap s = velloria::bench::Photo12MP(), c;
    FullRun ctx;
    velloria::DrawShadedTriangles(s, c, p, false, ctx);
    benchmark::DoNotOptimize(c.data());
  }
}

void BM_AbstractRun12MP(benchmark::State& state) {
  auto p = velloria::ViewOf<velloria::AbstractSettings>(velloria::bench::DefaultParams(29));
  p.layerCount += 1;  // the run passes one layer more
  const Bitmap& s = velloria::bench::Photo12MP();
  for (auto _ : state) {
    Bitmap c;
    FullRun ctx;
    velloria::DrawAbstract(s, c, p, s.width(), ctx);
    benchmark::DoNotOptimize(c.data());
  }
}

void Preview220(benchmark::State& state, int style) {
  velloria::Workspace ws;
  ws.Source = velloria::bench::Photo12MP();
  velloria::ParameterModel model;
  model.CurrentStyle = style;
  const Bitmap& crop = velloria::bench::Preview220();
  for (auto _ : state) {
    velloria::PreviewState preview;
    velloria::RunContext ctx;
    velloria::DrawPreviewRegion(crop, crop, ws, model, ctx, preview);
    benchmark::DoNotOptimize(preview.result.data());
  }
}

void BM_ShadedTrianglesPreview220(benchmark::State& state) { Preview220(state, 25); }
void BM_AbstractPreview220(benchmark::State& state) { Preview220(state, 29); }

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_ShadedTrianglesRun12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbstractRun12MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadedTrianglesPreview220)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbstractPreview220)->Unit(benchmark::kMillisecond);
