#include "styles/cells.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/canvas.h"
#include "imaging/colour.h"
#include "imaging/colour_ops.h"

namespace velloria {
namespace {

#if defined(__SSE2__)
// 0xFF on the bytes of channel c (0 blue, 1 green, 2 red) in the k-th 16 bytes of a
// 48-byte block, 0 elsewhere.
__m128i ChannelMask(int c, int k) {
  alignas(16) uint8_t bytes[16];
  for (int j = 0; j < 16; ++j) bytes[j] = (16 * k + j) % 3 == c ? 0xFF : 0;
  return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

int64_t HorizontalSum(__m128i v) {
  return _mm_cvtsi128_si64(v) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v));
}
#endif

enum class CellShape { Square, Disc };

// The window passes walk each window row as one run of bytes (blue, green, red, blue, ...);
// with SSE2 they take 48 bytes (16 pixels, a whole number of channel periods) at a time,
// the row's last bytes copied into a block whose unused bytes add nothing. Integer sums
// either way, so the results are the same.

#if defined(__SSE2__)
// 48 bytes: one block of three 16-byte vectors.
struct Block {
  __m128i v[3];
};

Block LoadBlock(const uint8_t* p) {
  Block b;
  for (int k = 0; k < 3; ++k)
    b.v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
  return b;
}

// The last `bytes` (< 48) of a row as a block, `filler` in its unused bytes. Where the
// picture's buffer goes on for 48 bytes (the next row, or the row padding) the vectors
// holding row bytes are loaded whole and their unused bytes replaced; only at the buffer's end are
// the bytes copied, so nothing is read beyond the picture.
Block LoadPartialBlock(const uint8_t* p, int bytes, const uint8_t* bufferEnd, const Block& filler) {
  Block b;
  if (p + 48 <= bufferEnd) {
    alignas(16) static const auto kKeep = [] {
      std::array<uint8_t, 96> keep{};  // 48 bytes of 0xFF, then 48 of 0
      for (int j = 0; j < 48; ++j) keep[j] = 0xFF;
      return keep;
    }();
    // kKeep + 48 - bytes: 0xFF on the first `bytes` bytes of the block.
    const Block mask = LoadBlock(kKeep.data() + 48 - bytes);
    for (int k = 0; k < 3; ++k) {
      if (16 * k >= bytes) {
        b.v[k] = filler.v[k];
        continue;
      }
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      b.v[k] = _mm_or_si128(_mm_and_si128(mask.v[k], v), _mm_andnot_si128(mask.v[k], filler.v[k]));
    }
    return b;
  }
  alignas(16) uint8_t buffer[48];
  for (int k = 0; k < 3; ++k)
    _mm_store_si128(reinterpret_cast<__m128i*>(buffer + 16 * k), filler.v[k]);
  std::memcpy(buffer, p, static_cast<size_t>(bytes));
  return LoadBlock(buffer);
}

const Block kZeroBlock = {{_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()}};
#endif

// Adds the row's bytes to the per-channel sums (blue, green, red).
void AddChannels(const uint8_t* p, int bytes, const uint8_t* bufferEnd, int64_t sum[3]) {
#if defined(__SSE2__)
  static const __m128i kMasks[3][3] = {
      // Byte j of the k-th 16 bytes of a block belongs to channel (16k + j) mod 3.
      {ChannelMask(0, 0), ChannelMask(0, 1), ChannelMask(0, 2)},
      {ChannelMask(1, 0), ChannelMask(1, 1), ChannelMask(1, 2)},
      {ChannelMask(2, 0), ChannelMask(2, 1), ChannelMask(2, 2)}};
  __m128i acc[3] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()};
  const __m128i zero = _mm_setzero_si128();
  auto add = [&](const Block& b) {
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c)
        acc[c] = _mm_add_epi64(acc[c], _mm_sad_epu8(_mm_and_si128(b.v[k], kMasks[c][k]), zero));
  };
  int i = 0;
  for (; i + 48 <= bytes; i += 48) add(LoadBlock(p + i));
  if (i < bytes) add(LoadPartialBlock(p + i, bytes - i, bufferEnd, kZeroBlock));
  for (int c = 0; c < 3; ++c) sum[c] += HorizontalSum(acc[c]);
#else
  (void)bufferEnd;
  for (int i = 0; i < bytes; i += 3) {
    sum[0] += p[i];
    sum[1] += p[i + 1];
    sum[2] += p[i + 2];
  }
#endif
}

// The second pass over one row: a += sum |s - mean of its channel|, b += sum |s - o|,
// outputTotal += sum o, over every byte.
class WindowPass {
 public:
  explicit WindowPass(const uint8_t mean[3]) : mean_{mean[0], mean[1], mean[2]} {
#if defined(__SSE2__)
    for (int j = 0; j < 48; ++j) pattern_[j] = mean[j % 3];
    patternBlock_ = LoadBlock(pattern_);
#endif
  }

  void addRow(const uint8_t* s, const uint8_t* o, int bytes, const uint8_t* sourceEnd,
              const uint8_t* outputEnd, int64_t& a, int64_t& b, int64_t& outputTotal) const {
#if defined(__SSE2__)
    __m128i accA = _mm_setzero_si128(), accB = _mm_setzero_si128(), accO = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    auto add = [&](const Block& vs, const Block& vo) {
      for (int k = 0; k < 3; ++k) {
        accA = _mm_add_epi64(accA, _mm_sad_epu8(vs.v[k], patternBlock_.v[k]));
        accB = _mm_add_epi64(accB, _mm_sad_epu8(vs.v[k], vo.v[k]));
        accO = _mm_add_epi64(accO, _mm_sad_epu8(vo.v[k], zero));
      }
    };
    int i = 0;
    for (; i + 48 <= bytes; i += 48) add(LoadBlock(s + i), LoadBlock(o + i));
    if (i < bytes) {
      // Past the row both read as the mean pattern: the filler adds nothing to a or b,
      // and its bytes are taken back out of the output's total.
      const Block vs = LoadPartialBlock(s + i, bytes - i, sourceEnd, patternBlock_);
      const Block vo = LoadPartialBlock(o + i, bytes - i, outputEnd, patternBlock_);
      add(vs, vo);
      for (int j = bytes - i; j < 48; ++j) outputTotal -= pattern_[j];
    }
    a += HorizontalSum(accA);
    b += HorizontalSum(accB);
    outputTotal += HorizontalSum(accO);
#else
    (void)sourceEnd, (void)outputEnd;
    for (int i = 0; i < bytes; i += 3)
      for (int c = 0; c < 3; ++c) {
        a += std::abs(s[i + c] - mean_[c]);
        b += std::abs(s[i + c] - o[i + c]);
        outputTotal += o[i + c];
      }
#endif
  }

 private:
  uint8_t mean_[3];
#if defined(__SSE2__)
  alignas(16) uint8_t pattern_[48];
  Block patternBlock_;
#endif
};

// Asks the memory system for the window's rows of both pictures ahead of the passes. The
// rows of a window lie a whole picture row apart, so without this every row of a large
// picture is a separate wait; the hint changes no result.
void PrefetchWindow(const Bitmap& source, const Bitmap& output, int cx, int cy, int r) {
#if defined(__SSE2__)
  const int h = r / 2;
  const int x0 = std::max(cx - h, 1), x1 = std::min(cx + h, source.width() - 1);
  const int y0 = std::max(cy - h, 1), y1 = std::min(cy + h, source.height() - 1);
  if (x0 > x1) return;
  const int bytes = 3 * (x1 - x0 + 1);
  for (int y = y0; y <= y1; ++y) {
    const char* s = reinterpret_cast<const char*>(source.pixel(x0, y));
    const char* o = reinterpret_cast<const char*>(output.pixel(x0, y));
    for (int i = 0; i < bytes; i += 64) {
      _mm_prefetch(s + i, _MM_HINT_T0);
      _mm_prefetch(o + i, _MM_HINT_T0);
    }
    _mm_prefetch(s + bytes - 1, _MM_HINT_T0);
    _mm_prefetch(o + bytes - 1, _MM_HINT_T0);
  }
#else
  (void)source, (void)output, (void)cx, (void)cy, (void)r;
#endif
}

void DrawCells(const Bitmap& source, Bitmap& output, const CellParams& requested, RunContext& ctx,
               CellShape shape) {
  // The drawing pane shows the source while the sheet is being covered.
  if (ctx.Processing && ctx.mayShowDrawing()) ctx.RefreshDrawing(source);
  const int width = source.width(), height = source.height();
  output = Bitmap::Filled(width, height, kWhite);
  ctx.Progress(0, 50, 1, 1);

  const CellParams p = WithMinimumAtMostMaximum(requested);
  const CellSizeRange sizes = CellSizes(p);
  const bool preview = !ctx.Processing;
  RandomGenerator& random = ctx.random();
  Canvas canvas(output);
  canvas.pen.width = 1;
  canvas.pen.style = PenStyle::Solid;
  canvas.brush.style = BrushStyle::Solid;

  for (int r = sizes.rmax; r >= sizes.rmin; --r) {
    ctx.Progress(sizes.rmax - r, sizes.rmax - sizes.rmin, 1, 1);
    ctx.pump();
    if (ctx.isPreview()) ctx.LiveView(output, -1);
    const int64_t tries = CellTriesOfRound(width, height, r, sizes, p.shapeCount, preview);
    for (int64_t k = 0; k <= tries; ++k) {
      if (ctx.StopRequested) {
        // A preview leaves the drawing alone; a full run shows what has been drawn.
        if (!ctx.isPreview()) ctx.RefreshDrawing(output);
        return;
      }
      // The last column and row are never centres.
      const int cx = random.Random(width - 1);
      const int cy = random.Random(height - 1);
      {
        // The next try's centre, read from a copy of the generator, so that its window
        // is on its way while this one is measured.
        RandomGenerator ahead = random;
        const int nx = ahead.Random(width - 1);
        PrefetchWindow(source, output, nx, ahead.Random(height - 1), r);
      }
      if (ctx.Processing) ctx.pump();
      const CellWindow w = MeasureCellWindow(source, output, cx, cy, r);
      if (!KeepsCell(w, p.abstraction)) continue;
      canvas.pen.colour = RgbColour(std::max(w.mRed - 10, 0), std::max(w.mGreen - 10, 0),
                                    std::max(w.mBlue - 10, 0));
      canvas.brush.colour = RgbColour(w.mRed, w.mGreen, w.mBlue);
      if (shape == CellShape::Disc) {
        canvas.ellipse(cx - r, cy - r, cx + r, cy + r);
      } else {
        canvas.fillRect({cx - r, cy - r, cx + r, cy + r});  // no outline
      }
    }
    if (ctx.Processing && ctx.mayShowDrawing() && !ctx.isPreview()) ctx.RefreshDrawing(output);
  }

  AdjustSaturation(output, (p.colourIntensity - 50) * 2, ctx);
  ctx.Progress(100, 100, 1, 1);
  if (ctx.Processing && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
  ctx.BusyCursor(false);
  ctx.Processing = false;
}

// The window sums read 24-bit pixels; any other source is measured from a 24-bit copy.
void DrawCells24(const Bitmap& source, Bitmap& output, const CellParams& p, RunContext& ctx,
                 CellShape shape) {
  if (source.format() == PixelFormat::Bgr24) return DrawCells(source, output, p, ctx, shape);
  Bitmap copy = source;
  copy.setFormat(PixelFormat::Bgr24);
  DrawCells(copy, output, p, ctx, shape);
}

}  // namespace

CellParams WithMinimumAtMostMaximum(CellParams p) {
  p.minimumSize = std::min(p.minimumSize, p.maximumSize);
  return p;
}

CellSizeRange CellSizes(const CellParams& p) {
  const CellParams q = WithMinimumAtMostMaximum(p);
  return {q.minimumSize / 5 + 2, q.maximumSize / 5 + 3};
}

int64_t CellTriesOfRound(int width, int height, int r, const CellSizeRange& sizes, int shapeCount,
                         bool preview) {
  // 64-bit throughout: on the largest pictures (W*H div r^2) * P2 and 300 q pass 2^31.
  const int64_t area = static_cast<int64_t>(width) * height;
  const int64_t q =
      ((area / (static_cast<int64_t>(r) * r)) / (sizes.rmax - sizes.rmin + 1)) * shapeCount / 255;
  int64_t u = 300 * q + 1;
  if (preview && u < 5000) u *= 3;
  return std::min<int64_t>(u, 100000);
}

CellWindow MeasureCellWindow(const Bitmap& source, const Bitmap& output, int cx, int cy, int r) {
  CellWindow w;
  const int h = r / 2;
  // Row 0 and column 0 never count.
  const int x0 = std::max(cx - h, 1), x1 = std::min(cx + h, source.width() - 1);
  const int y0 = std::max(cy - h, 1), y1 = std::min(cy + h, source.height() - 1);
  if (x0 > x1 || y0 > y1) return w;
  w.n = (x1 - x0 + 1) * (y1 - y0 + 1);
  const int rowBytes = 3 * (x1 - x0 + 1);
  const uint8_t* sourceEnd = source.data() + source.byteSize();
  const uint8_t* outputEnd = output.data() + output.byteSize();

  // First pass: the source mean.
  int64_t sum[3] = {0, 0, 0};  // blue, green, red
  for (int y = y0; y <= y1; ++y) AddChannels(source.pixel(x0, y), rowBytes, sourceEnd, sum);
  w.mBlue = static_cast<int>(sum[0] / w.n);
  w.mGreen = static_cast<int>(sum[1] / w.n);
  w.mRed = static_cast<int>(sum[2] / w.n);

  // Second pass: deviations from the mean and from the output, and the output's sum.
  const uint8_t mean[3] = {static_cast<uint8_t>(w.mBlue), static_cast<uint8_t>(w.mGreen),
                           static_cast<uint8_t>(w.mRed)};
  const WindowPass pass(mean);
  int64_t a = 0, b = 0, outputTotal = 0;
  for (int y = y0; y <= y1; ++y)
    pass.addRow(source.pixel(x0, y), output.pixel(x0, y), rowBytes, sourceEnd, outputEnd, a, b,
                outputTotal);
  // The output's channel means decide only whether the place is still white (every
  // channel above 250, so every channel sum at least 251 n): a total below 753 n rules
  // that out, and the channels are summed one by one only when it does not.
  if (outputTotal >= 753 * static_cast<int64_t>(w.n)) {
    int64_t o[3] = {0, 0, 0};
    for (int y = y0; y <= y1; ++y) AddChannels(output.pixel(x0, y), rowBytes, outputEnd, o);
    w.stillWhite = o[0] / w.n > 250 && o[1] / w.n > 250 && o[2] / w.n > 250;
  }
  w.a = static_cast<int32_t>(a / w.n + 15);
  w.b = static_cast<int32_t>(b / w.n);
  return w;
}

bool KeepsCell(const CellWindow& w, int abstraction) {
  return w.a + abstraction < w.b || w.stillWhite;
}

void ColouredSquares(const Bitmap& source, Bitmap& output, const CellParams& p, RunContext& ctx) {
  DrawCells24(source, output, p, ctx, CellShape::Square);
}

void ColouredCircles(const Bitmap& source, Bitmap& output, const CellParams& p, RunContext& ctx) {
  DrawCells24(source, output, p, ctx, CellShape::Disc);
}

}  // namespace velloria
