// The sixteen-pixel kernels of EnhanceColours and BoostHlsColours.
//
// Sixteen pixels are held channel by channel in 16-bit lanes (pixels 0..7 in the low
// half of a vector, 8..15 in the high half); only the divisions and the table reads
// widen to 32 bits. Each step gives exactly what the per-pixel code gives:
// - the divisions by the channel spread d (1..255) run in single precision: the
//   numerators stay below 2^14, so the quotient is never rounded across an integer (for
//   truncation) or across a half (for rounding to nearest, ties to even);
// - divisions by constants are multiplications and shifts, exact over the ranges met;
// - the entries come from two gathers per sixteen pixels.
// The tests compare the kernels with the formulas on every colour.
#include "imaging/hls_lanes.h"

#include <atomic>
#include <cstddef>
#include <cstring>

#include "imaging/hls_detail.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELLORIA_HLS_LANES 1
#endif

namespace velloria::hls_lanes {
namespace {

using namespace hls_model;

std::atomic<bool> allowed{true};

#ifdef VELLORIA_HLS_LANES

#define LANES [[gnu::target("avx2"), gnu::always_inline]] inline

// Byte masks for _mm256_shuffle_epi8, the same in both halves: byte j takes source
// byte at(j), or 0 where at(j) < 0.
template <typename At>
LANES __m256i Bytes(At at) {
  alignas(32) int8_t m[32];
  for (int j = 0; j < 16; ++j) m[j] = m[j + 16] = static_cast<int8_t>(at(j));
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(m));
}

// Sixteen pixels, channel by channel.
struct Sixteen {
  __m256i b, g, r;
};

// Channel c of the pixels of a half: word i takes byte 3i + c of the half's 24 bytes,
// of which `front` holds bytes 0..15 and `back` bytes 8..23.
LANES __m256i ChannelOf(__m256i front, __m256i back, int c) {
  const __m256i fromFront =
      Bytes([c](int j) { return j % 2 == 0 && 3 * (j / 2) + c <= 15 ? 3 * (j / 2) + c : -1; });
  const __m256i fromBack =
      Bytes([c](int j) { return j % 2 == 0 && 3 * (j / 2) + c > 15 ? 3 * (j / 2) + c - 8 : -1; });
  return _mm256_or_si256(_mm256_shuffle_epi8(front, fromFront),
                         _mm256_shuffle_epi8(back, fromBack));
}

// Reads exactly the 48 bytes of sixteen pixels.
LANES Sixteen Load(const uint8_t* p) {
  auto half = [p](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
  const __m256i front = _mm256_inserti128_si256(_mm256_castsi128_si256(half(0)), half(24), 1);
  const __m256i back = _mm256_inserti128_si256(_mm256_castsi128_si256(half(8)), half(32), 1);
  return {ChannelOf(front, back, 0), ChannelOf(front, back, 1), ChannelOf(front, back, 2)};
}

// Output bytes first .. first + 15 of each half (those below 24): byte j is channel
// j mod 3 of pixel j div 3, blue and green from bytes 2i and 2i + 1 of bg (blue | green
// << 8), red from byte 2i of r.
LANES __m256i OutputBytes(__m256i bg, __m256i r, int first) {
  const __m256i fromBg = Bytes([first](int j) {
    const int i = (first + j) / 3, ch = (first + j) % 3;
    return first + j < 24 && ch < 2 ? 2 * i + ch : -1;
  });
  const __m256i fromR = Bytes([first](int j) {
    const int i = (first + j) / 3, ch = (first + j) % 3;
    return first + j < 24 && ch == 2 ? 2 * i : -1;
  });
  return _mm256_or_si256(_mm256_shuffle_epi8(bg, fromBg), _mm256_shuffle_epi8(r, fromR));
}

// Writes exactly the 48 bytes of sixteen pixels (channel values 0..255).
LANES void Store(uint8_t* p, const Sixteen& c) {
  const __m256i bg = _mm256_or_si256(c.b, _mm256_slli_epi16(c.g, 8));
  const __m256i head = OutputBytes(bg, c.r, 0), tail = OutputBytes(bg, c.r, 16);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(head));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 16), _mm256_castsi256_si128(tail));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 24), _mm256_extracti128_si256(head, 1));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 40), _mm256_extracti128_si256(tail, 1));
}

// Largest, smallest and middle channel.
struct Ranks {
  __m256i mx, mn, mid;
};
LANES Ranks RankOf(const Sixteen& c) {
  const __m256i hi = _mm256_max_epi16(c.r, c.g), lo = _mm256_min_epi16(c.r, c.g);
  return {_mm256_max_epi16(hi, c.b), _mm256_min_epi16(lo, c.b),
          _mm256_max_epi16(lo, _mm256_min_epi16(hi, c.b))};
}

// n / d in single precision (32-bit lanes), rounded by kRounding.
template <int kRounding>
LANES __m256i DivideWide(__m256i n, __m256i d) {
  const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(n), _mm256_cvtepi32_ps(d));
  return _mm256_cvttps_epi32(_mm256_round_ps(q, kRounding | _MM_FROUND_NO_EXC));
}

// num / den for 16-bit lanes with num < 2^14 and 0 < den < 2^8 in single precision,
// rounded by kRounding (_MM_FROUND_TO_ZERO or _MM_FROUND_TO_NEAREST_INT).
template <int kRounding>
LANES __m256i Divide(__m256i num, __m256i den) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi32(
      DivideWide<kRounding>(_mm256_unpacklo_epi16(num, zero), _mm256_unpacklo_epi16(den, zero)),
      DivideWide<kRounding>(_mm256_unpackhi_epi16(num, zero), _mm256_unpackhi_epi16(den, zero)));
}

// The pair index of (mx, mn): mx*(mx + 1)/2 + mn, below 2^16.
LANES __m256i PairIndexOf(const Ranks& k) {
  const __m256i twice = _mm256_mullo_epi16(k.mx, _mm256_add_epi16(k.mx, _mm256_set1_epi16(1)));
  return _mm256_add_epi16(_mm256_srli_epi16(twice, 1), k.mn);
}

// The entries at index + 65536*high of the sixteen pixels as two 16-bit halves: bytes
// 0 and 1 in `low`, bytes 2 and 3 in `high`.
struct Halves {
  __m256i low, high;
};
LANES Halves Gather(const uint32_t* entries, __m256i index, __m256i high) {
  const int* base = reinterpret_cast<const int*>(entries);
  // Pixels 0..3 and 8..11, then 4..7 and 12..15.
  const __m256i first = _mm256_i32gather_epi32(base, _mm256_unpacklo_epi16(index, high), 4);
  const __m256i second = _mm256_i32gather_epi32(base, _mm256_unpackhi_epi16(index, high), 4);
  // Within each half: the low 16 bits of four entries, then their high 16 bits.
  const __m256i split =
      Bytes([](int j) { return j < 8 ? j / 2 * 4 + j % 2 : (j - 8) / 2 * 4 + 2 + j % 2; });
  const __m256i a = _mm256_shuffle_epi8(first, split), b = _mm256_shuffle_epi8(second, split);
  return {_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b)};
}

// Channels equal to the largest take `top`; the others equal to the smallest, or all
// others where `bottomToo` is set, take `bottom`; the rest `middle`.
LANES __m256i RankedLevel(__m256i v, __m256i mx, __m256i mn, __m256i top, __m256i bottom,
                          __m256i middle, __m256i bottomToo) {
  const __m256i isBottom = _mm256_or_si256(_mm256_cmpeq_epi16(v, mn), bottomToo);
  const __m256i low = _mm256_blendv_epi8(middle, bottom, isBottom);
  return _mm256_blendv_epi8(low, top, _mm256_cmpeq_epi16(v, mx));
}
LANES Sixteen Ranked(const Sixteen& c, __m256i mx, __m256i mn, __m256i topBottom, __m256i middle,
                     __m256i bottomToo) {
  const __m256i top = _mm256_and_si256(topBottom, _mm256_set1_epi16(255));
  const __m256i bottom = _mm256_srli_epi16(topBottom, 8);
  return {RankedLevel(c.b, mx, mn, top, bottom, middle, bottomToo),
          RankedLevel(c.g, mx, mn, top, bottom, middle, bottomToo),
          RankedLevel(c.r, mx, mn, top, bottom, middle, bottomToo)};
}

// Sixteen pixels with their largest and smallest channel, the position k of the middle
// channel and their entries.
struct Fetched {
  Sixteen c;
  __m256i mx, mn, k;
  Halves e;
};

// A row through `kernel` sixteen pixels at a time. The entries of the next sixteen pixels
// are fetched before the present ones are finished, so that the processor works on both
// while the table reads are under way. The last pixels, fewer than sixteen, go through a
// buffer.
template <typename Kernel>
LANES void Row(const uint8_t* in, uint8_t* out, int width, Kernel kernel) {
  int x = 0;
  if (width >= 16) {
    Fetched present = kernel.fetch(Load(in));
    for (x = 16; x + 16 <= width; x += 16) {
      const Fetched next = kernel.fetch(Load(in + 3 * x));
      Store(out + 3 * (x - 16), kernel.finish(present));
      present = next;
    }
    Store(out + 3 * (x - 16), kernel.finish(present));
  }
  if (x < width) {
    uint8_t buffer[48] = {};
    const size_t bytes = 3 * static_cast<size_t>(width - x);
    std::memcpy(buffer, in + 3 * x, bytes);
    Store(buffer, kernel.finish(kernel.fetch(Load(buffer))));
    std::memcpy(out + 3 * x, buffer, bytes);
  }
}

struct EnhanceKernel {
  const uint32_t* entries;
  LANES Fetched fetch(const Sixteen& c) const {
    const __m256i sixth = _mm256_set1_epi16(kSixth);
    const Ranks rank = RankOf(c);
    const __m256i d = _mm256_sub_epi16(rank.mx, rank.mn);
    // k = 40 - (40*(mx - mid) + d div 2) div d; k = 40 where d = 0 (greys).
    const __m256i num = _mm256_add_epi16(
        _mm256_mullo_epi16(_mm256_sub_epi16(rank.mx, rank.mid), sixth), _mm256_srli_epi16(d, 1));
    const __m256i k = _mm256_sub_epi16(
        sixth, Divide<_MM_FROUND_TO_ZERO>(num, _mm256_max_epi16(d, _mm256_set1_epi16(1))));
    // Greens and cyans: red the smallest, and green the largest with k > 0 or blue the
    // largest with k > 20 (red is then below the largest, but for greys, whose two
    // entries are alike).
    const __m256i green =
        _mm256_and_si256(_mm256_cmpeq_epi16(c.r, rank.mn),
                         _mm256_cmpgt_epi16(k, _mm256_andnot_si256(_mm256_cmpeq_epi16(c.g, rank.mx),
                                                                   _mm256_set1_epi16(kSixth / 2))));
    static_assert(kGreenEntries == 1 << 16);
    return {c, rank.mx, rank.mn, k,
            Gather(entries, PairIndexOf(rank), _mm256_srli_epi16(green, 15))};
  }
  LANES Sixteen finish(const Fetched& f) const {
    const __m256i byte = _mm256_set1_epi16(255);
    const Halves& e = f.e;
    const __m256i k = f.k;
    const __m256i m1 = _mm256_and_si256(e.high, byte), spread = _mm256_srli_epi16(e.high, 8);
    // v = m1 + (spread*k + 20) div 40 (t*13108 >> 19 is t div 40 for t < 16384), then
    // its channel level (v*255 + 120) div 240 = v + (v + 8) div 16.
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(spread, k), _mm256_set1_epi16(20));
    const __m256i v =
        _mm256_add_epi16(m1, _mm256_srli_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(13108)), 3));
    const __m256i middle =
        _mm256_add_epi16(v, _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(8)), 4));
    // Spread 0: every channel at one level, the grey of a colour that lost its saturation.
    return Ranked(f.c, f.mx, f.mn, e.low, middle,
                  _mm256_cmpeq_epi16(spread, _mm256_setzero_si256()));
  }
};

// n div 153600 for n < 2^26: (n >> 11) div 75, and z div 75 = z*55925 >> 22 for z < 2^15.
LANES __m256i Per153600(__m256i n) {
  return _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(n, 11), _mm256_set1_epi32(55925)),
                           22);
}

// The real-valued conversion's channel for `level` (32-bit lanes): level*17/153600
// rounded, ties to even; with w = level*17 and q = w div 153600, (w + 76799 + q mod 2)
// div 153600.
LANES __m256i RealChannels(__m256i level) {
  const __m256i w = _mm256_add_epi32(_mm256_slli_epi32(level, 4), level);
  return Per153600(_mm256_add_epi32(_mm256_add_epi32(w, _mm256_set1_epi32(76799)),
                                    _mm256_and_si256(Per153600(w), _mm256_set1_epi32(1))));
}

struct BoostKernel {
  const uint32_t* entries;
  LANES Fetched fetch(const Sixteen& c) const {
    const __m256i sixth = _mm256_set1_epi16(kSixth);
    const Ranks rank = RankOf(c);
    const __m256i d = _mm256_sub_epi16(rank.mx, rank.mn);
    // k = 40*(mid - mn)/d rounded, ties to even; 0 where d = 0.
    const __m256i k = Divide<_MM_FROUND_TO_NEAREST_INT>(
        _mm256_mullo_epi16(_mm256_sub_epi16(rank.mid, rank.mn), sixth),
        _mm256_max_epi16(d, _mm256_set1_epi16(1)));
    return {c, rank.mx, rank.mn, k, Gather(entries, PairIndexOf(rank), _mm256_setzero_si256())};
  }
  LANES Sixteen finish(const Fetched& f) const {
    const __m256i sixth = _mm256_set1_epi16(kSixth), hlsMax = _mm256_set1_epi16(kHlsMax);
    const Halves& e = f.e;
    const __m256i k = f.k;
    const __m256i l = _mm256_and_si256(e.high, _mm256_set1_epi16(255));
    const __m256i s = _mm256_srli_epi16(e.high, 8);
    // m2 = 240*l + (l <= 120 ? l*s : 240*s - l*s), m1 = 480*l - m2, both below 2^16 (the
    // 16-bit lanes wrap in between).
    const __m256i ls = _mm256_mullo_epi16(l, s), l240 = _mm256_mullo_epi16(l, hlsMax);
    const __m256i light = _mm256_cmpgt_epi16(l, _mm256_set1_epi16(kHlsMax / 2));
    const __m256i m2 = _mm256_add_epi16(
        l240, _mm256_blendv_epi8(ls, _mm256_sub_epi16(_mm256_mullo_epi16(s, hlsMax), ls), light));
    const __m256i m1 = _mm256_sub_epi16(_mm256_add_epi16(l240, l240), m2);
    const __m256i spread = _mm256_sub_epi16(m2, m1);
    // level = 40*m1 + spread*k in 32 bits, from the low and high halves of the products.
    const __m256i a0 = _mm256_mullo_epi16(m1, sixth), a1 = _mm256_mulhi_epu16(m1, sixth);
    const __m256i b0 = _mm256_mullo_epi16(spread, k), b1 = _mm256_mulhi_epu16(spread, k);
    const __m256i first =
        _mm256_add_epi32(_mm256_unpacklo_epi16(a0, a1), _mm256_unpacklo_epi16(b0, b1));
    const __m256i second =
        _mm256_add_epi32(_mm256_unpackhi_epi16(a0, a1), _mm256_unpackhi_epi16(b0, b1));
    const __m256i middle = _mm256_packus_epi32(RealChannels(first), RealChannels(second));
    return Ranked(f.c, f.mx, f.mn, e.low, middle, _mm256_setzero_si256());
  }
};

[[gnu::target("avx2")]] void EnhanceRowAvx2(const uint8_t* in, uint8_t* out, int width,
                                            const uint32_t* entries) {
  Row(in, out, width, EnhanceKernel{entries});
}

[[gnu::target("avx2")]] void BoostRowAvx2(const uint8_t* in, uint8_t* out, int width,
                                          const uint32_t* entries) {
  Row(in, out, width, BoostKernel{entries});
}

bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

#else

void EnhanceRowAvx2(const uint8_t*, uint8_t*, int, const uint32_t*) {}
void BoostRowAvx2(const uint8_t*, uint8_t*, int, const uint32_t*) {}
bool HasAvx2() { return false; }

#endif

}  // namespace

bool Available() { return allowed.load(std::memory_order_relaxed) && HasAvx2(); }

void Allow(bool allow) { allowed.store(allow, std::memory_order_relaxed); }

void EnhanceRow(const uint8_t* in, uint8_t* out, int width, const uint32_t* entries) {
  EnhanceRowAvx2(in, out, width, entries);
}

void BoostRow(const uint8_t* in, uint8_t* out, int width, const uint32_t* entries) {
  BoostRowAvx2(in, out, width, entries);
}

}  // namespace velloria::hls_lanes
