// "Pencil sketch 1" at its default parameters on the 12 MP photo and the 220 x 220
// preview, beside the copy baseline: the whole drawing run (30 degree turn, soften, pencil,
// turn back, centre cut, finishing) with each rotation path, and the pencil pass alone on
// the slanted picture.

#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "imaging/rotate_affine.h"
#include "styles/pencil.h"

namespace {

using velloria::Bitmap;
using velloria::RunContext;

constexpr int kStyle = 0;

const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// The whole drawing run through the dispatcher, which makes the drawing the source's copy.
void RunDriver(benchmark::State& state, bool fastRotation) {
  velloria::Workspace ws;
  ws.Source = Picture(state);
  ws.ParallelogramBlitOk = fastRotation;
  velloria::ParameterModel model;
  model.CurrentStyle = kStyle;
  velloria::DrawingRunOptions options;
  options.RecordHistory = false;
  velloria::History history;
  for (auto _ : state) {
    RunContext ctx;
    velloria::RunDrawing(ws, model, history, ctx, options);
    benchmark::DoNotOptimize(ws.Drawing.data());
  }
}

void BM_PencilSketchFast(benchmark::State& state) { RunDriver(state, true); }
void BM_PencilSketchNearest(benchmark::State& state) { RunDriver(state, false); }

void BM_TexturedPencil(benchmark::State& state) {
  Bitmap slanted = Picture(state);
  velloria::RotateBitmapFast(slanted, 30, true, velloria::kBlack);
  const velloria::ParamRow p = velloria::ParameterModel::ParamDefaults()[kStyle];
  RunContext ctx;
  Bitmap out;
  for (auto _ : state) {
    velloria::TexturedPencil(slanted, out, p[0], p[1], p[2], p[3], p[4], {}, ctx);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_PencilSketchFast)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PencilSketchNearest)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturedPencil)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
