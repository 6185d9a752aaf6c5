// The text step on a 12-megapixel drawing: a 60-character caption with shadow, at full
// opacity and half transparent.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench_pictures.h"
#include "captions/caption_step.h"

namespace {

// Creates one Qt GUI application per process on the offscreen platform, so no display is needed.
// The variable has to be set before the application is constructed. argc and argv are static
// because QGuiApplication needs them to remain valid for as long as it exists.
void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "caption_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

static void BM_Caption(benchmark::State& state) {
  EnsureGuiApplication();
  const velloria::Bitmap& photo = velloria::bench::Photo12MP();
  velloria::CaptionSettings settings;
  settings.text = "Evening light over the harbour, drawn in pencil - June 2026.";  // 60 characters
  settings.fontFamily = "DejaVu Sans";
  settings.pointSize = static_cast<int>(state.range(0));
  settings.opacity = static_cast<int>(state.range(1));
  settings.anchor = velloria::CaptionAnchor::BottomRight;
  velloria::Bitmap drawing = photo;
  velloria::ApplyCaption(drawing, settings);  // the font caches are filled once per run
  for (auto _ : state) {
    // Restoring the photo is left out of the timing, so each timed call draws on a clean picture
    // instead of over the previous caption.
    state.PauseTiming();
    drawing = photo;
    state.ResumeTiming();
    const velloria::CaptionResult result = velloria::ApplyCaption(drawing, settings);
    if (!result.ok()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(drawing.data());
  }
}
// Four runs: 12 and 48 points, each at opacity 255 and at opacity 128. The figures are wall-clock
// times.
BENCHMARK(BM_Caption)
    ->ArgNames({"points", "opacity"})
    ->Args({12, 255})
    ->Args({12, 128})
    ->Args({48, 255})
    ->Args({48, 128})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

VELLORIA_COPY_BASELINE();
