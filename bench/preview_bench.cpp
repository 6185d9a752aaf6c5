// The parameters window's preview of every style that has one, at its catalogue defaults,
// on the 220 x 220 region at 100 % zoom: what a user waits for after each change.
// Run with --benchmark_repetitions=N to read the median and the worst run.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"

namespace {

void RunPreview(benchmark::State& state, int style) {
  velloria::Workspace ws;
  ws.Source = velloria::bench::Preview220();
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  // The source pane of the main window at its opening size; the greedy pencil strokes
  // scale their passes to the region's share of it.
  ws.SourcePaneArea = int64_t{600} * 450;
  velloria::ParameterModel model;
  for (auto _ : state) {
    model.CurrentStyle = style;
    model.ParamValues = velloria::ParameterModel::ParamDefaults();
    velloria::RandomGenerator random(1);
    velloria::RunContext ctx(random);
    velloria::PreviewState preview;
    velloria::ComputePreview(ws, model, ctx, preview);
    benchmark::DoNotOptimize(preview.result.data());
  }
}

// One benchmark per style of the catalogue, named after its number and English name.
const bool kRegistered = [] {
  for (const velloria::StyleInfo& style : velloria::Styles()) {
    const std::string name = "BM_Preview/" + std::to_string(style.number) + "/" + style.english;
    benchmark::RegisterBenchmark(name.c_str(), RunPreview, style.number)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK_MAIN();
