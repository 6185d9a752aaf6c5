/*
 * Three resizers share one scheme: tables of sample positions for every column and row are built
 * once, then ParallelRows fills the destination rows in bands. Each band writes only its own rows
 * and reads the shared tables and the source. BilinearStretch works in 15-bit fixed point and
 * picks a template instance for each pair of formats. BilinearResample works in float on a source
 * forced to 24-bit. ResizeNearest32 forces both pictures to 32-bit and copies whole pixels.
 */
#include "imaging/resample.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/numeric.h"
#include "imaging/parallel_rows.h"

namespace velloria {
namespace {

// One unit of the fixed-point positions and weights of BilinearStretch (15 bits).
constexpr int32_t kFixedOne = 32768;

// Where one destination column or row samples the source: the first neighbour, the second
// (clamped to the last column/row) and the fraction towards the second.
struct FixedSample {
  int32_t first;
  int32_t second;
  int32_t fraction;
};

std::vector<FixedSample> FixedSamples(int sourceLength, int destinationLength) {
  // destinationLength must be positive, which holds because callers return early on empty
  // pictures. Example: source 5, destination 8 gives step (4*32768)/8 = 16384; i = 3 lands at
  // 49152, giving first 1, second 2 and fraction 16384 (one half). i = 7 reaches first 3, so index
  // 4 is only ever a second neighbour. A source of length 1 gives step 0 and every sample 0, 0, 0.
  const int64_t step = (static_cast<int64_t>(sourceLength - 1) * kFixedOne) / destinationLength;
  std::vector<FixedSample> samples(static_cast<size_t>(destinationLength));
  for (int i = 0; i < destinationLength; ++i) {
    const int64_t position = i * step;
    const auto first = static_cast<int32_t>(position / kFixedOne);
    samples[i] = {first, std::min(first + 1, sourceLength - 1),
                  static_cast<int32_t>(position % kFixedOne)};
  }
  return samples;
}

}  // namespace

namespace {

// What BilinearStretch writes into the alpha byte of a 32-bit destination.
enum class StretchAlpha { None, Interpolated, Opaque };

// One destination row of BilinearStretch. Sbpp/Dbpp are the bytes per pixel of source and
// destination; all values are non-negative, so div 32768 is a shift by 15.
template <int Sbpp, int Dbpp, StretchAlpha Alpha>
void StretchRow(const uint8_t* upper, const uint8_t* lower, uint32_t fy,
                const std::vector<FixedSample>& columns, uint8_t* out) {
  const uint32_t gy = kFixedOne - fy;
  for (const FixedSample& column : columns) {
    const uint32_t fx = static_cast<uint32_t>(column.fraction);
    // wa is taken as the remainder so that wa + wb equals gy exactly despite the truncation;
    // likewise wc + wd equals fy. The four weights therefore sum to 32768, so each channel sum
    // stays at most 255 * 32768 and the shift yields a byte. Example: fx = fy = 16384 makes all
    // four weights 8192.
    const uint32_t wb = (fx * gy) >> 15;
    const uint32_t wa = gy - wb;
    const uint32_t wd = (fx * fy) >> 15;
    const uint32_t wc = fy - wd;
    const uint8_t* a = upper + column.first * Sbpp;
    const uint8_t* b = upper + column.second * Sbpp;
    const uint8_t* c = lower + column.first * Sbpp;
    const uint8_t* d = lower + column.second * Sbpp;
    out[0] = static_cast<uint8_t>((a[0] * wa + b[0] * wb + c[0] * wc + d[0] * wd) >> 15);
    out[1] = static_cast<uint8_t>((a[1] * wa + b[1] * wb + c[1] * wc + d[1] * wd) >> 15);
    out[2] = static_cast<uint8_t>((a[2] * wa + b[2] * wb + c[2] * wc + d[2] * wd) >> 15);
    if constexpr (Alpha == StretchAlpha::Interpolated)
      out[3] = static_cast<uint8_t>((a[3] * wa + b[3] * wb + c[3] * wc + d[3] * wd) >> 15);
    else if constexpr (Alpha == StretchAlpha::Opaque)
      out[3] = 255;
    out += Dbpp;
  }
}

template <int Sbpp, int Dbpp, StretchAlpha Alpha>
void StretchRows(const Bitmap& source, Bitmap& destination) {
  const std::vector<FixedSample> columns = FixedSamples(source.width(), destination.width());
  const std::vector<FixedSample> rows = FixedSamples(source.height(), destination.height());
  ParallelRows(destination.height(), [&](int y0, int y1) {
    for (int Y = y0; Y < y1; ++Y) {
      const FixedSample& r = rows[Y];
      StretchRow<Sbpp, Dbpp, Alpha>(source.row(r.first), source.row(r.second),
                                    static_cast<uint32_t>(r.fraction), columns, destination.row(Y));
    }
  });
}

}  // namespace

void BilinearStretch(const Bitmap& source, Bitmap& destination) {
  if (source.empty() || destination.empty()) return;
  const bool source32 = source.format() == PixelFormat::Bgra32;
  const bool destination32 = destination.format() == PixelFormat::Bgra32;
  // Two 24-bit pictures skip alpha and two 32-bit ones interpolate it. A 32-bit source into a
  // 24-bit destination drops alpha, and a 24-bit source into a 32-bit destination writes 255.
  if (!source32 && !destination32)
    StretchRows<3, 3, StretchAlpha::None>(source, destination);
  else if (source32 && destination32)
    StretchRows<4, 4, StretchAlpha::Interpolated>(source, destination);
  else if (source32)
    StretchRows<4, 3, StretchAlpha::None>(source, destination);
  else
    StretchRows<3, 4, StretchAlpha::Opaque>(source, destination);
}

namespace {

// Where one destination column or row samples the source in BilinearResample.
struct FloatSample {
  int32_t first;
  int32_t second;
  float fraction;
};

std::vector<FloatSample> FloatSamples(int sourceLength, int destinationLength) {
  std::vector<FloatSample> samples(static_cast<size_t>(destinationLength));
  if (sourceLength == 1) {
    // The scale factor destinationLength / 0 has no meaning: everything samples index 0.
    for (FloatSample& s : samples) s = {0, 0, 0.0f};
    return samples;
  }
  // Example: source 5, destination 8 gives factor 2; column 3 gives u = 1.5, first 1, fraction
  // 0.5, and column 7 gives u = 3.5, first 3. u is never negative, so truncation equals flooring.
  const double factor = static_cast<double>(destinationLength) / (sourceLength - 1);
  for (int i = 0; i < destinationLength; ++i) {
    const double u = i / factor;
    const auto first = static_cast<int32_t>(Trunc(u));
    samples[i] = {first, std::min(first + 1, sourceLength - 1),
                  static_cast<float>(u - static_cast<double>(first))};
  }
  return samples;
}

}  // namespace

void BilinearResample(Bitmap& source, Bitmap& destination) {
  // The inner loop steps through source pixels 3 bytes apart, so the conversion must come first;
  // it happens even when the function then returns early.
  source.setFormat(PixelFormat::Bgr24);
  if (source.empty() || destination.empty()) return;
  const int W = destination.width();
  const int H = destination.height();
  // The destination's own format decides how far out advances per pixel and whether an alpha byte
  // is written.
  const int dbpp = destination.bytesPerPixel();
  const std::vector<FloatSample> columns = FloatSamples(source.width(), W);
  const std::vector<FloatSample> rows = FloatSamples(source.height(), H);

  ParallelRows(H, [&](int y0, int y1) {
    for (int Y = y0; Y < y1; ++Y) {
      const FloatSample& r = rows[Y];
      const float dv = r.fraction;
      const uint8_t* upper = source.row(r.first);
      const uint8_t* lower = source.row(r.second);
      uint8_t* out = destination.row(Y);
      for (int X = 0; X < W; ++X, out += dbpp) {
        const FloatSample& c = columns[X];
        const float du = c.fraction;
        const float w00 = (1.0f - du) * (1.0f - dv);
        const float w10 = du * (1.0f - dv);
        const float w01 = (1.0f - du) * dv;
        const float w11 = du * dv;
        const uint8_t* p00 = upper + 3 * c.first;
        const uint8_t* p10 = upper + 3 * c.second;
        const uint8_t* p01 = lower + 3 * c.first;
        const uint8_t* p11 = lower + 3 * c.second;
        for (int k = 0; k < 3; ++k) {
          const float sum = p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11;
          out[k] = static_cast<uint8_t>(Clamp255(Round32(sum)));
        }
        if (dbpp == 4) out[3] = 255;
      }
    }
  });
}

void ResizeNearest32(Bitmap& source, Bitmap& destination) {
  source.setFormat(PixelFormat::Bgra32);
  destination.setFormat(PixelFormat::Bgra32);
  if (source.empty() || destination.empty()) return;
  const int64_t w = source.width(), h = source.height();
  const int W = destination.width(), H = destination.height();
  std::vector<int32_t> sourceColumn(W);
  // The columns are computed once in int64 so X*w cannot overflow. Example: w = 3, W = 5 gives
  // columns 0, 0, 1, 1, 2. Each destination row picks its source row by the same floor rule.
  for (int X = 0; X < W; ++X) sourceColumn[X] = static_cast<int32_t>(X * w / W);
  ParallelRows(H, [&](int y0, int y1) {
    for (int Y = y0; Y < y1; ++Y) {
      const uint8_t* in = source.row(static_cast<int>(Y * h / H));
      uint8_t* out = destination.row(Y);
      for (int X = 0; X < W; ++X) std::memcpy(out + 4 * X, in + 4 * sourceColumn[X], 4);
    }
  });
}

}  // namespace velloria
