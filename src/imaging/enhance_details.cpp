// EnhanceDetails: detail enhancement against the 9x9 neighbourhood and the picture mean.
//
// The window reads a padded copy of the picture: (W + 18) x (H + 18), white, with the
// picture drawn into it at (0, 0), (9, 0), (0, 9) and (9, 9) in that order. Only the
// padded rows under the window are held at any time. The 81-value window sums come from
// column sums over nine padded rows, updated by one row per output row, and a running sum
// along the row; they are the same integers as direct sums.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/parallel_in_place.h"
#include "imaging/simd_lanes.h"

namespace velloria {
namespace {

constexpr int kPad = 9;    // margin of the padded copy on every side
constexpr int kReach = 4;  // the 9x9 window reaches four pixels from its centre
constexpr int kNeighbours = 80;
constexpr int kServeEveryRows = 25;
constexpr int kLanes = 8;  // 16-bit lanes per vector

// Which source coordinate a padded coordinate p shows along an axis of n pixels, or -1
// for white. The draw at offset 9 lies over the one at offset 0.
int SourceIndex(int p, int n) {
  if (p >= kPad && p < n + kPad) return p - kPad;
  if (p < n) return p;
  return -1;
}

// The new value of a channel value v: v + a*(v - ref) div 100, clamped, where
// ref = (M + 2q) div 3 in 64-bit arithmetic, M the channel's workspace mean and
// q = (S - v) div 80 (0..255). The result depends on v and on v - ref, which for the usual
// means spans only 256 + 171 values: change[v + shift[q]] holds a*(v - ref) div 100 with
// shift = highest ref - ref, kept within -256..256 (beyond that the clamp alone decides).
class DetailOutput {
 public:
  DetailOutput(const int64_t means[3], int strength) : strength_(strength) {
    int64_t highest = INT64_MIN, lowest = INT64_MAX;
    for (int c = 0; c < 3; ++c)
      for (int q = 0; q < 256; ++q) {
        reference_[c][q] = (means[c] + int64_t{q} * 2) / 3;
        highest = std::max(highest, reference_[c][q]);
        lowest = std::min(lowest, reference_[c][q]);
      }
    if (highest - lowest > kLargestSpread) return;  // means far apart: compute each value
    for (int c = 0; c < 3; ++c)
      for (int q = 0; q < 256; ++q) shift_[c][q] = static_cast<int>(highest - reference_[c][q]);
    change_.resize(256 + static_cast<size_t>(highest - lowest));
    for (size_t k = 0; k < change_.size(); ++k) {
      const int64_t difference = static_cast<int64_t>(k) - highest;  // v - ref when v + shift = k
      change_[k] =
          static_cast<int16_t>(std::clamp<int64_t>(strength * difference / 100, -256, 256));
    }
  }

  uint8_t operator()(int channel, int q, int v) const {
    if (change_.empty()) {
      const int64_t ref = reference_[channel][q];
      return static_cast<uint8_t>(Clamp255(v + strength_ * (v - ref) / 100));
    }
    return static_cast<uint8_t>(Clamp255(v + change_[v + shift_[channel][q]]));
  }

 private:
  // Means further apart than this (far outside 0..255) get no table.
  static constexpr int64_t kLargestSpread = 4096;
  int strength_;
  int64_t reference_[3][256];
  int shift_[3][256] = {};
  std::vector<int16_t> change_;
};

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

// columnSums[i] += entering[i] - leaving[i] over the n bytes of a padded row.
void MoveColumnSums(uint16_t* columnSums, const uint8_t* entering, const uint8_t* leaving, int n) {
  using lanes::U16x8;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes)
    lanes::Store(columnSums + i, lanes::Load<U16x8>(columnSums + i) +
                                     lanes::LoadWidened<U16x8>(entering + i) -
                                     lanes::LoadWidened<U16x8>(leaving + i));
  for (; i < n; ++i)
    columnSums[i] = static_cast<uint16_t>(columnSums[i] + entering[i] - leaving[i]);
}

// levels[i] = (S - c) div 80 for the n bytes of a row, where S sums the nine column sums
// sums[i], sums[i + 3], ..., sums[i + 24] (same channel) and c = centre[i].
void NeighbourLevels(const uint16_t* sums, const uint8_t* centre, uint16_t* levels, int n) {
  using lanes::U16x8;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    U16x8 window = lanes::Load<U16x8>(sums + i);
    for (int k = 1; k < 2 * kReach + 1; ++k) window += lanes::Load<U16x8>(sums + i + 3 * k);
    lanes::Store(levels + i, (window - lanes::LoadWidened<U16x8>(centre + i)) / kNeighbours);
  }
  for (; i < n; ++i) {
    int window = 0;
    for (int k = 0; k < 2 * kReach + 1; ++k) window += sums[i + 3 * k];
    levels[i] = static_cast<uint16_t>((window - centre[i]) / kNeighbours);
  }
}

// Writes rows y0..y1-1 (below the last row) of `bitmap` from the window over `source`.
// Serves the message loop every 25 rows while a run is processing, only on the thread
// that started the filter.
void EnhanceDetailRows(const Bitmap& source, Bitmap& bitmap, int y0, int y1,
                       const DetailOutput& output, RunContext& ctx, std::thread::id servingThread) {
  const int width = bitmap.width();
  y1 = std::min(y1, bitmap.height() - 1);
  if (y0 >= y1) return;
  const bool serves = ctx.Processing && std::this_thread::get_id() == servingThread;
  PaddedRows padded(source);
  const size_t stride = padded.stride();

  // columnSums[i]: byte i of the padded rows summed over the window's nine rows (at most
  // 9 * 255); a window sum of 81 values is at most 20655: both fit in 16 bits.
  std::vector<uint16_t> columnSums(stride, 0);
  for (int py = y0 + kPad - kReach; py <= y0 + kPad + kReach; ++py) {
    const uint8_t* r = padded.enter(py);
    for (size_t i = 0; i < stride; ++i) columnSums[i] = static_cast<uint16_t>(columnSums[i] + r[i]);
  }
  const int n = 3 * (width - 1);             // the bytes written per row
  std::vector<uint16_t> levels(n + kLanes);  // q = (S - c) div 80 of each byte

  for (int y = y0; y < y1; ++y) {
    if (y > y0)
      MoveColumnSums(columnSums.data(), padded.enter(y + kPad + kReach),
                     padded.row(y + kPad - kReach - 1), static_cast<int>(stride));
    if (serves && (y + kPad) % kServeEveryRows == 0) ctx.pump();

    const uint8_t* centre = padded.row(y + kPad) + 3 * kPad;
    // Window of source column x: padded columns x + 5 .. x + 13.
    NeighbourLevels(columnSums.data() + 3 * (kPad - kReach), centre, levels.data(), n);
    uint8_t* out = bitmap.row(y);
    for (int i = 0; i < n; i += 3) {
#pragma GCC unroll 3
      for (int c = 0; c < 3; ++c) {
        out[i + c] = output(c, levels[i + c], centre[i + c]);
      }
    }
  }
}

}  // namespace

void EnhanceDetails(Bitmap& bitmap, int strength, RunContext& ctx) {
  if (bitmap.format() != PixelFormat::Bgr24 || bitmap.width() < 2 || bitmap.height() < 2) return;
  ctx.BusyCursor(true);
  const int64_t means[3] = {ctx.MeanBlue, ctx.MeanGreen, ctx.MeanRed};
  const DetailOutput output(means, strength);
  const std::thread::id caller = std::this_thread::get_id();
  ParallelRowsInPlace(bitmap, [&](const Bitmap& source, int y0, int y1) {
    EnhanceDetailRows(source, bitmap, y0, y1, output, ctx, caller);
  });
  ctx.BusyCursor(false);
}

}  // namespace velloria
