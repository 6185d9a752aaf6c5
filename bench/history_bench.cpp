// One history step at 12 MP: storing a snapshot (pack), restoring it (unpack), and the
// bytes it keeps, beside the JPEG snapshots the history used to keep (lossy) for scale.
#include <benchmark/benchmark.h>

#include <utility>

#include "bench_pictures.h"
#include "engine/history.h"
#include "engine/history_snapshot.h"
#include "imaging/codecs/picture_io.h"

namespace {

using velloria::Bitmap;
using velloria::bench::Photo12MP;

const Bitmap& Picture(int which) {
  // 0: the photograph; 1: a flat-toned drawing of it (what many styles leave).
  static const Bitmap drawing = [] {
    Bitmap b = Photo12MP();
    for (int y = 0; y < b.height(); ++y) {
      uint8_t* row = b.row(y);
      for (int i = 0; i < b.width() * 3; ++i) row[i] = static_cast<uint8_t>(row[i] & 0xE0);
    }
    return b;
  }();
  return which == 0 ? Photo12MP() : drawing;
}

void BM_PackSnapshot(benchmark::State& state) {
  const Bitmap& picture = Picture(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> packed = velloria::PackSnapshot(picture);
    bytes = packed.size();
    benchmark::DoNotOptimize(packed.data());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["rawMB"] = static_cast<double>(picture.byteSize()) / 1e6;
}
BENCHMARK(BM_PackSnapshot)->ArgName("drawing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the caller's thread spends on a one-picture drawing step: packing in place
// (SaveToHistory, prepacked 0) or storing a picture packed beforehand on a worker
// (SavePackedStep, prepacked 1, the packing left out of the timing).
void BM_DrawingStepOnCallersThread(benchmark::State& state) {
  const bool prepacked = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    velloria::Workspace ws;
    ws.Source = Picture(0);
    ws.Drawing = Picture(1);
    velloria::History history;
    velloria::History::PackedPicture packed;
    if (prepacked)
      packed = velloria::History::PackForStep(ws.Drawing, velloria::History::kDrawingStep);
    state.ResumeTiming();
    const bool stored =
        prepacked ? history.SavePackedStep(ws, std::move(packed), "Painting")
                  : history.SaveToHistory(ws, velloria::History::kDrawingStep, "Painting");
    benchmark::DoNotOptimize(stored);
    state.PauseTiming();
    ws = velloria::Workspace();  // the pictures are freed outside the timing
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DrawingStepOnCallersThread)
    ->ArgName("prepacked")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_UnpackSnapshot(benchmark::State& state) {
  const std::vector<uint8_t> packed =
      velloria::PackSnapshot(Picture(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    Bitmap back;
    velloria::UnpackSnapshot(packed, back, nullptr);
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_UnpackSnapshot)->ArgName("drawing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JpegSnapshot(benchmark::State& state) {
  const Bitmap& picture = Picture(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> jpeg = velloria::EncodeJpeg(picture, 95);
    bytes = jpeg.size();
    Bitmap back = velloria::ReadPictureMemory(jpeg.data(), jpeg.size()).bitmap;
    benchmark::DoNotOptimize(back.data());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_JpegSnapshot)->ArgName("drawing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

VELLORIA_COPY_BASELINE();
