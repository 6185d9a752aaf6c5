// The two paintings on the stroke engine at their catalogue defaults: the drawing run's
// algorithm on the 12 MP photograph and the preview on 220 x 220, one core, beside the
// plain copy. The paper arrays are loaded before timing (the program loads them once).
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/painting_engine.h"
#include "styles/painting_engine_styles.h"

namespace {

using velloria::Bitmap;

const velloria::PaperTextures& Paper() {
  static const velloria::PaperTextures paper = [] {
    velloria::RunContext quiet;
    return velloria::LoadPaperTextures(quiet);
  }();
  return paper;
}

const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// A drawing run (Processing set) for 12 MP, a preview (parameters window shown) for 220.
void SetRunFlags(velloria::RunContext& ctx, const benchmark::State& state) {
  ctx.Processing = state.range(0) != 0;
  ctx.ForPreview = state.range(0) == 0;
}

void BM_Painting(benchmark::State& state) {
  const Bitmap& source = Picture(state);
  Paper();
  for (auto _ : state) {
    velloria::RunContext ctx;
    SetRunFlags(ctx, state);
    Bitmap output;
    velloria::DrawPainting(source, output, velloria::bench::DefaultParams(4),
                           velloria::StampBrush{}, Paper(), ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_ExpressivePainting(benchmark::State& state) {
  const Bitmap& picture = Picture(state);
  for (auto _ : state) {
    state.PauseTiming();
    Bitmap source = picture, output = picture;
    state.ResumeTiming();
    velloria::RunContext ctx;
    SetRunFlags(ctx, state);
    velloria::DrawExpressivePainting(source, output, velloria::bench::DefaultParams(20),
                                     velloria::StampBrush{}, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

// The engine alone, first pass of style 20 at its defaults.
void BM_StampBrushStrokes(benchmark::State& state) {
  const Bitmap& guide = Picture(state);
  const velloria::StyleParams p = velloria::bench::DefaultParams(20);
  const int a = p[0] / 4 + 15;
  velloria::StampSettings settings;
  settings.parameter2 = p[1];
  settings.parameter3 = p[2];
  for (auto _ : state) {
    state.PauseTiming();
    Bitmap canvas = guide;
    state.ResumeTiming();
    velloria::RunContext ctx;
    SetRunFlags(ctx, state);
    velloria::StampBrushStrokes(guide, canvas, a, a * p[2] * a / 256, p[1] / 4 + 98, 1, settings,
                                ctx);
    benchmark::DoNotOptimize(canvas.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_Painting)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpressivePainting)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StampBrushStrokes)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
