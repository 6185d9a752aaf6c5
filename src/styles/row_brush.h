// Pixel loops of the brushstroke painting: the alpha-brush stamp laid out by rows and the
// sum of channel differences over a rectangle. Internal to src/styles.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria::painting_detail {

// x div 255 for 0 <= x <= 65534, in 16-bit lanes: (x + (x >> 8) + 1) >> 8 is exact there.
inline __m128i DivideBy255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(1)),
                        8);
}

// An alpha brush laid out like a 24-bit row: per brush row, the colour bytes (blue, green,
// red per pixel) and beside them the pixel's alpha repeated for each of its three bytes, so
// that a stamp is one byte-wise formula along the target row.
struct RowBrush {
  int width = 0, height = 0;
  std::vector<uint8_t> colour, alpha;  // height rows of 3 * width bytes
  uint8_t* colourRow(int y) { return colour.data() + static_cast<size_t>(y) * 3 * width; }
  const uint8_t* colourRow(int y) const {
    return colour.data() + static_cast<size_t>(y) * 3 * width;
  }
  const uint8_t* alphaRow(int y) const { return alpha.data() + static_cast<size_t>(y) * 3 * width; }

  // From a 32-bit picture with straight alpha (a 24-bit one counts as opaque).
  static RowBrush From(const Bitmap& picture) {
    RowBrush b;
    b.width = picture.width(), b.height = picture.height();
    b.colour.resize(static_cast<size_t>(3) * b.width * b.height);
    b.alpha.resize(b.colour.size());
    const int bpp = picture.bytesPerPixel();
    for (int y = 0; y < b.height; ++y) {
      const uint8_t* p = picture.row(y);
      uint8_t* c = b.colourRow(y);
      uint8_t* a = b.alpha.data() + static_cast<size_t>(y) * 3 * b.width;
      for (int x = 0; x < b.width; ++x, p += bpp, c += 3, a += 3) {
        c[0] = p[0], c[1] = p[1], c[2] = p[2];
        a[0] = a[1] = a[2] = bpp == 4 ? p[3] : 255;
      }
    }
    return b;
  }
};

// Stamps the brush with its top-left corner at (px, py) into a 24-bit target: where the
// target pixel exists, per channel
//   mix = ((255 - a) T + brush a) div 255,  T := (kw T + sw mix) div 255.
// The callers' weights add up to 255 (kw + sw = 255), which leaves a pixel of alpha 0
// unchanged (mix = T, T := 255 T div 255), so every byte goes through the same formula and
// every intermediate stays within 16 bits.
inline void StampRowBrush(const RowBrush& brush, Bitmap& target, int px, int py, int sw, int kw) {
  const int bxLo = std::max(0, -px), bxHi = std::min(brush.width, target.width() - px);
  const int byLo = std::max(0, -py), byHi = std::min(brush.height, target.height() - py);
  if (bxLo >= bxHi) return;
  const __m128i zero = _mm_setzero_si128();
  const __m128i k255 = _mm_set1_epi16(255);
  const __m128i swv = _mm_set1_epi16(static_cast<int16_t>(sw));
  const __m128i kwv = _mm_set1_epi16(static_cast<int16_t>(kw));
  const size_t from = static_cast<size_t>(3) * bxLo, to = static_cast<size_t>(3) * bxHi;
  auto blend8 = [&](__m128i T, __m128i B, __m128i A) {
    const __m128i mix = DivideBy255(
        _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(k255, A), T), _mm_mullo_epi16(B, A)));
    return DivideBy255(_mm_add_epi16(_mm_mullo_epi16(kwv, T), _mm_mullo_epi16(swv, mix)));
  };
  for (int by = byLo; by < byHi; ++by) {
    const uint8_t* b = brush.colourRow(by);
    const uint8_t* a = brush.alphaRow(by);
    uint8_t* t = target.row(py + by) + 3 * static_cast<ptrdiff_t>(px);
    size_t i = from;
    for (; i + 16 <= to; i += 16) {
      const __m128i T = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
      const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      const __m128i lo = blend8(_mm_unpacklo_epi8(T, zero), _mm_unpacklo_epi8(B, zero),
                                _mm_unpacklo_epi8(A, zero));
      const __m128i hi = blend8(_mm_unpackhi_epi8(T, zero), _mm_unpackhi_epi8(B, zero),
                                _mm_unpackhi_epi8(A, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(t + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < to; ++i) {
      const int mix = ((255 - a[i]) * t[i] + b[i] * a[i]) / 255;
      t[i] = static_cast<uint8_t>((kw * t[i] + sw * mix) / 255);
    }
  }
}

// Sum of |a - b| over bytes, with the 8-byte sums of absolute differences.
inline int64_t SumAbsDifferenceBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  __m128i acc = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    acc = _mm_add_epi64(acc, _mm_sad_epu8(x, y));
  }
  int64_t sum = _mm_cvtsi128_si64(acc) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc));
  for (; i < n; ++i) sum += std::abs(a[i] - b[i]);
  return sum;
}

// Sum of the channel differences |a - b| of two 24-bit pictures of one size over columns
// left..right and rows top..bottom, both ends included (0 when the rectangle is empty).
inline int64_t SumAbsDifference(const Bitmap& a, const Bitmap& b, int left, int top, int right,
                                int bottom) {
  if (right < left) return 0;
  int64_t sum = 0;
  const size_t bytes = static_cast<size_t>(right - left + 1) * 3;
  for (int y = top; y <= bottom; ++y) {
    sum += SumAbsDifferenceBytes(a.row(y) + 3 * left, b.row(y) + 3 * left, bytes);
  }
  return sum;
}

}  // namespace velloria::painting_detail
