// Point operations on the 12 MP photo and the 220 x 220 preview, beside the copy baseline.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_pictures.h"
#include "imaging/colour_ops.h"
#include "imaging/hls_lanes.h"

namespace {

using velloria::Bitmap;

const Bitmap& PictureFor(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// Operations that change one picture in place run on a private copy, made once.
template <typename Op>
void RunInPlace(benchmark::State& state, Op op) {
  Bitmap work = PictureFor(state);
  for (auto _ : state) {
    op(work);
    benchmark::DoNotOptimize(work.data());
  }
}

// Operations from a source to a destination read the unchanged picture every time.
template <typename Op>
void RunToDestination(benchmark::State& state, Op op) {
  const Bitmap& source = PictureFor(state);
  Bitmap destination(source.width(), source.height());
  for (auto _ : state) {
    op(source, destination);
    benchmark::DoNotOptimize(destination.data());
  }
}

// The memory traffic floor: copying the picture into one that already exists (BM_Copy
// also allocates, which makes the system map fresh pages for a large picture).
void BM_CopyIntoExisting(benchmark::State& state) {
  const Bitmap& source = PictureFor(state);
  Bitmap destination = source;
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), source.byteSize());
    benchmark::DoNotOptimize(destination.data());
  }
}

void BM_InvertColours(benchmark::State& state) {
  RunInPlace(state, [](Bitmap& b) { velloria::InvertColours(b); });
}
void BM_AdjustBrightness(benchmark::State& state) {
  RunInPlace(state, [](Bitmap& b) { velloria::AdjustBrightness(b, 10); });
}
void BM_AdjustContrast(benchmark::State& state) {
  RunInPlace(state, [](Bitmap& b) { velloria::AdjustContrast(b, 128, 20); });
}
void BM_AdjustSaturation(benchmark::State& state) {
  velloria::RunContext ctx;
  ctx.ForPreview = true;
  RunInPlace(state, [&ctx](Bitmap& b) { velloria::AdjustSaturation(b, 25, ctx); });
}
void BM_EnhanceColours(benchmark::State& state) {
  RunToDestination(state, [](const Bitmap& s, Bitmap& d) { velloria::EnhanceColours(s, d, 55); });
}
void BM_BoostHlsColours(benchmark::State& state) {
  RunToDestination(state, [](const Bitmap& s, Bitmap& d) { velloria::BoostHlsColours(s, d); });
}
// A different strength on every call: the entries of the strength are made each time.
void BM_EnhanceColoursNewStrength(benchmark::State& state) {
  int percent = 55;
  RunToDestination(state, [&percent](const Bitmap& s, Bitmap& d) {
    velloria::EnhanceColours(s, d, percent);
    percent = percent == 55 ? 56 : 55;
  });
}
// The portable per-pixel way, as on processors without the sixteen-pixel kernels.
void BM_EnhanceColoursPortable(benchmark::State& state) {
  velloria::hls_lanes::Allow(false);
  RunToDestination(state, [](const Bitmap& s, Bitmap& d) { velloria::EnhanceColours(s, d, 55); });
  velloria::hls_lanes::Allow(true);
}
void BM_BoostHlsColoursPortable(benchmark::State& state) {
  velloria::hls_lanes::Allow(false);
  RunToDestination(state, [](const Bitmap& s, Bitmap& d) { velloria::BoostHlsColours(s, d); });
  velloria::hls_lanes::Allow(true);
}
void BM_ColourizeFromSource(benchmark::State& state) {
  // The drawing is a grey version of the picture, recoloured afresh each time.
  const Bitmap& colour = PictureFor(state);
  Bitmap grey = colour;
  velloria::RunContext ctx;
  velloria::AdjustSaturation(grey, -100, ctx);
  Bitmap drawing = grey;
  for (auto _ : state) {
    state.PauseTiming();
    drawing = grey;
    state.ResumeTiming();
    velloria::ColourizeFromSource(colour, drawing);
    benchmark::DoNotOptimize(drawing.data());
  }
}
void BM_BlendMultiply(benchmark::State& state) {
  const Bitmap& first = PictureFor(state);
  Bitmap second = first;
  velloria::InvertColours(second);
  for (auto _ : state) {
    velloria::BlendMultiply(first, second, 128, 64, 50);
    benchmark::DoNotOptimize(second.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
#define POINT_BENCHMARK(fn) \
  BENCHMARK(fn)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
POINT_BENCHMARK(BM_CopyIntoExisting);
POINT_BENCHMARK(BM_InvertColours);
POINT_BENCHMARK(BM_AdjustBrightness);
POINT_BENCHMARK(BM_AdjustContrast);
POINT_BENCHMARK(BM_AdjustSaturation);
POINT_BENCHMARK(BM_EnhanceColours);
POINT_BENCHMARK(BM_BoostHlsColours);
POINT_BENCHMARK(BM_EnhanceColoursNewStrength);
POINT_BENCHMARK(BM_EnhanceColoursPortable);
POINT_BENCHMARK(BM_BoostHlsColoursPortable);
POINT_BENCHMARK(BM_ColourizeFromSource);
POINT_BENCHMARK(BM_BlendMultiply);
