// The two ways the median filter computes a column of its result (internal to the filter).
#pragma once

#include <cstdint>
#include <vector>

namespace velloria {

// What a median filter reads and writes: the input rows (24- or 32-bit), the rows of the
// 24-bit result and the window radius h (the window is (2h+1) x (2h+1), clipped).
struct MedianJob {
  std::vector<const uint8_t*> in;
  std::vector<uint8_t*> out;
  int width = 0, height = 0, radius = 0, bytesPerPixel = 3;
};

// The result value of a sorted window of n values: the value of rank n div 2 when n is odd,
// else the truncated mean of ranks n div 2 and n div 2 + 1 (the upper value alone when n
// is 2, where the second rank does not exist).
inline int MiddleOfSorted(const uint8_t* sorted, int n) {
  if (n % 2 == 1) return sorted[n / 2];
  const int upper = n / 2 + 1 < n ? n / 2 + 1 : n / 2;
  return (sorted[n / 2] + sorted[upper]) / 2;
}

// The median of channel c (byte c of a pixel) over the clipped window at (x, y), by sorting
// the gathered values.
uint8_t WindowMedian(const MedianJob& job, int x, int y, int c);

// Column x of the result, for any radius: each channel keeps a histogram of the window as
// it slides down the column.
void HistogramMedianColumn(const MedianJob& job, int x);

// Columns of the result for radius 1 or 2, left to right: sixteen rows at a time through a
// selection network, the clipped windows along the border one by one. Keeps the window's
// columns of the input, channel by channel, from one column to the next.
class NetworkMedianColumns {
 public:
  // Input columns are copied kLoadColumns at a time (reading whole stretches of rows) into
  // a ring of kHeldColumns, enough for the window and the columns copied ahead.
  static constexpr int kLoadColumns = 16;
  static constexpr int kHeldColumns = 32;

  static bool Handles(int radius) { return radius == 1 || radius == 2; }
  // allowWideLanes: use 32-byte vectors where the processor has them (tests turn it off
  // to check the 16-byte runs on any machine).
  explicit NetworkMedianColumns(const MedianJob& job, bool allowWideLanes = true);
  // Column x; the columns must come in order 0, 1, 2, ...
  void column(int x);

 private:
  template <int kRadius>
  void interiorColumn(int x);
  // Channel c of input column `column`, top to bottom.
  uint8_t* plane(int column, int c) {
    return planes_.data() + (static_cast<size_t>(column % kHeldColumns) * 3 + c) * job_.height;
  }
  // Copies input columns first .. first + count - 1 (count at most kLoadColumns).
  void load(int first, int count);

  const MedianJob& job_;
  bool wide_;
  int loaded_ = 0;  // input columns 0 .. loaded_ - 1 have been copied
  std::vector<uint8_t> planes_;
};

}  // namespace velloria
