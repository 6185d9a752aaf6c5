// The new pencil sketch (style 23) at its catalogue defaults on the 12 MP photograph and
// the 220 x 220 preview, one core, beside the plain copy. The stroke cache is filled
// before timing (the first call of a program pays for it once); its fill is timed alone.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/new_pencil.h"

namespace {

using velloria::Bitmap;

void BM_NewPencilSketch(benchmark::State& state) {
  const auto& params = velloria::Style(23).params;
  const Bitmap& source =
      state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
  velloria::RunContext fill;
  velloria::PencilStrokeCache::Program().Fill(fill);
  for (auto _ : state) {
    Bitmap sketch;
    velloria::RunContext ctx;
    velloria::DrawNewPencilSketch(source, sketch, params[0].defaultValue,
                                  params[1].defaultValue + 1, params[2].defaultValue,
                                  params[3].defaultValue, params[4].defaultValue, ctx);
    benchmark::DoNotOptimize(sketch.data());
  }
}

void BM_PencilStrokeCacheFill(benchmark::State& state) {
  for (auto _ : state) {
    velloria::PencilStrokeCache cache;
    velloria::RunContext ctx;
    cache.Fill(ctx);
    benchmark::DoNotOptimize(cache.Entry(359).data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_NewPencilSketch)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PencilStrokeCacheFill)->Unit(benchmark::kMillisecond);
