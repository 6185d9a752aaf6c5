/*
 * Scores a square brush mark against the guide picture under it. GuidePlanes splits the guide into
 * zero-padded blue, green and red planes, MarkLanes turns the brush into sixteen-lane paint masks
 * and weights, and FitInside reads both to return the mean guide colour under the paint pixels and
 * its darkness-weighted error. Both objects are built first and only read afterwards. With SSE2
 * each step covers sixteen pixels; otherwise a scalar loop applies the same formula.
 */
#include "styles/stamp_fit.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velloria {
namespace {
constexpr int kLanes = 16;
// A brush pixel counts as paint only when its red byte is below this value.
constexpr int kPaintBelow = 245;
}  // namespace

GuidePlanes::GuidePlanes(const Bitmap& guide)
    : pitch_(static_cast<size_t>(guide.width()) + 2 * kLanes) {
  const int w = guide.width(), h = guide.height();
  for (auto& plane : planes_) plane.assign(pitch_ * static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* px = guide.row(y);
    uint8_t* b = planes_[0].data() + static_cast<size_t>(y) * pitch_;
    uint8_t* g = planes_[1].data() + static_cast<size_t>(y) * pitch_;
    uint8_t* r = planes_[2].data() + static_cast<size_t>(y) * pitch_;
    for (int x = 0; x < w; ++x, px += 3) {
      b[x] = px[0];
      g[x] = px[1];
      r[x] = px[2];
    }
  }
}

MarkLanes::MarkLanes(const Bitmap& brush) : side_(brush.width()) {
  // Rounds up, so a side of 20 gives 2 groups. Lanes 20..31 keep mask 0 and weight 0.
  groups_ = (side_ + kLanes - 1) / kLanes;
  const size_t cells = static_cast<size_t>(side_) * groups_ * kLanes;
  mask_.assign(cells, 0);
  weight_.assign(cells, 0);
  for (int v = 0; v < side_; ++v)
    for (int u = 0; u < side_; ++u) {
      const int red = brush.pixel(u, v)[2];
      if (red >= kPaintBelow) continue;
      const size_t i = static_cast<size_t>(v) * groups_ * kLanes + u;
      mask_[i] = 0xFF;
      // Stores darkness times 32. Darkness 200 gives 6400, at most 8160, so FitInside can multiply
      // it in 16-bit lanes.
      weight_[i] = static_cast<uint16_t>((255 - red) << 5);
      ++paintCount_;
    }
}

#if defined(__SSE2__)

StampFit FitInside(const GuidePlanes& guide, const MarkLanes& mark, int x, int y) {
  const int half = mark.side() / 2, side = mark.side(), groups = mark.groups();
  const int left = x - half, top = y - half;
  const __m128i zero = _mm_setzero_si128();
  __m128i sum[3] = {zero, zero, zero};
  for (int v = 0; v < side; ++v)
    for (int g = 0; g < groups; ++g) {
      const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mark.mask(v, g)));
      for (int c = 0; c < 3; ++c) {
        const __m128i p = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(guide.at(c, left + g * kLanes, top + v)));
        // Masking zeroes the non-paint bytes. The sum of absolute differences against zero then
        // adds the paint bytes into two 64-bit halves.
        sum[c] = _mm_add_epi64(sum[c], _mm_sad_epu8(_mm_and_si128(p, m), zero));
      }
    }
  StampFit fit{0, 0, 0, 0};
  const int count = mark.paintCount();
  int mean[3] = {0, 0, 0};
  // With no paint pixels the means stay 0. All weights are then 0, so the error is 0 too.
  if (count > 0) {
    for (int c = 0; c < 3; ++c) {
      const int64_t total =
          _mm_cvtsi128_si64(sum[c]) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sum[c], sum[c]));
      mean[c] = static_cast<int>(total / count);
    }
  }
  fit.blue = static_cast<uint8_t>(mean[0]);
  fit.green = static_cast<uint8_t>(mean[1]);
  fit.red = static_cast<uint8_t>(mean[2]);

  __m128i means[3];
  for (int c = 0; c < 3; ++c) means[c] = _mm_set1_epi8(static_cast<char>(mean[c]));
  const __m128i ones = _mm_set1_epi16(1);
  __m128i error = zero;
  for (int v = 0; v < side; ++v)
    for (int g = 0; g < groups; ++g) {
      __m128i lo = zero, hi = zero;
      for (int c = 0; c < 3; ++c) {
        const __m128i p = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(guide.at(c, left + g * kLanes, top + v)));
        // Saturating subtraction in both directions, OR-ed, gives |p - mean| per byte. Summed over
        // three channels this is at most 765 per 16-bit lane.
        const __m128i d = _mm_or_si128(_mm_subs_epu8(p, means[c]), _mm_subs_epu8(means[c], p));
        lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(d, zero));
        hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(d, zero));
      }
      // (diff * 64) * (darkness * 32) >> 16 = (diff * darkness) >> 5, diff <= 765.
      const uint16_t* wgt = mark.weight(v, g);
      const __m128i wLo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wgt));
      const __m128i wHi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wgt + 8));
      // 765 * 64 = 48960 still fits in 16 bits. For diff 100 and darkness 200: 6400 * 6400 >> 16 =
      // 625 = (100 * 200) >> 5. Padding lanes have weight 0 and add nothing.
      const __m128i tLo = _mm_mulhi_epu16(_mm_slli_epi16(lo, 6), wLo);
      const __m128i tHi = _mm_mulhi_epu16(_mm_slli_epi16(hi, 6), wHi);
      // Each t is at most 6096, so tLo + tHi fits in 16 bits. The multiply-add by ones widens
      // adjacent pairs into 32-bit sums.
      error = _mm_add_epi32(error, _mm_madd_epi16(_mm_add_epi16(tLo, tHi), ones));
    }
  alignas(16) int32_t parts[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(parts), error);
  fit.error = parts[0] + parts[1] + parts[2] + parts[3];
  return fit;
}

#else

StampFit FitInside(const GuidePlanes& guide, const MarkLanes& mark, int x, int y) {
  const int half = mark.side() / 2, side = mark.side(), groups = mark.groups();
  const int left = x - half, top = y - half;
  int64_t sum[3] = {0, 0, 0};
  for (int v = 0; v < side; ++v)
    for (int u = 0; u < side; ++u) {
      // The mask lane for column u is byte u % 16 of group u / 16, the same layout the vector path
      // loads.
      if (!mark.mask(v, u / kLanes)[u % kLanes]) continue;
      for (int c = 0; c < 3; ++c) sum[c] += guide.at(c, left + u, top + v)[0];
    }
  (void)groups;
  StampFit fit{0, 0, 0, 0};
  int mean[3] = {0, 0, 0};
  if (mark.paintCount() > 0)
    for (int c = 0; c < 3; ++c) mean[c] = static_cast<int>(sum[c] / mark.paintCount());
  fit.blue = static_cast<uint8_t>(mean[0]);
  fit.green = static_cast<uint8_t>(mean[1]);
  fit.red = static_cast<uint8_t>(mean[2]);
  for (int v = 0; v < side; ++v)
    for (int u = 0; u < side; ++u) {
      const int weight = mark.weight(v, u / kLanes)[u % kLanes];
      if (weight == 0) continue;
      int diff = 0;
      for (int c = 0; c < 3; ++c) diff += std::abs(mean[c] - guide.at(c, left + u, top + v)[0]);
      // weight >> 5 recovers the darkness, so this matches the vector path's (diff * darkness) >>
      // 5.
      fit.error += (diff * (weight >> 5)) >> 5;
    }
  return fit;
}

#endif

}  // namespace velloria
