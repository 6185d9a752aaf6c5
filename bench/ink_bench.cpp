// The ink styles at their catalogue defaults on the 12 MP photograph and the 220 x 220
// preview, one core, beside the plain copy.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "styles/ink.h"

namespace {

using velloria::Bitmap;

// Arg(1) selects the 12 MP photograph and Arg(0) the preview; with no ArgName the runs are named
// /0 and /1.
const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

void BM_HatchedInk(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(3);
  for (auto _ : state) {
    // The source copy and the empty output are made inside the timed loop, so each round's time
    // includes copying the picture.
    Bitmap source = Picture(state), output;
    velloria::RunContext ctx;
    velloria::HatchedInk(source, output, p, {}, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_ColourInk(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(18);
  for (auto _ : state) {
    Bitmap source = Picture(state), output;
    velloria::RunContext ctx;
    velloria::ColourInk(source, output, p, {}, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_ThresholdAndCleanInk(benchmark::State& state) {
  const velloria::StyleParams p = velloria::bench::DefaultParams(21);
  int64_t red, green, blue;
  // The mean colour is computed once, outside the timing, and handed to every round's context.
  velloria::ComputeMeanColour(Picture(state), red, green, blue);
  for (auto _ : state) {
    // A fresh copy each round, so every round starts from the untouched picture.
    Bitmap image = Picture(state);
    velloria::RunContext ctx;
    ctx.MeanRed = red, ctx.MeanGreen = green, ctx.MeanBlue = blue;
    velloria::ThresholdInk(image, p, ctx);
    // The counter is overwritten each round, so it reports the pass count of the last round.
    state.counters["passes"] = velloria::CleanInk(image, p, ctx);
    benchmark::DoNotOptimize(image.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_HatchedInk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourInk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThresholdAndCleanInk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
