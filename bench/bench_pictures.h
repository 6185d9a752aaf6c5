// Pictures the benchmarks run on, made once per process, and the copy baseline.
#pragma once

#include "imaging/bitmap.h"
#include "styles/style_contract.h"

namespace velloria::bench {

// A photo-like 24-bit picture: smooth light, hard edges, texture and noise, so that
// filters and codecs do work typical of a photograph. Deterministic.
Bitmap MakePhotoLike(int width, int height);

// 4000 x 3000 (12 megapixels) and the 220 x 220 preview size, made on first use.
const Bitmap& Photo12MP();
const Bitmap& Preview220();

// The catalogue's default parameters of a style, as the benchmarks run it.
StyleParams DefaultParams(int style);

}  // namespace velloria::bench

// Registers BM_Copy (a plain copy of each benchmark picture: the baseline figures are
// compared with) in the executable that includes it: put VELLORIA_COPY_BASELINE(); in
// each *_bench.cpp.
#define VELLORIA_COPY_BASELINE()                                                       \
  static void BM_Copy(benchmark::State& state) {                                       \
    const velloria::Bitmap& src =                                                      \
        state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220(); \
    for (auto _ : state) {                                                             \
      velloria::Bitmap copy = src;                                                     \
      benchmark::DoNotOptimize(copy.data());                                           \
    }                                                                                  \
  }                                                                                    \
  BENCHMARK(BM_Copy)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
