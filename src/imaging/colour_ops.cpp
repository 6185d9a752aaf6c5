// Channel-wise point operations: inversion, brightness, contrast, saturation, blend.
#include "imaging/colour_ops.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/numeric.h"

namespace velloria {
namespace {

using ChannelTable = std::array<uint8_t, 256>;

// Replaces every blue, green and red byte v by table[v]; alpha of a 32-bit picture stays.
void ApplyChannelTable(Bitmap& bitmap, const ChannelTable& table) {
  const int bpp = bitmap.bytesPerPixel();
  const size_t rowBytes = static_cast<size_t>(bitmap.width()) * bpp;
  for (int y = 0; y < bitmap.height(); ++y) {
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
}

// The saturation change of one row of 24-bit or 32-bit pixels.
void SaturateRow(uint8_t* p, int width, int bpp, int percent) {
  for (int x = 0; x < width; ++x, p += bpp) {
    const int m = GreyMean(p[2], p[1], p[0]);
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(Clamp255(p[c] + percent * (p[c] - m) / 100));
  }
}

}  // namespace

void InvertColours(Bitmap& bitmap) {
  ChannelTable table;
  for (int v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>(255 - v);
  ApplyChannelTable(bitmap, table);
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

// The text works in a copy and copies it back; each pixel depends only on itself, so
// changing the bitmap in place gives the same picture without the copy.
void AdjustContrast(Bitmap& bitmap, int pivot, int percent) {
  ChannelTable table;
  for (int v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>(Clamp255(v + (v - pivot) * percent / 100));
  ApplyChannelTable(bitmap, table);
}

// Works in a copy so that the picture seen while the message loop is served stays the
// old one; on a stop request the finished rows are copied back and the rest stay.
void AdjustSaturation(Bitmap& bitmap, int percent, RunContext& ctx) {
  if (bitmap.empty()) return;
  Bitmap work = bitmap;
  const int bpp = work.bytesPerPixel();
  for (int y = 0; y < work.height(); ++y) {
    SaturateRow(work.row(y), work.width(), bpp, percent);
    if (ctx.ParametersHidden()) ctx.pump();
    if (ctx.StopRequested) {
      const size_t rowBytes = static_cast<size_t>(work.width()) * bpp;
      for (int done = 0; done <= y && done < bitmap.height(); ++done)
        std::memcpy(bitmap.row(done), work.row(done), rowBytes);
      return;
    }
  }
  bitmap = std::move(work);
}

void BlendMultiply(const Bitmap& first, Bitmap& second, int mix, int strength, int darkness) {
  if (!first.sameSize(second)) return;
  // The multiply pass divides by 455 - 4*darkness; 113 is the largest darkness that
  // keeps the divisor positive (3).
  const int divisor = 455 - 4 * std::min(darkness, 113);
  const int bppFirst = first.bytesPerPixel();
  const int bppSecond = second.bytesPerPixel();
  for (int y = 0; y < second.height(); ++y) {
    const uint8_t* a = first.row(y);
    uint8_t* b = second.row(y);
    for (int x = 0; x < second.width(); ++x, a += bppFirst, b += bppSecond) {
      for (int c = 0; c < 3; ++c) {
        const int blend = (b[c] * mix) / 255 + (a[c] * (255 - mix)) / 255;
        const int product = std::min((a[c] * b[c]) / divisor, 255);
        const int result = (product * strength) / 255 + (blend * (255 - strength)) / 255;
        b[c] = static_cast<uint8_t>(Clamp255(result));
      }
    }
  }
}

}  // namespace velloria
