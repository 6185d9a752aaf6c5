// The painting variants at their catalogue defaults, one whole painting per iteration: the
// 220 x 220 preview (Arg 0, a preview run) and the 12 MP picture (Arg 1, a drawing run).
#include <benchmark/benchmark.h>

#include "assets/paper_textures.h"
#include "assets/repository.h"
#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/bristle_brush_painting.h"
#include "styles/brushstroke_painting.h"
#include "styles/watercolour_painting.h"

namespace {

using velloria::Bitmap;
using velloria::StyleParams;

// A nonzero argument picks the 12 MP photograph, and zero picks the 220 x 220 preview.
const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// A preview run for the 220 x 220 picture, a drawing run for the 12 MP one.
void SetRunKind(velloria::RunContext& ctx, const benchmark::State& state) {
  // Exactly one of the two flags is set: Arg(1) is a drawing run with Processing, and Arg(0) is a
  // preview run with ForPreview.
  ctx.Processing = state.range(0) != 0;
  ctx.ForPreview = state.range(0) == 0;
}

void BM_Painting2(benchmark::State& state) {
  const Bitmap& picture = Picture(state);
  for (auto _ : state) {
    velloria::RunContext ctx;
    SetRunKind(ctx, state);
    Bitmap output;
    // Style 5's defaults are fetched inside the loop, so that lookup is part of each round's time.
    velloria::DrawBrushstrokePainting(picture, output, velloria::bench::DefaultParams(5), ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

void BM_Painting9(benchmark::State& state) {
  const Bitmap& picture = Picture(state);
  velloria::RunContext quiet;
  // The watercolour and impasto textures are loaded once, with a separate context, before timing.
  const velloria::PaperTextures paper = velloria::LoadPaperTextures(
      velloria::RepositoryBitmap(velloria::RepositoryPicture::WatercolorTexture),
      velloria::RepositoryBitmap(velloria::RepositoryPicture::ImpastoTexture), quiet);
  for (auto _ : state) {
    velloria::RunContext ctx;
    SetRunKind(ctx, state);
    // The sheet begins each round as a copy of the picture, and the copy is timed together with
    // the painting.
    Bitmap sheet = picture;
    velloria::DrawWatercolourPainting(picture, sheet, velloria::bench::DefaultParams(27), true,
                                      paper.WatercolorPaper, paper.WatercolorPaperMean, {}, ctx);
    benchmark::DoNotOptimize(sheet.data());
  }
}

void BM_Painting10(benchmark::State& state) {
  const Bitmap& picture = Picture(state);
  // The stamp brush is looked up once before the loop and shared by every round.
  const Bitmap& brush = velloria::RepositoryBitmap(velloria::RepositoryPicture::ReliefStampBrush);
  for (auto _ : state) {
    velloria::RunContext ctx;
    SetRunKind(ctx, state);
    // A fresh source copy is made each round inside the timing, so no round sees another round's
    // source.
    Bitmap source = picture;
    Bitmap output;
    velloria::DrawBristleBrushPainting(source, output, velloria::bench::DefaultParams(28), brush,
                                       false, ctx);
    benchmark::DoNotOptimize(output.data());
  }
}

}  // namespace

// Arg 0 and Arg 1 appear as 12MP:0 and 12MP:1 in the results.
BENCHMARK(BM_Painting2)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Painting9)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Painting10)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
VELLORIA_COPY_BASELINE();
