// Time to make each of the program's own pictures (made once, at start-up or on first
// use) and to fill the paper-texture arrays.
#include <benchmark/benchmark.h>

#include "assets/artwork.h"
#include "assets/paper_textures.h"
#include "bench_pictures.h"

namespace {

using velloria::Bitmap;

template <Bitmap (*Make)()>
void BM_Make(benchmark::State& state) {
  for (auto _ : state) {
    Bitmap picture = Make();
    benchmark::DoNotOptimize(picture.data());
  }
}

BENCHMARK(BM_Make<velloria::MakeHatchingSheet>)
    ->Name("HatchingSheet")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeBrushSheet>)->Name("BrushSheet")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeCustomBrush>)->Name("CustomBrush")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeTextureSheet>)->Name("TextureSheet")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeWatercolorTexture>)
    ->Name("WatercolorTexture")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeImpastoTexture>)
    ->Name("ImpastoTexture")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeOldPaper>)->Name("OldPaper")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakePencilTexture>)
    ->Name("PencilTexture")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeOilPastelStroke>)
    ->Name("OilPastelStroke")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Make<velloria::MakeSampleSource>)->Name("SampleSource")->Unit(benchmark::kMillisecond);

// Filling the arrays from pictures already made (what activating the parameters window
// costs once the pictures exist).
void BM_LoadPaperTextures(benchmark::State& state) {
  const Bitmap watercolor = velloria::MakeWatercolorTexture();
  const Bitmap impasto = velloria::MakeImpastoTexture();
  velloria::RunContext ctx;
  for (auto _ : state) {
    velloria::PaperTextures t = velloria::LoadPaperTextures(watercolor, impasto, ctx);
    benchmark::DoNotOptimize(t.WatercolorPaper.values.data());
  }
}
BENCHMARK(BM_LoadPaperTextures)->Unit(benchmark::kMillisecond);

}  // namespace

VELLORIA_COPY_BASELINE();
