// The whole-picture styles (merge 13, vintage photo 19, emergence 22) at their catalogue
// defaults as full runs (parameters window hidden) on the 12 MP photograph and the
// 220 x 220 preview, one core, beside the plain copy. Each iteration includes the copy of
// the source the driver makes.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/emergence.h"
#include "styles/vintage.h"

namespace {

using velloria::Bitmap;

const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

struct FullRun : velloria::RunContext {
  FullRun() { Processing = true; }
};

void BM_MergeWithSource(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(13);
  for (auto _ : state) {
    const Bitmap source = Picture(state);
    Bitmap drawing = Picture(state);
    FullRun ctx;
    velloria::MergeWithSource(source, drawing, p, ctx);
    benchmark::DoNotOptimize(drawing.data());
  }
}

void BM_VintagePhoto(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(19);
  for (auto _ : state) {
    Bitmap source = Picture(state), output;
    FullRun ctx;
    velloria::VintagePhoto(source, output, p, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_RandomPolygons(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(22);
  for (auto _ : state) {
    Bitmap source = Picture(state), output;
    FullRun ctx;
    velloria::RandomPolygons(source, output, p, false, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_MergeWithSource)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VintagePhoto)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomPolygons)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
