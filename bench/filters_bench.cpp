// Neighbourhood filters on the 12 MP photo and the 220 x 220 preview, beside the copy
// baseline, with 1 and with 2 threads (the 12 MP photo). Each iteration filters a fresh
// copy of the picture, so the figures include one copy: compare them with BM_Copy of the
// same run.

#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "imaging/filters.h"
#include "imaging/parallel_rows.h"

namespace {

using velloria::Bitmap;
using velloria::RunContext;

// Sets the run's thread count and gives its picture.
const Bitmap& Prepare(const benchmark::State& state) {
  velloria::SetThreadCount(static_cast<int>(state.range(1)));
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// Runs `filter` on a fresh copy of the benchmark picture per iteration.
template <typename Filter>
void RunOnCopy(benchmark::State& state, Filter filter) {
  const Bitmap& src = Prepare(state);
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
  const Bitmap& src = Prepare(state);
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
  const Bitmap& src = Prepare(state);
  RunContext ctx;
  for (auto _ : state) {
    Bitmap out = velloria::MedianFilter(src, 5, ctx);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_ColourAdjust(benchmark::State& state) {
  const Bitmap& src = Prepare(state);
  RunContext ctx;
  Bitmap out;
  for (auto _ : state) {
    velloria::ColourAdjust(src, out, 140, 150, 60, 60, 20, ctx);
    benchmark::DoNotOptimize(out.data());
  }
}

#define FILTER_BENCH(fn)              \
  BENCHMARK(fn)                       \
      ->ArgNames({"12MP", "threads"}) \
      ->Args({0, 1})                  \
      ->Args({1, 1})                  \
      ->Args({1, 2})                  \
      ->Unit(benchmark::kMillisecond)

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
