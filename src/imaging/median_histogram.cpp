// The histogram way of the median filter: down a column the window moves by one row at a
// time, so each channel keeps a histogram of the window's values: one row of the window
// leaves, one enters, and the level at the wanted rank is found by walking from the
// previous result, which for photographs is a few steps.

#include <algorithm>

#include "imaging/median_columns.h"

namespace velloria {
namespace {

// How many rows ahead of the window the filter asks for memory: down a column every row
// is a new cache line.
constexpr int kPrefetchRows = 12;

// The values of one channel inside the window, with a cursor that remembers the level of
// the last rank asked for and how many values lie below that level.
class WindowLevels {
 public:
  void clear() {
    std::fill(std::begin(count_), std::end(count_), 0);
    level_ = 0;
    below_ = 0;
  }
  // Takes the values at first[0], first[step], ... (count of them) into the window
  // (sign +1) or out of it (sign -1). Whether a value lies below the cursor is a coin toss
  // near the median, so the count below is kept without branches.
  void change(const uint8_t* first, int count, int step, int sign) {
    int below = below_;
    const int level = level_;
    for (int k = 0; k < count; ++k) {
      const uint8_t v = first[k * step];
      count_[v] += sign;
      below += sign * static_cast<int>(v < level);
    }
    below_ = below;
  }
  // Takes the values at gone[...] out of the window and those at come[...] into it.
  void replace(const uint8_t* gone, const uint8_t* come, int count, int step) {
    int below = below_;
    const int level = level_;
    for (int k = 0; k < count; ++k) {
      const uint8_t out = gone[k * step], in = come[k * step];
      --count_[out];
      ++count_[in];
      below += static_cast<int>(in < level) - static_cast<int>(out < level);
    }
    below_ = below;
  }
  // The value at 0-based rank k of the sorted window (k below the number of values).
  int atRank(int k) {
    while (below_ > k) {
      --level_;
      below_ -= count_[level_];
    }
    while (below_ + count_[level_] <= k) {
      below_ += count_[level_];
      ++level_;
    }
    return level_;
  }
  // The value at rank k + 1, right after atRank(k).
  int atNextRank(int k) const {
    if (below_ + count_[level_] > k + 1) return level_;
    int level = level_ + 1;
    while (count_[level] == 0) ++level;
    return level;
  }

 private:
  int count_[256];
  int level_ = 0;
  int below_ = 0;  // number of values below level_
};

// Column x of the result; kBpp is the number of bytes per pixel of the input.
template <int kBpp>
void MedianColumn(const MedianJob& job, int x) {
  const std::vector<const uint8_t*>& in = job.in;
  const std::vector<uint8_t*>& out = job.out;
  const int width = job.width, height = job.height, radius = job.radius;
  WindowLevels levels[3];  // blue, green, red
  const int left = std::max(x - radius, 0), right = std::min(x + radius, width - 1);
  const int columns = right - left + 1;
  const int firstByte = left * kBpp;

  for (WindowLevels& l : levels) l.clear();
  for (int y = 0; y <= std::min(radius, height - 1); ++y)
    for (int c = 0; c < 3; ++c) levels[c].change(in[y] + firstByte + c, columns, kBpp, +1);

  for (int y = 0; y < height; ++y) {
    if (y + radius + kPrefetchRows < height) {
      __builtin_prefetch(in[y + radius + kPrefetchRows] + firstByte);
      __builtin_prefetch(out[y + kPrefetchRows] + 3 * x, 1);
    }
    if (y > 0) {
      const int leaving = y - radius - 1, entering = y + radius;
      for (int c = 0; c < 3; ++c) {
        const int at = firstByte + c;
        if (leaving >= 0 && entering < height)
          levels[c].replace(in[leaving] + at, in[entering] + at, columns, kBpp);
        else if (leaving >= 0)
          levels[c].change(in[leaving] + at, columns, kBpp, -1);
        else if (entering < height)
          levels[c].change(in[entering] + at, columns, kBpp, +1);
      }
    }
    const int rows = std::min(y + radius, height - 1) - std::max(y - radius, 0) + 1;
    const int n = rows * columns;
    uint8_t* p = out[y] + 3 * x;
    for (int c = 0; c < 3; ++c) {
      const int middle = levels[c].atRank(n / 2);
      if (n % 2 == 1) {
        p[c] = static_cast<uint8_t>(middle);
      } else {
        // Even count: the mean of ranks n div 2 and n div 2 + 1. With two values the
        // second rank does not exist and the upper value stands alone.
        const int upper = n / 2 + 1 < n ? levels[c].atNextRank(n / 2) : middle;
        p[c] = static_cast<uint8_t>((middle + upper) / 2);
      }
    }
  }
}

}  // namespace

void HistogramMedianColumn(const MedianJob& job, int x) {
  if (job.bytesPerPixel == 3)
    MedianColumn<3>(job, x);
  else
    MedianColumn<4>(job, x);
}

}  // namespace velloria
