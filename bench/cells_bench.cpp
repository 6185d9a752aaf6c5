// The mosaic styles (10 squares, 11 discs) at their catalogue defaults on the 12 MP
// photograph and the 220 x 220 preview, one core, beside the plain copy. The 12 MP figure
// is a full run (Processing set); the 220 x 220 one a preview (tries tripled below 5000).
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/cells.h"

namespace {

using velloria::Bitmap;

velloria::CellParams Defaults(int style) {
  const auto& s = velloria::Style(style).params;
  return {s[0].defaultValue, s[1].defaultValue, s[2].defaultValue, s[3].defaultValue,
          s[4].defaultValue};
}

using CellAlgorithm = void (*)(const Bitmap&, Bitmap&, const velloria::CellParams&,
                               velloria::RunContext&);

void RunCells(benchmark::State& state, CellAlgorithm algorithm, int style) {
  const bool photo = state.range(0) != 0;
  const Bitmap& source = photo ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
  const velloria::CellParams p = Defaults(style);
  for (auto _ : state) {
    Bitmap output;
    velloria::RandomGenerator random(1);
    velloria::RunContext ctx(random);
    ctx.Processing = photo;
    ctx.ForPreview = !photo;
    algorithm(source, output, p, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_ColouredSquares(benchmark::State& state) {
  RunCells(state, &velloria::ColouredSquares, 10);
}
void BM_ColouredCircles(benchmark::State& state) {
  RunCells(state, &velloria::ColouredCircles, 11);
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_ColouredSquares)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouredCircles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
