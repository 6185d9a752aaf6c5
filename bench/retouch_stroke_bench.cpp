// A retouch-brush stroke on a 12-megapixel drawing with a 200-pixel brush, for every style
// at its catalogue defaults: from the release to the blended drawing (the painted
// rectangle found in the mask, the source and drawing pieces cut, the style computed on
// the piece, the blend through the mask). The stroke is a drag of 100 pixels, so the
// piece is about 320 x 220. The history step after it is history_bench's figure.
// Run with --benchmark_repetitions=N to read the median and the worst run.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/brush_region.h"
#include "engine/style_catalogue.h"

namespace {

constexpr int kBrushSize = 200;

void RunStroke(benchmark::State& state, int style) {
  velloria::Workspace ws;
  ws.Source = velloria::bench::Photo12MP();
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  ws.SourcePaneArea = int64_t{600} * 450;
  velloria::ParameterModel model;
  velloria::BrushStroke stroke(ws.Drawing.width(), ws.Drawing.height(),
                               velloria::BrushStampSide(kBrushSize, false), 100);
  for (int x = 1800; x <= 1900; x += 10) stroke.MarkMask(x, 1500);
  for (auto _ : state) {
    model.CurrentStyle = style;
    model.ParamValues = velloria::ParameterModel::ParamDefaults();
    velloria::RandomGenerator random(1);
    velloria::RunContext ctx(random);
    velloria::ApplyBrushStroke(ws, model, ctx, stroke, {});
    benchmark::DoNotOptimize(ws.Drawing.data());
  }
}

const bool kRegistered = [] {
  for (const velloria::StyleInfo& style : velloria::Styles()) {
    const std::string name = "BM_Stroke/" + std::to_string(style.number) + "/" + style.english;
    benchmark::RegisterBenchmark(name.c_str(), RunStroke, style.number)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK_MAIN();
