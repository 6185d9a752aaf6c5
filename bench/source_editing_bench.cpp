// The source editing windows: the retouch preview (the chain on the 150 x 150 square, what
// one slider move costs), the retouch applied to a 12 MP source per control, and resizing a
// 12 MP source with its drawing to 8000 x 6000 and to 800 x 600.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/source_resize.h"
#include "engine/source_retouch.h"
#include "imaging/resample.h"

namespace velloria {
namespace {

// One control moved to a typical value: 0 brightness, 1 contrast (detail), 2 lowered
// contrast, 3 saturation, 4 sharpen, 5 blur, 6 median (slider 9), 7 all at once.
SourceRetouchSettings Setting(int which) {
  SourceRetouchSettings s;
  switch (which) {
    case 0:
      s.brightness = 30;
      break;
    case 1:
      s.contrast = 40;
      break;
    case 2:
      s.contrast = -40;
      break;
    case 3:
      s.saturation = 50;
      break;
    case 4:
      s.blurSharpen = 3;
      break;
    case 5:
      s.blurSharpen = -5;
      break;
    case 6:
      s.median = 9;
      break;
    default:
      s = {30, 40, 50, 2, 3};
      break;
  }
  return s;
}

void BM_RetouchPreviewSquare(benchmark::State& state) {
  const Bitmap& source = bench::Photo12MP();
  const SourceRetouchSettings settings = Setting(static_cast<int>(state.range(0)));
  Bitmap square;
  for (auto _ : state) {
    RunContext ctx;
    square = RetouchPreviewSquare(source, {kRetouchPreviewStartX, kRetouchPreviewStartY}, square);
    ApplySourceRetouch(square, settings, ctx);
    DrawRetouchPreviewBorder(square);
    benchmark::DoNotOptimize(square.data());
  }
}
BENCHMARK(BM_RetouchPreviewSquare)
    ->ArgName("control")
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond);

void BM_RetouchApply12MP(benchmark::State& state) {
  const SourceRetouchSettings settings = Setting(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RunContext ctx;
    Bitmap source = bench::Photo12MP();
    ApplySourceRetouch(source, settings, ctx);
    benchmark::DoNotOptimize(source.data());
  }
}
BENCHMARK(BM_RetouchApply12MP)
    ->ArgName("control")
    ->DenseRange(0, 7)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_Resize12MP(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    Workspace ws;
    ws.Source = bench::Photo12MP();
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
    History history;
    state.ResumeTiming();
    std::string error;
    if (!ResizeSourceWithHistory(ws, history, width, height, "", &error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(ws.Source.data());
  }
}
BENCHMARK(BM_Resize12MP)
    ->Args({8000, 6000})
    ->Args({800, 600})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The resampling alone, without the history step.
void BM_BilinearStretch12MP(benchmark::State& state) {
  Bitmap target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    BilinearStretch(bench::Photo12MP(), target);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_BilinearStretch12MP)
    ->Args({8000, 6000})
    ->Args({800, 600})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace velloria

VELLORIA_COPY_BASELINE();
