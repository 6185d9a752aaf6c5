// EnhanceDetails: detail enhancement against the 9x9 neighbourhood and the picture mean.
//
// The window reads a padded copy of the picture: (W + 18) x (H + 18), white, with the
// picture drawn into it at (0, 0), (9, 0), (0, 9) and (9, 9) in that order. The 81-value
// window sums come from column sums over nine padded rows, updated by one row per output
// row, and a running sum along the row; they are the same integers as direct sums.

#include <algorithm>
#include <memory>
#include <vector>

#include "imaging/filters.h"
#include "imaging/numeric.h"

namespace velloria {
namespace {

constexpr int kPad = 9;     // margin of the padded copy on every side
constexpr int kReach = 4;   // the 9x9 window reaches four pixels from its centre
constexpr int kNeighbours = 80;
constexpr int kServeEveryRows = 25;

// Which source coordinate a padded coordinate p shows along an axis of n pixels, or -1
// for white. The draw at offset 9 lies over the one at offset 0.
int SourceIndex(int p, int n) {
  if (p >= kPad && p < n + kPad) return p - kPad;
  if (p < n) return p;
  return -1;
}

// The padded copy as rows of 3 * (W + 18) bytes.
std::unique_ptr<uint8_t[]> PaddedCopy(const Bitmap& bitmap, size_t paddedStride) {
  const int width = bitmap.width(), height = bitmap.height();
  const int paddedWidth = width + 2 * kPad, paddedHeight = height + 2 * kPad;
  auto padded = std::make_unique_for_overwrite<uint8_t[]>(paddedStride * paddedHeight);
  for (int py = 0; py < paddedHeight; ++py) {
    uint8_t* out = padded.get() + py * paddedStride;
    const int sy = SourceIndex(py, height);
    if (sy < 0) {
      std::fill_n(out, paddedStride, uint8_t{255});
      continue;
    }
    const uint8_t* in = bitmap.row(sy);
    for (int px = 0; px < paddedWidth; ++px) {
      const int sx = SourceIndex(px, width);
      for (int c = 0; c < 3; ++c) out[3 * px + c] = sx < 0 ? 255 : in[3 * sx + c];
    }
  }
  return padded;
}

}  // namespace

void EnhanceDetails(Bitmap& bitmap, int strength, RunContext& ctx) {
  const int width = bitmap.width(), height = bitmap.height();
  if (bitmap.format() != PixelFormat::Bgr24 || width < 2 || height < 2) return;
  ctx.BusyCursor(true);

  const size_t stride = 3 * static_cast<size_t>(width + 2 * kPad);
  const std::unique_ptr<uint8_t[]> padded = PaddedCopy(bitmap, stride);
  auto paddedRow = [&](int py) { return padded.get() + py * stride; };

  // ref for each channel (blue, green, red) and each q = (S - c) div 80, which is 0..255.
  const int64_t means[3] = {ctx.MeanBlue, ctx.MeanGreen, ctx.MeanRed};
  int64_t reference[3][256];
  for (int c = 0; c < 3; ++c)
    for (int q = 0; q < 256; ++q) reference[c][q] = (means[c] + int64_t{q} * 2) / 3;

  // columnSums[i]: byte i of the padded rows summed over the window's nine rows.
  std::vector<uint16_t> columnSums(stride, 0);
  for (int py = kPad - kReach; py <= kPad + kReach; ++py) {
    const uint8_t* r = paddedRow(py);
    for (size_t i = 0; i < stride; ++i) columnSums[i] += r[i];
  }

  for (int y = 0; y < height - 1; ++y) {
    if (y > 0) {
      const uint8_t* leaving = paddedRow(y + kPad - kReach - 1);
      const uint8_t* entering = paddedRow(y + kPad + kReach);
      for (size_t i = 0; i < stride; ++i)
        columnSums[i] = static_cast<uint16_t>(columnSums[i] + entering[i] - leaving[i]);
    }
    if (ctx.Processing && (y + kPad) % kServeEveryRows == 0) ctx.pump();

    const uint8_t* centre = paddedRow(y + kPad) + 3 * kPad;
    uint8_t* out = bitmap.row(y);
    // Window of source column x: padded columns x + 5 .. x + 13.
    const uint16_t* sums = columnSums.data() + 3 * (kPad - kReach);
    int window[3] = {0, 0, 0};
    for (int k = 0; k < 2 * kReach + 1; ++k)
      for (int c = 0; c < 3; ++c) window[c] += sums[3 * k + c];
    for (int x = 0; x < width - 1; ++x) {
      if (x > 0) {
        for (int c = 0; c < 3; ++c)
          window[c] += sums[3 * (x + 2 * kReach) + c] - sums[3 * (x - 1) + c];
      }
      for (int c = 0; c < 3; ++c) {
        const int v = centre[3 * x + c];
        const int64_t ref = reference[c][(window[c] - v) / kNeighbours];
        out[3 * x + c] = static_cast<uint8_t>(Clamp255(v + strength * (v - ref) / 100));
      }
    }
  }
  ctx.BusyCursor(false);
}

}  // namespace velloria
