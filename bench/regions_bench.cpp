// The region and vivid styles at their catalogue defaults: the region paintings (styles 8
// and 9), the vivified photograph (12) and the cartoon (17), as full runs (parameters
// window hidden) on the 12 MP photograph and as previews on the 220 x 220 crop, one core,
// beside the plain copy. Each iteration includes the copies the drivers make.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/cartoon.h"
#include "styles/regions.h"
#include "styles/vivify.h"

namespace {

using velloria::Bitmap;

const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// A full run for the 12 MP picture, a preview (parameters window visible) for the crop;
// the cartoon's preview sets Processing like its preview function.
struct BenchRun : velloria::RunContext {
  BenchRun(const benchmark::State& state, bool processingInPreview = false) {
    const bool full = state.range(0) != 0;
    Processing = full || processingInPreview;
    ForPreview = !full;
    random().setSeed(1);
  }
};

void RegionPaintStyle(benchmark::State& state, int style) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(style);
  const velloria::PaperTextures& papers = velloria::ProgramPaperTextures();
  for (auto _ : state) {
    Bitmap output;
    BenchRun ctx(state);
    velloria::RegionPaint(Picture(state), output, velloria::Style(style).variant, p, papers, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_RegionPaintWatercolor(benchmark::State& state) { RegionPaintStyle(state, 8); }
void BM_RegionPaintImpasto(benchmark::State& state) { RegionPaintStyle(state, 9); }

void BM_Vivify(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(12);
  for (auto _ : state) {
    Bitmap source = Picture(state), output;
    BenchRun ctx(state);
    velloria::Vivify(source, output, p, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_Cartoonify(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(17);
  for (auto _ : state) {
    Bitmap output;
    BenchRun ctx(state, /*processingInPreview=*/true);
    velloria::Cartoonify(Picture(state), output, p, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_RegionPaintWatercolor)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionPaintImpasto)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vivify)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cartoonify)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
