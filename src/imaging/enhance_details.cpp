// EnhanceDetails: detail enhancement against the 9x9 neighbourhood and the picture mean.
//
// The window reads a padded copy of the picture: (W + 18) x (H + 18), white, with the
// picture drawn into it at (0, 0), (9, 0), (0, 9) and (9, 9) in that order. Only the
// padded rows under the window are held at any time. The 81-value window sums come from
// column sums over nine padded rows, updated by one row per output row, and a running sum
// along the row; they are the same integers as direct sums.

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/filters.h"
#include "imaging/numeric.h"

namespace velloria {
namespace {

constexpr int kPad = 9;    // margin of the padded copy on every side
constexpr int kReach = 4;  // the 9x9 window reaches four pixels from its centre
constexpr int kNeighbours = 80;
constexpr int kServeEveryRows = 25;

// Which source coordinate a padded coordinate p shows along an axis of n pixels, or -1
// for white. The draw at offset 9 lies over the one at offset 0.
int SourceIndex(int p, int n) {
  if (p >= kPad && p < n + kPad) return p - kPad;
  if (p < n) return p;
  return -1;
}

// The rows of the padded copy that the window currently covers. A padded row is built
// when it enters the window, from the picture's rows as they are then (not yet written),
// and kept until it leaves, so the picture itself can be written row by row.
class PaddedRows {
 public:
  explicit PaddedRows(const Bitmap& bitmap)
      : bitmap_(bitmap),
        stride_(3 * static_cast<size_t>(bitmap.width() + 2 * kPad)),
        store_(kSlots * stride_) {}

  size_t stride() const { return stride_; }
  const uint8_t* row(int py) const { return store_.data() + (py % kSlots) * stride_; }

  // Builds padded row py from the picture (white where it shows no picture pixel).
  const uint8_t* enter(int py) {
    uint8_t* out = store_.data() + (py % kSlots) * stride_;
    const int width = bitmap_.width();
    const int sy = SourceIndex(py, bitmap_.height());
    if (sy < 0) {
      std::fill_n(out, stride_, uint8_t{255});
      return out;
    }
    const uint8_t* in = bitmap_.row(sy);
    for (int px = 0; px < kPad; ++px) {
      const int sx = SourceIndex(px, width);
      for (int c = 0; c < 3; ++c) out[3 * px + c] = sx < 0 ? 255 : in[3 * sx + c];
    }
    std::memcpy(out + 3 * kPad, in, 3 * static_cast<size_t>(width));
    std::fill_n(out + 3 * (kPad + width), 3 * kPad, uint8_t{255});
    return out;
  }

 private:
  // The window's nine rows, the row leaving it and spare: a power of two for the modulo.
  static constexpr int kSlots = 16;
  const Bitmap& bitmap_;
  size_t stride_;
  std::vector<uint8_t> store_;
};

}  // namespace

void EnhanceDetails(Bitmap& bitmap, int strength, RunContext& ctx) {
  const int width = bitmap.width(), height = bitmap.height();
  if (bitmap.format() != PixelFormat::Bgr24 || width < 2 || height < 2) return;
  ctx.BusyCursor(true);

  PaddedRows padded(bitmap);
  const size_t stride = padded.stride();

  // ref for each channel (blue, green, red) and each q = (S - c) div 80, which is 0..255.
  const int64_t means[3] = {ctx.MeanBlue, ctx.MeanGreen, ctx.MeanRed};
  int64_t reference[3][256];
  for (int c = 0; c < 3; ++c)
    for (int q = 0; q < 256; ++q) reference[c][q] = (means[c] + int64_t{q} * 2) / 3;

  // columnSums[i]: byte i of the padded rows summed over the window's nine rows.
  std::vector<uint16_t> columnSums(stride, 0);
  for (int py = kPad - kReach; py <= kPad + kReach; ++py) {
    const uint8_t* r = padded.enter(py);
    for (size_t i = 0; i < stride; ++i) columnSums[i] += r[i];
  }

  for (int y = 0; y < height - 1; ++y) {
    if (y > 0) {
      const uint8_t* leaving = padded.row(y + kPad - kReach - 1);
      const uint8_t* entering = padded.enter(y + kPad + kReach);
      for (size_t i = 0; i < stride; ++i)
        columnSums[i] = static_cast<uint16_t>(columnSums[i] + entering[i] - leaving[i]);
    }
    if (ctx.Processing && (y + kPad) % kServeEveryRows == 0) ctx.pump();

    const uint8_t* centre = padded.row(y + kPad) + 3 * kPad;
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
