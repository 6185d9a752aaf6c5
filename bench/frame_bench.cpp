// The frame step on a 12-megapixel drawing, for each frame kind with its usual settings.
#include <benchmark/benchmark.h>

#include "assets/repository.h"
#include "bench_pictures.h"
#include "finishing/frame_step.h"

namespace {

using velloria::FrameKind;

static void BM_Frame(benchmark::State& state) {
  const velloria::Bitmap& photo = velloria::bench::Photo12MP();
  velloria::FrameOptions options;
  options.kind = static_cast<FrameKind>(state.range(0));
  options.margin = 150;
  options.pictureNumber = 1;
  options.tint = {30, -10, -40};
  // The frame pictures are made once per program run; keep that out of the figures.
  velloria::Bitmap warm(400, 300);  // the 12 MP picture's shape
  velloria::RunContext quiet;
  velloria::ApplyFrame(warm, warm.width(), warm.height(), options, quiet);
  for (auto _ : state) {
    velloria::Bitmap drawing = photo;
    const velloria::FrameResult result =
        velloria::ApplyFrame(drawing, drawing.width(), drawing.height(), options, quiet);
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(drawing.data());
  }
}
BENCHMARK(BM_Frame)
    ->ArgName("kind")
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

VELLORIA_COPY_BASELINE();
