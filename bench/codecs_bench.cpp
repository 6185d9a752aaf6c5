// Encoding and decoding the 12-megapixel and the preview picture in each written format.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "imaging/codecs/picture_io.h"

namespace {

using velloria::Bitmap;
using velloria::PictureFormat;

// A nonzero range(0) selects the 12 MP photograph, and zero selects the 220 x 220 preview.
const Bitmap& Picture(const benchmark::State& state) {
  return state.range(0) ? velloria::bench::Photo12MP() : velloria::bench::Preview220();
}

// JPEG is encoded at the program's save quality. Every format other than JPEG and PNG falls
// through to the BMP encoder.
std::vector<uint8_t> Encode(PictureFormat format, const Bitmap& picture) {
  switch (format) {
    case PictureFormat::Jpeg:
      return velloria::EncodeJpeg(picture, velloria::kJpegSaveQuality);
    case PictureFormat::Png:
      return velloria::EncodePng(picture);
    default:
      return velloria::EncodeBmp(picture);
  }
}

template <PictureFormat kFormat>
void BM_Encode(benchmark::State& state) {
  const Bitmap& picture = Picture(state);
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> file = Encode(kFormat, picture);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  // Reports the size of the last encoded file in KiB, so 3,000,000 bytes shows as about 2,930.
  state.counters["KiB"] = static_cast<double>(bytes) / 1024;
}

template <PictureFormat kFormat>
void BM_Decode(benchmark::State& state) {
  // The file is encoded once, before timing starts, so only decoding is measured. A failed read
  // marks the run as an error.
  const std::vector<uint8_t> file = Encode(kFormat, Picture(state));
  for (auto _ : state) {
    velloria::PictureResult r = velloria::ReadPictureMemory(file.data(), file.size(), kFormat);
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.bitmap.data());
  }
}

// What opening a JPEG and saving it again costs, to compare with djpeg + cjpeg.
void BM_JpegDecodeEncode(benchmark::State& state) {
  const std::vector<uint8_t> file = Encode(PictureFormat::Jpeg, Picture(state));
  for (auto _ : state) {
    // Reads the file without passing a format, then re-encodes it with EncodeJpeg's default
    // arguments, so both directions are timed together.
    velloria::PictureResult r = velloria::ReadPictureMemory(file.data(), file.size());
    std::vector<uint8_t> again = velloria::EncodeJpeg(r.bitmap);
    benchmark::DoNotOptimize(again.data());
  }
}

// Each codec benchmark runs twice, with argument 0 for the preview and argument 1 for the 12 MP
// photograph.
#define CODEC_BENCH(fn) \
  BENCHMARK(fn)->ArgName("12MP")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
CODEC_BENCH(BM_Encode<PictureFormat::Jpeg>);
CODEC_BENCH(BM_Decode<PictureFormat::Jpeg>);
CODEC_BENCH(BM_JpegDecodeEncode);
CODEC_BENCH(BM_Encode<PictureFormat::Png>);
CODEC_BENCH(BM_Decode<PictureFormat::Png>);
CODEC_BENCH(BM_Encode<PictureFormat::Bmp>);
CODEC_BENCH(BM_Decode<PictureFormat::Bmp>);

}  // namespace

VELLORIA_COPY_BASELINE();
