// One history step at 12 MP: storing a snapshot (pack), restoring it (unpack), and the
// bytes it keeps, beside the JPEG snapshots the history used to keep (lossy) for scale.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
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
