// Styles 6 (median and merge), 15 (random brushstrokes) and 16 (oil pastel) at their
// catalogue defaults, one whole run per iteration: on the 220 x 220 preview (Arg 0) with
// the run flags of a preview, on the 12 MP picture (Arg 1) with those of a drawing run.
// The box median and the contour layer they build on are measured alone too.
#include <benchmark/benchmark.h>

#include "assets/repository.h"
#include "bench_pictures.h"
#include "engine/parameter_model.h"
#include "styles/box_median.h"
#include "styles/contour_strokes.h"
#include "styles/stamp_painters.h"
#include "styles/strokes.h"

namespace {

using velloria::Bitmap;

const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// A preview on the small picture, a drawing run on the large one.
struct BenchContext : velloria::RunContext {
  BenchContext(const benchmark::State& state, velloria::RandomGenerator& random)
      : RunContext(random) {
    Processing = state.range(0) != 0;
    ForPreview = state.range(0) == 0;
  }
};

void BM_Painting3(benchmark::State& state) {
  velloria::RandomGenerator random(1);
  for (auto _ : state) {
    BenchContext ctx(state, random);
    Bitmap picture = Picture(state);
    velloria::MedianMergePaint(picture, velloria::bench::DefaultParams(6), {},
                               state.range(0) ? 2 : 1, ctx);
    benchmark::DoNotOptimize(picture.data());
  }
}

void BM_RandomStrokes(benchmark::State& state) {
  velloria::RandomGenerator random(1);
  for (auto _ : state) {
    BenchContext ctx(state, random);
    Bitmap source = Picture(state);
    Bitmap drawing;
    velloria::DrawRandomStrokes(source, drawing, velloria::bench::DefaultParams(15), {}, ctx);
    benchmark::DoNotOptimize(drawing.data());
  }
}

void BM_PastelStrokes(benchmark::State& state) {
  velloria::RandomGenerator random(1);
  const Bitmap& pencil = velloria::RepositoryBitmap(velloria::RepositoryPicture::OilPastelStroke);
  for (auto _ : state) {
    BenchContext ctx(state, random);
    Bitmap source = Picture(state);
    Bitmap drawing;
    velloria::PastelStrokes(source, drawing, velloria::bench::DefaultParams(16), pencil,
                            velloria::kWhite, {}, ctx);
    benchmark::DoNotOptimize(drawing.data());
  }
}

void BM_BoxMedian5(benchmark::State& state) {
  velloria::RunContext ctx;
  Bitmap output = Picture(state);
  for (auto _ : state) {
    velloria::BoxMedian(Picture(state), output, 5, 1, 1, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_ContourStrokes(benchmark::State& state) {
  velloria::RunContext ctx;
  Bitmap layer;
  for (auto _ : state) {
    velloria::AddContourStrokes(Picture(state), layer, 4, 180, 20, ctx);
    benchmark::DoNotOptimize(layer.data());
  }
}

}  // namespace

BENCHMARK(BM_Painting3)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomStrokes)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastelStrokes)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxMedian5)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourStrokes)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
VELLORIA_COPY_BASELINE();
