// Styles 24 (walking strokes) and 31 (greedy strokes) at their catalogue defaults, one
// whole run per iteration, on the 12 MP picture (Arg 1) and the 220 x 220 preview (Arg 0).
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "engine/style_catalogue.h"
#include "styles/pencil_strokes.h"

namespace {

using velloria::Bitmap;

// Reads a catalogue default by style number and slot; for example, Default(24, 0) is style 24's
// first parameter. It is called inside the loops, so the lookups are timed.
int Default(int style, int slot) { return velloria::Style(style).params[slot].defaultValue; }

const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

void BM_WalkingStrokes(benchmark::State& state) {
  const Bitmap& picture = Picture(state);
  // Seeded with 1 once before the loop; each round's context is built on this generator.
  velloria::RandomGenerator random(1);
  for (auto _ : state) {
    velloria::RunContext ctx(random);
    // WalkingStrokes gets its own source copy as well as the drawing, and both are copied inside
    // the timing.
    Bitmap source = picture;
    Bitmap drawing = picture;
    velloria::WalkingStrokes(source, drawing, Default(24, 0), Default(24, 1), Default(24, 2),
                             Default(24, 3), Default(24, 4), ctx);
    benchmark::DoNotOptimize(drawing.data());
  }
}

void BM_GreedyStrokes(benchmark::State& state) {
  const Bitmap& picture = Picture(state);
  velloria::RandomGenerator random(1);
  for (auto _ : state) {
    velloria::RunContext ctx(random);
    // Only the drawing is copied here; GreedyStrokes reads the shared picture directly.
    Bitmap drawing = picture;
    velloria::GreedyStrokes(picture, drawing, Default(31, 0), Default(31, 1), Default(31, 2),
                            Default(31, 3), Default(31, 4), {}, ctx);
    benchmark::DoNotOptimize(drawing.data());
  }
}

}  // namespace

BENCHMARK(BM_WalkingStrokes)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GreedyStrokes)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
VELLORIA_COPY_BASELINE();
