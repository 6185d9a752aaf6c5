// LocalContrast: 5x5 local contrast, into a second picture or in place.
//
// Window sums. At the start of row y, columnSums holds for every column the sum of its
// values in rows y - 2 .. y + 2 as the picture is then (rows above written, the rest not);
// rowSums adds five neighbouring column sums. Both are whole-row loops. In place, the
// pixels written earlier in the row belong to the window too: the window of column x
// holds, besides rowSums, the changes just made at columns x - 2 and x - 1. So each
// window is the sum of the values the picture holds when the window is read, the same
// integers as a direct sum over the picture at that moment. After the row its changes go
// into the column sums, which then move down one row.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/parallel_rows.h"
#include "imaging/simd_lanes.h"

namespace velloria {
namespace {

constexpr int kReach = 2;  // the 5x5 window reaches two pixels from its centre
constexpr int kSide = 2 * kReach + 1;
constexpr int kNeighbours = 24;
constexpr int kLargestStrength = 255;
// |(v - m) * c| is at most 255 * 255: any larger divisor gives 0 like this one.
constexpr int kLargestDivisor = 255 * 255 + 1;

// Division truncating toward zero by a divisor fixed for the whole call, as a multiply
// and a shift. With m = ceil(2^32 / d), floor(a * m / 2^32) = floor(a / d) for every
// 0 <= a < 2^16 and 1 <= d <= 2^16, because m * d - 2^32 is below d and so a times it
// stays below 2^32. For n = -a the quotient toward zero is -floor(a / d), which is the
// ceiling of n * m / 2^32: the floor after adding 2^32 - 1. (Also checked for all |n| up
// to 255 * 255 and d up to 255 * 255 + 1.)
class FixedDivisor {
 public:
  explicit FixedDivisor(int divisor)
      : multiplier_(static_cast<int64_t>(((uint64_t{1} << 32) + divisor - 1) / divisor)) {}
  int divide(int n) const {
    const int64_t roundUp = n < 0 ? (int64_t{1} << 32) - 1 : 0;
    return static_cast<int>((n * multiplier_ + roundUp) >> 32);
  }

 private:
  int64_t multiplier_;
};

constexpr int kLanes = 8;  // 16-bit lanes per vector in the whole-row loops

// columnSums[i] += changes[i] + entering[i] - leaving[i] over the n bytes of a row.
void MoveColumnSums(int16_t* columnSums, const int16_t* changes, const uint8_t* entering,
                    const uint8_t* leaving, int n) {
  using lanes::I16x8;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes)
    lanes::Store(columnSums + i, lanes::Load<I16x8>(columnSums + i) +
                                     lanes::Load<I16x8>(changes + i) +
                                     lanes::LoadWidened<I16x8>(entering + i) -
                                     lanes::LoadWidened<I16x8>(leaving + i));
  for (; i < n; ++i)
    columnSums[i] = static_cast<int16_t>(columnSums[i] + changes[i] + entering[i] - leaving[i]);
}

// rowSums[i] = the five column sums around byte i (same channel), for columns 2 .. W-3.
void RowSums(const int16_t* columnSums, int16_t* rowSums, int n) {
  using lanes::I16x8;
  int i = 3 * kReach;
  for (; i + kLanes <= n - 3 * kReach; i += kLanes)
    lanes::Store(rowSums + i,
                 lanes::Load<I16x8>(columnSums + i - 6) + lanes::Load<I16x8>(columnSums + i - 3) +
                     lanes::Load<I16x8>(columnSums + i) + lanes::Load<I16x8>(columnSums + i + 3) +
                     lanes::Load<I16x8>(columnSums + i + 6));
  for (; i < n - 3 * kReach; ++i)
    rowSums[i] = static_cast<int16_t>(columnSums[i - 6] + columnSums[i - 3] + columnSums[i] +
                                      columnSums[i + 3] + columnSums[i + 6]);
}

// Writes the rows y0..y1-1 that have a whole window (rows 2 .. H-3).
template <bool kInPlace>
void LocalContrastRows(const Bitmap& input, Bitmap& output, const FixedDivisor& divisor, int y0,
                       int y1) {
  const int width = input.width(), height = input.height(), n = 3 * width;
  const int first = std::max(y0, kReach), last = std::min(y1, height - kReach);
  if (first >= last) return;
  // Sums of up to 25 values fit in 16 bits.
  std::vector<int16_t> columnSums(n, 0), rowSums(n, 0), changes(n, 0);
  for (int y = first - kReach; y <= first + kReach; ++y) {
    const uint8_t* r = input.row(y);
    for (int i = 0; i < n; ++i) columnSums[i] = static_cast<int16_t>(columnSums[i] + r[i]);
  }

  for (int y = first; y < last; ++y) {
    if (y > first)
      MoveColumnSums(columnSums.data(), changes.data(), input.row(y + kReach),
                     input.row(y - kReach - 1), n);
    RowSums(columnSums.data(), rowSums.data(), n);
    const uint8_t* centre = input.row(y);
    uint8_t* out = output.row(y);
    // Changes made at the two columns to the left (the border columns never change).
    int before[3] = {0, 0, 0}, last[3] = {0, 0, 0};
    for (int x = kReach; x < width - kReach; ++x) {
      const int at = 3 * x;
      const int v[3] = {centre[at], centre[at + 1], centre[at + 2]};
      // The sums are never negative: unsigned division is the same and cheaper.
      int mean[3];
#pragma GCC unroll 3
      for (int c = 0; c < 3; ++c)
        mean[c] = static_cast<int>(
            static_cast<unsigned>(rowSums[at + c] + before[c] + last[c] - v[c]) / kNeighbours);
      const int contrast = static_cast<int>(
          static_cast<unsigned>(std::abs(v[0] + v[1] + v[2] - mean[0] - mean[1] - mean[2])) / 3);
#pragma GCC unroll 3
      for (int c = 0; c < 3; ++c) {
        const int value = Clamp255(v[c] + divisor.divide((v[c] - mean[c]) * contrast));
        out[at + c] = static_cast<uint8_t>(value);
        if constexpr (kInPlace) {
          const int change = value - v[c];
          changes[at + c] = static_cast<int16_t>(change);
          before[c] = last[c];
          last[c] = change;
        }
      }
    }
  }
}

}  // namespace

void LocalContrast(const Bitmap& input, Bitmap& output, int strength) {
  const int width = input.width(), height = input.height();
  if (!input.sameSize(output) || input.format() != PixelFormat::Bgr24 ||
      output.format() != PixelFormat::Bgr24)
    return;
  if (width < kSide || height < kSide) return;
  const FixedDivisor divisor(static_cast<int>(std::min<int64_t>(
      256 - static_cast<int64_t>(std::min(strength, kLargestStrength)), kLargestDivisor)));
  // In place each window depends on the rows written before it: one band only.
  if (&input == &output)
    LocalContrastRows<true>(input, output, divisor, 0, height);
  else
    ParallelRows(height,
                 [&](int y0, int y1) { LocalContrastRows<false>(input, output, divisor, y0, y1); });
}

}  // namespace velloria
