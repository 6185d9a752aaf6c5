// Neighbourhood filters on the 12 MP photo and the 220 x 220 preview, beside the copy
// baseline. Each iteration filters a fresh copy of the picture, so the figures include
// one copy: compare them with BM_Copy of the same run.

#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "imaging/filters.h"

namespace {

using velloria::Bitmap;
using velloria::RunContext;

const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// Runs `filter` on a fresh copy of the benchmark picture per iteration.
template <typename Filter>
void RunOnCopy(benchmark::State& state, Filter filter) {
  const Bitmap& src = Picture(state);
  for (auto _ : state) {
    Bitmap picture = src;
    filter(picture);
    benchmark::DoNotOptimize(picture.data());
  }
}

void BM_BlurImage(benchmark::State& state) { RunOnCopy(state, velloria::BlurImage); }
void BM_SoftenImage(benchmark::State& state) { RunOnCopy(state, velloria::SoftenImage); }
void BM_Sharpen(benchmark::State& state) { RunOnCopy(state, velloria::Sharpen); }

void BM_EnhanceDetails(benchmark::State& state) {
  RunContext ctx;
  RunOnCopy(state, [&](Bitmap& b) { velloria::EnhanceDetails(b, 60, ctx); });
}

void BM_BlockContrast(benchmark::State& state) {
  RunContext ctx;
  RunOnCopy(state, [&](Bitmap& b) { velloria::BlockContrast(b, 40, ctx); });
}

void BM_LocalContrastInPlace(benchmark::State& state) {
  RunOnCopy(state, [](Bitmap& b) { velloria::LocalContrast(b, b, 20); });
}

void BM_LocalContrastToCopy(benchmark::State& state) {
  const Bitmap& src = Picture(state);
  for (auto _ : state) {
    Bitmap out = src;
    velloria::LocalContrast(src, out, 20);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_EqualizeHistogram(benchmark::State& state) {
  RunOnCopy(state, [](Bitmap& b) { velloria::EqualizeHistogram(b, 0.2f); });
}

void BM_MedianFilter5(benchmark::State& state) {
  const Bitmap& src = Picture(state);
  RunContext ctx;
  for (auto _ : state) {
    Bitmap out = velloria::MedianFilter(src, 5, ctx);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_ColourAdjust(benchmark::State& state) {
  const Bitmap& src = Picture(state);
  RunContext ctx;
  Bitmap out;
  for (auto _ : state) {
    velloria::ColourAdjust(src, out, 140, 150, 60, 60, 20, ctx);
    benchmark::DoNotOptimize(out.data());
  }
}

#define FILTER_BENCH(fn) \
  BENCHMARK(fn)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)

FILTER_BENCH(BM_BlurImage);
FILTER_BENCH(BM_SoftenImage);
FILTER_BENCH(BM_Sharpen);
FILTER_BENCH(BM_EnhanceDetails);
FILTER_BENCH(BM_BlockContrast);
FILTER_BENCH(BM_LocalContrastInPlace);
FILTER_BENCH(BM_LocalContrastToCopy);
FILTER_BENCH(BM_EqualizeHistogram);
FILTER_BENCH(BM_MedianFilter5);
FILTER_BENCH(BM_ColourAdjust);

}  // namespace

VELLORIA_COPY_BASELINE();
