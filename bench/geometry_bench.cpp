// Geometry: resampling, rotations, quarter turns and cropping on the 12 MP photo and the
// 220 x 220 preview, beside the plain copy of the same pictures.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "imaging/geometry.h"
#include "imaging/run_context.h"

namespace {

using velloria::Bitmap;
using velloria::PixelFormat;

// Nonzero benchmark arguments convert to true, so Arg(1) times the 12 MP photo and Arg(0) times
// the 220 x 220 preview.
const Bitmap& Picture(bool large) {
  return large ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

void BM_BilinearStretchDown(benchmark::State& state) {
  const Bitmap& source = velloria::bench::Photo12MP();
  // The destination is allocated once before the loop, so each round times only the stretch into
  // the existing 220 x 220 pixels.
  Bitmap destination(220, 220);
  for (auto _ : state) {
    velloria::BilinearStretch(source, destination);
    // Marking the output as used keeps the compiler from dropping the result, which is otherwise
    // never read.
    benchmark::DoNotOptimize(destination.data());
  }
}
BENCHMARK(BM_BilinearStretchDown)
    ->Name("BilinearStretch/12MP_to_220")
    ->Unit(benchmark::kMillisecond);

void BM_BilinearStretchUp(benchmark::State& state) {
  const Bitmap& source = velloria::bench::Preview220();
  Bitmap destination(4000, 3000);
  for (auto _ : state) {
    velloria::BilinearStretch(source, destination);
    benchmark::DoNotOptimize(destination.data());
  }
}
BENCHMARK(BM_BilinearStretchUp)->Name("BilinearStretch/220_to_12MP")->Unit(benchmark::kMillisecond);

void BM_BilinearResampleUp(benchmark::State& state) {
  // Copied once before the loop, so the copy stays outside the timing.
  Bitmap source = velloria::bench::Preview220();
  Bitmap destination(4000, 3000);
  for (auto _ : state) {
    velloria::BilinearResample(source, destination);
    benchmark::DoNotOptimize(destination.data());
  }
}
BENCHMARK(BM_BilinearResampleUp)
    ->Name("BilinearResample/220_to_12MP")
    ->Unit(benchmark::kMillisecond);

void BM_ResizeNearest32(benchmark::State& state) {
  Bitmap source = velloria::bench::Photo12MP();
  // The format change is made on this private copy, so the shared photo that other benchmarks read
  // keeps its format.
  source.setFormat(PixelFormat::Bgra32);
  // 3000 x 2250 is three quarters of each side of the 4000 x 3000 used as 12 MP in the stretch
  // benchmarks.
  Bitmap destination(3000, 2250, PixelFormat::Bgra32);
  for (auto _ : state) {
    velloria::ResizeNearest32(source, destination);
    benchmark::DoNotOptimize(destination.data());
  }
}
BENCHMARK(BM_ResizeNearest32)
    ->Name("ResizeNearest32/12MP_to_3000x2250")
    ->Unit(benchmark::kMillisecond);

void BM_RotateBitmap24(benchmark::State& state) {
  const Bitmap& source = Picture(state.range(0));
  // One context, created before timing, serves every round.
  velloria::RunContext ctx;
  Bitmap destination;
  for (auto _ : state) {
    velloria::RotateBitmap24(source, destination, 30, ctx);
    benchmark::DoNotOptimize(destination.data());
  }
}
BENCHMARK(BM_RotateBitmap24)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RotateBitmap32(benchmark::State& state) {
  // This is a copy, unlike the reference in the 24-bit case, because setFormat changes the picture
  // it is called on.
  Bitmap source = Picture(state.range(0));
  source.setFormat(PixelFormat::Bgra32);
  Bitmap destination;
  for (auto _ : state) {
    velloria::RotateBitmap32(source, destination, 30);
    benchmark::DoNotOptimize(destination.data());
  }
}
BENCHMARK(BM_RotateBitmap32)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The in-place operations work on a fresh copy each round; the copy is not timed.
template <typename Operation>
void InPlace(benchmark::State& state, const Bitmap& source, Operation operation) {
  for (auto _ : state) {
    state.PauseTiming();
    // Built while the timer is paused, so each round starts from an unchanged picture and the
    // copy's cost is left out.
    Bitmap picture = source;
    state.ResumeTiming();
    operation(picture);
    benchmark::DoNotOptimize(picture.data());
  }
}

void BM_RotateBitmapFast(benchmark::State& state) {
  InPlace(state, Picture(state.range(0)),
          [](Bitmap& b) { velloria::RotateBitmapFast(b, 30, true, velloria::kBlack); });
}
BENCHMARK(BM_RotateBitmapFast)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Rotate90(benchmark::State& state) {
  InPlace(state, Picture(state.range(0)), [](Bitmap& b) { velloria::Rotate90(b, 90); });
}
BENCHMARK(BM_Rotate90)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CropBitmap(benchmark::State& state) {
  const Bitmap& source = Picture(state.range(0));
  // These are captured by value. For a 4000 x 3000 picture the call gets 500, 375, 3500, 2625, and
  // for 220 x 220 it gets 27, 27, 193, 193: the values an eighth in from each edge.
  const int w = source.width(), h = source.height();
  InPlace(state, source,
          [=](Bitmap& b) { velloria::CropBitmap(b, w / 8, h / 8, w - w / 8, h - h / 8); });
}
BENCHMARK(BM_CropBitmap)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ParallelogramBlitWorks(benchmark::State& state) {
  // Seeded with 0 once, outside the loop, so all rounds share one generator.
  velloria::RandomGenerator random(0);
  for (auto _ : state) benchmark::DoNotOptimize(velloria::ParallelogramBlitWorks(random));
}
BENCHMARK(BM_ParallelogramBlitWorks)->Unit(benchmark::kMillisecond);

}  // namespace

VELLORIA_COPY_BASELINE();
