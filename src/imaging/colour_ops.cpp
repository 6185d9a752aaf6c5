// Channel-wise point operations: inversion, brightness, contrast, saturation, blend.
#include "imaging/colour_ops.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "imaging/numeric.h"
#include "imaging/parallel_rows.h"

namespace velloria {
namespace {

using ChannelTable = std::array<uint8_t, 256>;

// Replaces every blue, green and red byte v by table[v]; alpha of a 32-bit picture stays.
void ApplyChannelTable(Bitmap& bitmap, const ChannelTable& table) {
  const int bpp = bitmap.bytesPerPixel();
  const size_t rowBytes = static_cast<size_t>(bitmap.width()) * bpp;
  ParallelRows(bitmap.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uint8_t* p = bitmap.row(y);
      if (bpp == 3) {
        for (size_t i = 0; i < rowBytes; ++i) p[i] = table[p[i]];
      } else {
        for (size_t i = 0; i < rowBytes; i += 4) {
          p[i] = table[p[i]];
          p[i + 1] = table[p[i + 1]];
          p[i + 2] = table[p[i + 2]];
        }
      }
    }
  });
}

// The saturated channel clamp(c + p*(c - m) div 100) for every mean m and channel c, so
// that a pixel costs its mean and three table reads.
class SaturationTable {
 public:
  explicit SaturationTable(int percent) : table_(256 * 256) {
    for (int m = 0; m < 256; ++m)
      for (int c = 0; c < 256; ++c)
        table_[m << 8 | c] = static_cast<uint8_t>(Clamp255(c + percent * (c - m) / 100));
  }
  void apply(uint8_t* p, int width, int bpp) const {
    const uint8_t* table = table_.data();
    for (int x = 0; x < width; ++x, p += bpp) {
      const int b = p[0], g = p[1], r = p[2];
      const uint8_t* row = table + (GreyMean(r, g, b) << 8);
      p[0] = row[b];
      p[1] = row[g];
      p[2] = row[r];
    }
  }

 private:
  std::vector<uint8_t> table_;
};

}  // namespace

void InvertColours(Bitmap& bitmap) {
  // 255 - v is v with every bit flipped: 24-bit rows eight bytes at a time.
  if (bitmap.format() != PixelFormat::Bgr24) {
    ChannelTable table;
    for (int v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>(255 - v);
    ApplyChannelTable(bitmap, table);
    return;
  }
  const size_t rowBytes = static_cast<size_t>(bitmap.width()) * 3;
  ParallelRows(bitmap.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uint8_t* p = bitmap.row(y);
      size_t i = 0;
      for (; i + 8 <= rowBytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        word = ~word;
        std::memcpy(p + i, &word, 8);
      }
      for (; i < rowBytes; ++i) p[i] = static_cast<uint8_t>(~p[i]);
    }
  });
}

void AdjustBrightness(Bitmap& bitmap, int percent) {
  bitmap.setFormat(PixelFormat::Bgr24);
  ChannelTable table;
  for (int v = 0; v < 256; ++v) {
    const int moved = percent <= 0 ? v + percent * v / 100 : v + percent * (255 - v) / 100;
    table[v] = static_cast<uint8_t>(Clamp255(moved));
  }
  ApplyChannelTable(bitmap, table);
}

// Each pixel depends only on itself, so the bitmap is changed in place: the same
// picture as working in a copy and copying it back, without the copy.
void AdjustContrast(Bitmap& bitmap, int pivot, int percent) {
  ChannelTable table;
  for (int v = 0; v < 256; ++v)
    table[v] = static_cast<uint8_t>(Clamp255(v + (v - pivot) * percent / 100));
  ApplyChannelTable(bitmap, table);
}

// Rows are changed in place: each pixel depends only on itself, so a stopped run keeps
// exactly the finished rows, as working in a copy and copying back the finished rows
// would, without copying 3 bytes a pixel twice. A repaint while the message loop is
// served therefore shows the rows done so far.
void AdjustSaturation(Bitmap& bitmap, int percent, RunContext& ctx) {
  const SaturationTable table(percent);
  for (int y = 0; y < bitmap.height(); ++y) {
    table.apply(bitmap.row(y), bitmap.width(), bitmap.bytesPerPixel());
    if (!ctx.isPreview()) ctx.pump();
    if (ctx.StopRequested) return;
  }
}

namespace {

// One channel of BlendMultiply as the formulas state it.
int BlendChannel(int a, int b, int mix, int strength, int divisor) {
  const int blend = (b * mix) / 255 + (a * (255 - mix)) / 255;
  const int product = std::min((a * b) / divisor, 255);
  return Clamp255((product * strength) / 255 + (blend * (255 - strength)) / 255);
}

// The same for every pair of channel values, read from a table. The table is filled
// from the four weighted terms for every channel value and the product divided by a
// multiplication, exact for products up to 255*255 (see kExactBelow).
class BlendTable {
 public:
  BlendTable(int mix, int strength, int divisor) : result_(256 * 256) {
    std::array<uint8_t, 256> second, first, product, blend;
    for (int v = 0; v < 256; ++v) {
      second[v] = static_cast<uint8_t>(v * mix / 255);
      first[v] = static_cast<uint8_t>(v * (255 - mix) / 255);
      product[v] = static_cast<uint8_t>(v * strength / 255);
      blend[v] = static_cast<uint8_t>(v * (255 - strength) / 255);
    }
    // n*reciprocal >> 32 equals n div divisor while n*(divisor - 2^32 mod divisor) < 2^32,
    // which holds for every n <= 65025 when divisor < 66051; larger divisors give 0.
    const uint64_t reciprocal = divisor < kExactBelow ? (uint64_t{1} << 32) / divisor + 1 : 0;
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) {
        const int quotient = static_cast<int>((static_cast<uint64_t>(a * b) * reciprocal) >> 32);
        result_[a << 8 | b] =
            static_cast<uint8_t>(product[std::min(quotient, 255)] + blend[second[b] + first[a]]);
      }
  }
  int operator()(int a, int b) const { return result_[a << 8 | b]; }

 private:
  static constexpr int kExactBelow = 66051;
  std::vector<uint8_t> result_;
};

// second := fn(first, second) for blue, green and red of every pixel.
template <typename ChannelFn>
void ForEachChannelPair(const Bitmap& first, Bitmap& second, ChannelFn fn) {
  const int bppFirst = first.bytesPerPixel(), bppSecond = second.bytesPerPixel();
  ParallelRows(second.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const uint8_t* a = first.row(y);
      uint8_t* b = second.row(y);
      for (int x = 0; x < second.width(); ++x, a += bppFirst, b += bppSecond)
        for (int c = 0; c < 3; ++c) b[c] = static_cast<uint8_t>(fn(a[c], b[c]));
    }
  });
}

}  // namespace

void BlendMultiply(const Bitmap& first, Bitmap& second, int mix, int strength, int darkness) {
  if (!first.sameSize(second)) return;
  // The multiply pass divides by 455 - 4*darkness; 113 is the largest darkness that
  // keeps the divisor positive (3). From -16143 down every product divides to 0, so the
  // lower bound only keeps the arithmetic in range.
  const int divisor = 455 - 4 * std::clamp(darkness, -20000, 113);
  // With mix and strength in 0..255 every term stays a channel value and fits the table.
  if (mix >= 0 && mix <= 255 && strength >= 0 && strength <= 255) {
    const BlendTable table(mix, strength, divisor);
    ForEachChannelPair(first, second, [&table](int a, int b) { return table(a, b); });
  } else {
    ForEachChannelPair(first, second,
                       [=](int a, int b) { return BlendChannel(a, b, mix, strength, divisor); });
  }
}

}  // namespace velloria
