// Time to make each brush picture and sheet (each is made once, on first use).
#include <benchmark/benchmark.h>

#include "assets/brush_art.h"
#include "bench_pictures.h"

VELLORIA_COPY_BASELINE();

namespace {

// Each iteration calls the maker again, so the figure covers building the whole picture.
// DoNotOptimize on the pixel pointer keeps the unused result from being optimised away.
template <velloria::Bitmap (*Make)()>
void BM_Make(benchmark::State& state) {
  for (auto _ : state) {
    velloria::Bitmap picture = Make();
    benchmark::DoNotOptimize(picture.data());
  }
}

}  // namespace

// Registers BM_Make for one maker and uses the # operator to report it under the maker's bare
// name, so MakeBristleBrush1 appears as "MakeBristleBrush1".
#define VELLORIA_BRUSH_ART_BENCH(maker) \
  BENCHMARK_TEMPLATE(BM_Make, velloria::maker)->Name(#maker)->Unit(benchmark::kMillisecond)

VELLORIA_BRUSH_ART_BENCH(MakeBristleBrush1);
VELLORIA_BRUSH_ART_BENCH(MakeBristleBrush2);
VELLORIA_BRUSH_ART_BENCH(MakeBristleBrush3);
VELLORIA_BRUSH_ART_BENCH(MakeBristleBrush4);
VELLORIA_BRUSH_ART_BENCH(MakeDefaultBrushes);
VELLORIA_BRUSH_ART_BENCH(MakeCrosshatchBrushes);
VELLORIA_BRUSH_ART_BENCH(MakePastelBrushes);
VELLORIA_BRUSH_ART_BENCH(MakeRoundStampBrush);
VELLORIA_BRUSH_ART_BENCH(MakeFlatStampBrush);
VELLORIA_BRUSH_ART_BENCH(MakeSmallStampBrush);
VELLORIA_BRUSH_ART_BENCH(MakeReliefStampBrush);
VELLORIA_BRUSH_ART_BENCH(MakeStraightPencilStroke);
VELLORIA_BRUSH_ART_BENCH(MakeCurvedPencilStroke);
