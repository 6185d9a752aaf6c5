// The brush-sheet paintings (style 7 Painting 4, style 30 Painting 11) at their catalogue
// defaults, beside the plain copy: the parameters window's preview of the 220 x 220
// region (PreviewPainting4 / PreviewPainting11, brush sheets reloaded as the preview does),
// and the drawing run's algorithm on the 12 MP photograph (Processing set).
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/repository.h"
#include "bench_pictures.h"
#include "engine/painting_strokes.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "imaging/resample.h"
#include "styles/brush_picture_painting.h"
#include "styles/brush_sheet_painting.h"

namespace {

using velloria::Bitmap;

// The model, the preview state and a generator seeded with 1 are created fresh in each iteration,
// so every run starts from the same state and reloads what the preview loads. The Workspace is
// created once and is reused across iterations.
void RunPreview(benchmark::State& state, int style) {
  const Bitmap& crop = velloria::bench::Preview220();
  velloria::Workspace ws;
  for (auto _ : state) {
    velloria::ParameterModel model;
    model.CurrentStyle = style;
    velloria::PreviewState preview;
    velloria::RandomGenerator random(1);
    velloria::RunContext ctx(random);
    // The same 220 x 220 crop is passed as both picture arguments.
    velloria::DrawPreviewRegion(crop, crop, ws, model, ctx, preview);
    benchmark::DoNotOptimize(preview.result.data());
  }
}

void BM_Painting4Preview(benchmark::State& state) { RunPreview(state, 7); }
void BM_Painting11Preview(benchmark::State& state) { RunPreview(state, 30); }

// Shrinks the photograph to a seventh of each side with bilinear stretching, so 4000 x 3000
// becomes 571 x 428, and copies that into B. The brushes are built once outside the loop, and
// setup.area points at the full-size source.
void BM_Painting4Photo(benchmark::State& state) {
  const Bitmap& source = velloria::bench::Photo12MP();
  const velloria::ParameterModel model;
  const std::vector<Bitmap> brushes = velloria::BrushPictureBrushes(model);
  for (auto _ : state) {
    Bitmap A(source.width() / 7, source.height() / 7);
    velloria::BilinearStretch(source, A);
    Bitmap B = A;
    velloria::BrushPictureSetup setup;
    setup.brushes = brushes;
    setup.area = &source;
    velloria::RandomGenerator random(1);
    velloria::RunContext ctx(random);
    ctx.Processing = true;
    const velloria::BrushPictureResult r =
        velloria::DrawBrushPicturePainting(A, B, model.ParamValues[7], 7, false, setup, ctx);
    benchmark::DoNotOptimize(r.painting.data());
  }
}

void BM_Painting11Photo(benchmark::State& state) {
  const Bitmap& source = velloria::bench::Photo12MP();
  const velloria::ParameterModel model;
  // The three sheets are loaded and premultiplied once, before timing starts. The setup holds only
  // pointers to them, so they must stay alive for every iteration.
  Bitmap sheets[3] = {velloria::RepositoryBitmap(velloria::RepositoryPicture::DefaultBrushes),
                      velloria::RepositoryBitmap(velloria::RepositoryPicture::CrosshatchBrushes),
                      velloria::RepositoryBitmap(velloria::RepositoryPicture::PastelBrushes)};
  for (Bitmap& sheet : sheets) velloria::PremultiplyAlpha(sheet);
  for (auto _ : state) {
    velloria::BrushSheetSetup setup;
    setup.sheets.defaultBrushes = &sheets[0];
    setup.sheets.crosshatchBrushes = &sheets[1];
    setup.sheets.pastelBrushes = &sheets[2];
    setup.seed = 1;
    // The canvas starts each iteration as a full copy of the photograph, so the cost of that copy
    // is part of the figure.
    Bitmap canvas = source;
    velloria::RandomGenerator random(1);
    velloria::RunContext ctx(random);
    ctx.Processing = true;
    velloria::DrawBrushSheetPainting(source, canvas, model.ParamValues[30], setup, ctx);
    benchmark::DoNotOptimize(canvas.data());
  }
}

}  // namespace

VELLORIA_COPY_BASELINE();
BENCHMARK(BM_Painting4Preview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Painting11Preview)->Unit(benchmark::kMillisecond);
// Runs each 12 MP painting exactly once, instead of letting the library choose the iteration
// count.
BENCHMARK(BM_Painting4Photo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Painting11Photo)->Unit(benchmark::kMillisecond)->Iterations(1);
