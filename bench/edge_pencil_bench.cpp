// Styles 1 and 2 (edge-stroke pencils) at their default parameters on the 12 MP picture
// and the 220 x 220 preview, one core, beside the plain-copy baseline.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/direction_table.h"
#include "styles/edge_pencil.h"

namespace {

using velloria::Bitmap;

template <int Style>
void BM_EdgePencil(benchmark::State& state) {
  const Bitmap& src = state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
  const velloria::StyleParams p = velloria::bench::DefaultParams(Style);
  velloria::DirectionTable();  // built once at start-up in the program
  velloria::RunContext ctx;
  Bitmap drawing;
  for (auto _ : state) {
    ctx.random().setSeed(1);
    if (Style == 1)
      velloria::SobelSketch(src, drawing, p, {}, ctx);
    else
      velloria::ColourSobelSketch(src, drawing, p, {}, ctx);
    benchmark::DoNotOptimize(drawing.data());
  }
}

}  // namespace

BENCHMARK(BM_EdgePencil<1>)
    ->Name("BM_SobelSketch")
    ->ArgName("12MP")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdgePencil<2>)
    ->Name("BM_ColourSobelSketch")
    ->ArgName("12MP")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
VELLORIA_COPY_BASELINE();
