// Counting sort of bytes and the per-channel median filter.
//
// The filter visits the result column by column, serving the message loop before each
// column. A column is computed by selection networks for 3x3 and 5x5 windows and by
// sliding histograms for the others (median_network.cpp, median_histogram.cpp). Both give
// the values at the ranks a sort of the gathered window would give, so the result is the
// one of sorting every window.

#include <algorithm>
#include <optional>
#include <vector>

#include "imaging/filters.h"
#include "imaging/median_columns.h"
#include "imaging/parallel_rows.h"

namespace velloria {

// Columns each thread takes between two visits to the message loop when threads share them.
constexpr int kColumnsPerThread = 32;

void CountingSortBytes(uint8_t* values, int count, bool ascending) {
  if (count <= 0) return;
  int counts[256] = {};
  for (int i = 0; i < count; ++i) ++counts[values[i]];
  uint8_t* out = values;
  for (int step = 0; step < 256; ++step) {
    const int level = ascending ? step : 255 - step;
    out = std::fill_n(out, counts[level], static_cast<uint8_t>(level));
  }
}

uint8_t WindowMedian(const MedianJob& job, int x, int y, int c) {
  const int r = job.radius;
  const int left = std::max(x - r, 0), right = std::min(x + r, job.width - 1);
  const int top = std::max(y - r, 0), bottom = std::min(y + r, job.height - 1);
  // Large enough for the windows of the network path without touching the heap.
  uint8_t small[64];
  std::vector<uint8_t> large;
  const int n = (right - left + 1) * (bottom - top + 1);
  uint8_t* values = small;
  if (n > static_cast<int>(sizeof small)) {
    large.resize(n);
    values = large.data();
  }
  int k = 0;
  for (int wy = top; wy <= bottom; ++wy)
    for (int wx = left; wx <= right; ++wx) values[k++] = job.in[wy][wx * job.bytesPerPixel + c];
  std::sort(values, values + n);
  return static_cast<uint8_t>(MiddleOfSorted(values, n));
}

Bitmap MedianFilter(const Bitmap& bitmap, int size, RunContext& ctx) {
  const int width = bitmap.width(), height = bitmap.height();
  Bitmap result = Bitmap::Filled(width, height, kWhite);
  if (bitmap.empty()) return result;

  MedianJob job;
  job.width = width;
  job.height = height;
  job.radius = std::max(size / 2, 0);
  job.bytesPerPixel = bitmap.bytesPerPixel();
  job.in.resize(height);
  job.out.resize(height);
  for (int y = 0; y < height; ++y) {
    job.in[y] = bitmap.row(y);
    job.out[y] = result.row(y);
  }

  // Before each column (each step of columns when several threads share them) the
  // message loop is served; a stop request leaves the rest white. Columns write their
  // own bytes of every row, so bands of columns run side by side.
  const bool network = NetworkMedianColumns::Handles(job.radius);
  const bool oneBand = RowBandCount(width) <= 1;
  std::optional<NetworkMedianColumns> sharedColumns;
  if (network && oneBand) sharedColumns.emplace(job);
  ParallelSteps(
      width, kColumnsPerThread,
      [&](int x0, int x1) {
        if (!network) {
          for (int x = x0; x < x1; ++x) HistogramMedianColumn(job, x);
          return;
        }
        std::optional<NetworkMedianColumns> ownColumns;
        NetworkMedianColumns& columns = sharedColumns ? *sharedColumns : ownColumns.emplace(job);
        for (int x = x0; x < x1; ++x) columns.column(x);
      },
      [&](int, int) {
        ctx.pump();
        return !ctx.StopRequested;
      });
  return result;
}

}  // namespace velloria
