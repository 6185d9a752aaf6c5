/*
 * Builds a stamp mark's per-row byte masks from its picture, then tests and paints single stamps
 * of that mark on a drawing. StretchFrom or TurnFrom fills the mark picture, and CollectInk turns
 * it into keep, ink, paint and channel masks laid out like 24-bit rows, with ink spans and prefix
 * counts per row. A Stamp walks only the mark rows that fall on the picture. Measure must run
 * before CandidateError and Apply, because it sets the mean colour, the current error and the mean
 * byte pattern that they read. The row loops take 16 bytes at a time under SSE2 and finish in
 * scalar code, relying on zeroed mask padding so vectors may run past the ink.
 */
#include "styles/stamp_marks.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/canvas.h"
#include "imaging/colour.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"

namespace velloria {

void StampMark::StretchFrom(const Bitmap& picture, int size) {
  size_ = size;
  // The white fill has red 255, which is at or above 250, so any such pixel counts as non-ink.
  picture_ = Bitmap::Filled(size, size, kWhite);
  Canvas(picture_).stretchDraw({0, 0, size, size}, picture);
  CollectInk();
}

bool StampMark::TurnFrom(const Bitmap& picture, int size, int angle, RunContext& ctx) {
  size_ = size;
  // The buffer is reallocated only when the size changes, so a repeated size reuses it.
  if (picture_.width() != size || picture_.height() != size) picture_ = Bitmap(size, size);
  BilinearStretch(picture, picture_);
  // On a failed or stopped turn the masks are still rebuilt from the stretched, unturned picture,
  // so the mark is usable at the new size before false is returned.
  if (!RotateBitmap24(picture_, turned_, angle, ctx) || ctx.StopRequested) {
    CollectInk();
    return false;
  }
  // This centres the S x S window in the turned picture: a turned width of 57 with S = 40 gives
  // left = 8.
  const int left = (turned_.width() - size) / 2;
  const int top = (turned_.height() - size) / 2;
  Canvas(picture_).copyRect({0, 0, size - 1, size - 1}, turned_,
                            {left, top, left + size, top + size});
  CollectInk();
  return true;
}

void StampMark::CollectInk() {
  const size_t rowBytes = RowPitch();
  const size_t bytes = rowBytes * size_;
  // Non-ink bytes keep 255 and zero masks, and so do the 16 padding bytes of each row. Vector
  // loops can therefore read past a row's ink without counting or painting anything.
  keep_.assign(bytes, 255);
  ink_.assign(bytes, 0);
  paint_.assign(bytes, 0);
  for (auto& c : channel_) c.assign(bytes, 0);
  begin_.assign(size_, 0);
  end_.assign(size_, 0);
  // There are S + 1 prefix counts per row: before[u] is the ink pixels in columns 0 .. u - 1, so a
  // span's count takes two lookups.
  inkBefore_.assign(static_cast<size_t>(size_) * (size_ + 1), 0);
  inkCount_ = 0;
  for (int v = 0; v < size_; ++v) {
    const uint8_t* p = picture_.row(v);
    const size_t base = rowBytes * v;
    int32_t* before = inkBefore_.data() + static_cast<size_t>(v) * (size_ + 1);
    // first starts at S and last at -1, so a row without ink gets begin 0 and end 0, an empty
    // span.
    int first = size_, last = -1;
    for (int u = 0; u < size_; ++u, p += 3) {
      before[u + 1] = before[u];
      // A red value of 250 or more is not ink, and its masks stay zero.
      if (p[2] >= 250) continue;
      ++before[u + 1];
      first = std::min(first, u);
      last = u;
      // Ink on the mark's outermost row or column is measured but never painted.
      const bool inner = u >= 1 && v >= 1 && u <= size_ - 2 && v <= size_ - 2;
      for (int c = 0; c < 3; ++c) {
        const size_t b = base + static_cast<size_t>(u) * 3 + c;
        keep_[b] = p[2];
        ink_[b] = 0xFF;
        paint_[b] = inner ? 0xFF : 0;
        // channel_[c] marks only byte c of the pixel, so masking a source row with it picks out
        // one colour channel.
        channel_[c][b] = 0xFF;
      }
    }
    begin_[v] = last < 0 ? 0 : first;
    end_[v] = last + 1;
    inkCount_ += before[size_];
  }
}

namespace {

// Whole-row sums over n bytes, 16 at a time where the machine has SSE2.
// Sum of |a - b| over the bytes where m is 0xFF.
int64_t MaskedAbsDiffSum(const uint8_t* a, const uint8_t* b, const uint8_t* m, int n) {
  int64_t sum = 0;
  int i = 0;
#if defined(__SSE2__)
  __m128i acc = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i vm = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
    // The two saturating subtractions leave the difference in one and 0 in the other, so the OR
    // gives |a - b| without widening.
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(va, vb), _mm_subs_epu8(vb, va));
    // _mm_sad_epu8 against zero sums each 8-byte half into a 64-bit lane, and the two lanes are
    // added after the loop.
    acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_and_si128(diff, vm), _mm_setzero_si128()));
  }
  sum = _mm_cvtsi128_si64(acc) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc));
#endif
  // The mask is 0 or 0xFF and |a - b| is at most 255, so the AND keeps or drops the whole value.
  for (; i < n; ++i) sum += std::abs(a[i] - b[i]) & m[i];
  return sum;
}

// Sum of a over the bytes where m is 0xFF.
int64_t MaskedSum(const uint8_t* a, const uint8_t* m, int n) {
  int64_t sum = 0;
  int i = 0;
#if defined(__SSE2__)
  __m128i acc = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vm = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
    acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_and_si128(va, vm), _mm_setzero_si128()));
  }
  sum = _mm_cvtsi128_si64(acc) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc));
#endif
  for (; i < n; ++i) sum += a[i] & m[i];
  return sum;
}

inline uint8_t PaintedByte(int keep, int old, int mean) {
  // For example, keep 100, old 200 and mean 50 give (20000 + 7750) / 256 = 108.
  return static_cast<uint8_t>((keep * old + mean * (255 - keep)) / 256);
}

#if defined(__SSE2__)
// The stamped bytes of 16 drawing bytes d: (keep*d + mean*(255 - keep)) div 256 where
// paint is set, d elsewhere. Every term stays below 65536.
inline __m128i PaintedVector(__m128i d, __m128i keep, __m128i mean, __m128i paint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  auto half = [&](__m128i d16, __m128i k16, __m128i m16) {
    // k*d + m*(255 - k) is at most 255*255 = 65025, so the 16-bit products and sum fit unsigned,
    // and the logical shift divides by 256.
    const __m128i v =
        _mm_add_epi16(_mm_mullo_epi16(k16, d16), _mm_mullo_epi16(m16, _mm_sub_epi16(full, k16)));
    return _mm_srli_epi16(v, 8);
  };
  const __m128i lo = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(keep, zero),
                          _mm_unpacklo_epi8(mean, zero));
  const __m128i hi = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(keep, zero),
                          _mm_unpackhi_epi8(mean, zero));
  // Each value is at most 254 after the shift, so the saturating pack changes nothing.
  const __m128i painted = _mm_packus_epi16(lo, hi);
  // Bytes without paint keep d, which makes whole-vector stores past the ink write back what was
  // there.
  return _mm_or_si128(_mm_and_si128(paint, painted), _mm_andnot_si128(paint, d));
}
#endif

}  // namespace

// For a mark of S = 41 centred at x = 100, left_ is 100 - 20 = 80.
Stamp::Stamp(const Bitmap& source, Bitmap& drawing, const StampMark& mark, int x, int y)
    : source_(source),
      drawing_(drawing),
      mark_(mark),
      left_(x - mark.size() / 2),
      top_(y - mark.size() / 2) {}

int Stamp::Length(const StampMark::Row& row, int y, int begin, int end) const {
  const int n = (end - begin) * 3;
  // A row not cut at the picture's right edge has no ink after `end`, and its masks are
  // zero over the padding: whole vectors may run past the end while they stay inside the
  // pictures' buffers (the bytes beyond are counted as nothing and written back as they are).
  const int whole = (n + 15) / 16 * 16;
  // Rows clipped on the right, and lengths that are already whole vectors, use the exact length.
  // For example, 7 columns give n = 21 and whole = 32.
  if (end != row.end || whole == n) return n;
  // reach is the byte offset just past the last vector on picture row y, and the same offset is
  // checked against both buffers.
  const size_t reach =
      static_cast<size_t>(y) * source_.stride() + static_cast<size_t>(left_ + begin) * 3 + whole;
  return reach <= source_.byteSize() && reach <= drawing_.byteSize() ? whole : n;
}

template <typename Visit>
void Stamp::ForRowsInside(Visit&& visit) const {
  const int w = source_.width();
  const int first = std::max(0, -top_);
  // Only mark rows v with 0 <= top_ + v < H are visited, so a stamp lying wholly above or below
  // the picture gives no visits.
  const int last = std::min(mark_.size(), source_.height() - top_);
  for (int v = first; v < last; ++v) {
    const StampMark::Row row = mark_.row(v);
    // Ink columns are clipped to picture columns 0 .. W - 1, expressed in mark columns.
    const int begin = std::max(row.begin, -left_);
    const int end = std::min(row.end, w - left_);
    if (begin >= end) continue;
    // A false return from visit ends the walk early.
    if (!visit(row, v, begin, end)) return;
  }
}

namespace {

// The sums of one mark row over n bytes: |source - drawing| over the ink bytes, and the
// source's blue, green and (all ink bytes minus those) red values over the ink pixels.
struct RowSums {
  int64_t error = 0, blue = 0, green = 0, all = 0;
};
RowSums MeasureRow(const uint8_t* s, const uint8_t* d, const uint8_t* ink, const uint8_t* blue,
                   const uint8_t* green, int n) {
  RowSums r;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i error = zero, b = zero, g = zero, all = zero;
  for (; i + 16 <= n; i += 16) {
    auto load = [i](const uint8_t* p) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    };
    const __m128i vs = load(s);
    const __m128i vd = load(d);
    const __m128i vi = load(ink);
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(vs, vd), _mm_subs_epu8(vd, vs));
    error = _mm_add_epi64(error, _mm_sad_epu8(_mm_and_si128(diff, vi), zero));
    all = _mm_add_epi64(all, _mm_sad_epu8(_mm_and_si128(vs, vi), zero));
    b = _mm_add_epi64(b, _mm_sad_epu8(_mm_and_si128(vs, load(blue)), zero));
    g = _mm_add_epi64(g, _mm_sad_epu8(_mm_and_si128(vs, load(green)), zero));
  }
  auto total = [](__m128i v) {
    return _mm_cvtsi128_si64(v) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v));
  };
  r.error = total(error);
  r.all = total(all);
  r.blue = total(b);
  r.green = total(g);
#endif
  for (; i < n; ++i) {
    r.error += std::abs(s[i] - d[i]) & ink[i];
    r.all += s[i] & ink[i];
    r.blue += s[i] & blue[i];
    r.green += s[i] & green[i];
  }
  return r;
}

}  // namespace

void Stamp::Measure() {
  const int w = source_.width();
  const int h = source_.height();
  int64_t sum[3] = {0, 0, 0};
  int64_t count = 0;
  int64_t error = 0;
  int widest = 0;
  ForRowsInside([&](const StampMark::Row& row, int v, int begin, int end) {
    const int y = top_ + v;
    // widest is the largest clipped end over the visited rows, and it sizes meanPattern_ for
    // CandidateError and Apply.
    widest = std::max(widest, end);
    const uint8_t* s = source_.row(y) + static_cast<size_t>(left_ + begin) * 3;
    const uint8_t* d = drawing_.row(y) + static_cast<size_t>(left_ + begin) * 3;
    const int b3 = begin * 3;
    const int n = Length(row, y, begin, end);
    // The interior columns 1 .. W - 2 of an interior row give the mean.
    const bool interiorRow = y > 0 && y < h - 1;
    // A top or bottom picture row gets ib = ie = end, so it adds to the error but not to the mean.
    const int ib = interiorRow ? std::max(begin, 1 - left_) : end;
    const int ie = interiorRow ? std::min(end, w - 1 - left_) : end;
    // When no interior column is clipped away, one pass gives the error and all three channel
    // sums.
    if (ib == begin && ie == end) {
      const RowSums r = MeasureRow(s, d, row.ink + b3, row.channel[0] + b3, row.channel[1] + b3, n);
      error += r.error;
      sum[0] += r.blue;
      sum[1] += r.green;
      sum[2] += r.all - r.blue - r.green;
      // The prefix counts give the ink pixels in the span: inkBefore[9] = 6 and inkBefore[2] = 1
      // give 5.
      count += row.inkBefore[end] - row.inkBefore[begin];
      return true;
    }
    // Otherwise the error covers the whole clipped span, and the channel sums cover only the
    // interior span at its exact length, so columns outside it are never counted.
    error += MaskedAbsDiffSum(s, d, row.ink + b3, n);
    if (ib < ie) {
      const uint8_t* si = s + (ib - begin) * 3;
      for (int c = 0; c < 3; ++c) sum[c] += MaskedSum(si, row.channel[c] + ib * 3, (ie - ib) * 3);
      count += row.inkBefore[ie] - row.inkBefore[ib];
    }
    return true;
  });
  // The mean is an integer division per channel, and it stays 0 when no ink lands inside the
  // interior.
  for (int c = 0; c < 3; ++c) mean_[c] = count > 0 ? static_cast<int>(sum[c] / count) : 0;
  currentError_ = error;
  // The mean in the byte layout of a mark row, as far as the rows inside reach.
  meanPattern_.resize(static_cast<size_t>(widest) * 3 + 32);
  for (size_t b = 0; b < meanPattern_.size(); b += 3) {
    meanPattern_[b] = static_cast<uint8_t>(mean_[0]);
    // The size widest*3 + 32 leaves remainder 2 mod 3, so the last triple is cut short. For
    // example, widest 10 gives 62 bytes, and the guards stop before byte 62.
    if (b + 1 < meanPattern_.size()) meanPattern_[b + 1] = static_cast<uint8_t>(mean_[1]);
    if (b + 2 < meanPattern_.size()) meanPattern_[b + 2] = static_cast<uint8_t>(mean_[2]);
  }
}

// The limit is tested only after each row, so the result can overshoot it. With no rows inside the
// picture the result is 0, and a limit of 0 or less stops after the first row.
int64_t Stamp::CandidateError(int64_t limit) const {
  int64_t error = 0;
  ForRowsInside([&](const StampMark::Row& row, int v, int begin, int end) {
    const size_t at = static_cast<size_t>(left_ + begin) * 3;
    const int n = Length(row, top_ + v, begin, end);
    const uint8_t* s = source_.row(top_ + v) + at;
    const uint8_t* d = drawing_.row(top_ + v) + at;
    const uint8_t* keep = row.keep + begin * 3;
    const uint8_t* ink = row.ink + begin * 3;
    const uint8_t* paint = row.paint + begin * 3;
    // meanPattern_ starts at mark column 0, so the offset begin*3 keeps mean_[b mod 3] on byte b.
    const uint8_t* mean = meanPattern_.data() + begin * 3;
    int i = 0;
#if defined(__SSE2__)
    __m128i acc = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
      auto load = [i](const uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      };
      const __m128i vs = load(s);
      const __m128i p = PaintedVector(load(d), load(keep), load(mean), load(paint));
      const __m128i diff = _mm_or_si128(_mm_subs_epu8(vs, p), _mm_subs_epu8(p, vs));
      acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_and_si128(diff, load(ink)), _mm_setzero_si128()));
    }
    error += _mm_cvtsi128_si64(acc) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc));
#endif
    for (; i < n; ++i) {
      // Unpainted bytes, such as the mark's outer ring, are compared as the drawing stands.
      const int p = paint[i] ? PaintedByte(keep[i], d[i], mean[i]) : d[i];
      error += std::abs(s[i] - p) & ink[i];
    }
    // The sum only grows: once it reaches the limit the stamp is rejected.
    return error < limit;
  });
  return error;
}

// Apply reads the meanPattern_ set by Measure. The vector loop stores all 16 bytes but writes
// unpainted ones back unchanged, and the scalar tail writes only painted bytes.
void Stamp::Apply() {
  ForRowsInside([&](const StampMark::Row& row, int v, int begin, int end) {
    const size_t at = static_cast<size_t>(left_ + begin) * 3;
    const int n = Length(row, top_ + v, begin, end);
    uint8_t* d = drawing_.row(top_ + v) + at;
    const uint8_t* keep = row.keep + begin * 3;
    const uint8_t* paint = row.paint + begin * 3;
    const uint8_t* mean = meanPattern_.data() + begin * 3;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
      auto load = [i](const uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      };
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                       PaintedVector(load(d), load(keep), load(mean), load(paint)));
    }
#endif
    for (; i < n; ++i)
      if (paint[i]) d[i] = PaintedByte(keep[i], d[i], mean[i]);
    return true;
  });
}

}  // namespace velloria
