// The network way of the median filter for 3x3 and 5x5 windows.
//
// The input columns under the window are held channel by channel, top to bottom, so the
// values of vertically adjacent windows lie side by side in memory: the window's value k
// of sixteen (or thirty-two) rows is one vector load, and a selection network of min/max
// steps gives that many medians at once. Windows clipped by the border go one by one
// through WindowMedian. On x86-64 processors with AVX2 the networks run thirty-two rows
// at a time.

#include "imaging/median_network.h"

#include <algorithm>
#include <cstring>

#include "imaging/median_columns.h"

namespace velloria {
namespace {

// How many rows ahead the column copy asks for memory: every row is a new cache line.
constexpr int kPrefetchRows = 16;

static_assert(NetworkMedianColumns::kHeldColumns >=
              NetworkMedianColumns::kLoadColumns + 2 * 2 + 1 - 1);

// The medians of rows top .. top + L - 1 of one output column (L the lanes of a vector),
// written to out[row] + 3 * x. planes[c][dx] is channel c of the input column x - h + dx.
template <int kRadius, typename Lanes>
[[gnu::always_inline]] inline void MedianRun(const uint8_t* const (&planes)[3][2 * kRadius + 1],
                                             const std::vector<uint8_t*>& out, int x, int top) {
  constexpr int kSide = 2 * kRadius + 1, kValues = kSide * kSide, kRows = sizeof(Lanes);
  uint8_t medians[3][kRows];
  for (int c = 0; c < 3; ++c) {
    Lanes wires[kValues];
    for (int dx = 0; dx < kSide; ++dx)
      for (int dy = 0; dy < kSide; ++dy)
        std::memcpy(&wires[dx * kSide + dy], planes[c][dx] + top - kRadius + dy, kRows);
    median_network::Median<kValues>(wires);
    std::memcpy(medians[c], &wires[kValues / 2], kRows);
  }
  for (int i = 0; i < kRows; ++i) {
    uint8_t* o = out[top + i] + 3 * x;
    o[0] = medians[0][i];
    o[1] = medians[1][i];
    o[2] = medians[2][i];
  }
}

// Rows first .. end - 1 of an output column in runs of L rows, the last run overlapping
// the one before (end - first must be at least L).
template <int kRadius, typename Lanes>
[[gnu::always_inline]] inline void MedianRuns(const uint8_t* const (&planes)[3][2 * kRadius + 1],
                                              const std::vector<uint8_t*>& out, int x, int first,
                                              int end) {
  constexpr int kRows = sizeof(Lanes);
  int top = first;
  for (; top + kRows <= end; top += kRows) MedianRun<kRadius, Lanes>(planes, out, x, top);
  if (top < end) MedianRun<kRadius, Lanes>(planes, out, x, end - kRows);
}

template <int kRadius>
void MedianRuns16(const uint8_t* const (&planes)[3][2 * kRadius + 1],
                  const std::vector<uint8_t*>& out, int x, int first, int end) {
  MedianRuns<kRadius, median_network::Lanes16>(planes, out, x, first, end);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
constexpr bool kMayHaveAvx2 = true;
template <int kRadius>
[[gnu::target("avx2")]] void MedianRuns32(const uint8_t* const (&planes)[3][2 * kRadius + 1],
                                          const std::vector<uint8_t*>& out, int x, int first,
                                          int end) {
  MedianRuns<kRadius, median_network::Lanes32>(planes, out, x, first, end);
}
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
#else
constexpr bool kMayHaveAvx2 = false;
template <int kRadius>
void MedianRuns32(const uint8_t* const (&)[3][2 * kRadius + 1], const std::vector<uint8_t*>&, int,
                  int, int) {}
bool HasAvx2() { return false; }
#endif

}  // namespace

NetworkMedianColumns::NetworkMedianColumns(const MedianJob& job, bool allowWideLanes)
    : job_(job),
      wide_(allowWideLanes && kMayHaveAvx2 && HasAvx2()),
      planes_(static_cast<size_t>(kHeldColumns) * 3 * job.height) {}

void NetworkMedianColumns::load(int first, int count) {
  const int bpp = job_.bytesPerPixel;
  uint8_t* planes[kLoadColumns][3];
  for (int j = 0; j < count; ++j)
    for (int c = 0; c < 3; ++c) planes[j][c] = plane(first + j, c);
  const size_t at = static_cast<size_t>(first) * bpp;
  for (int y = 0; y < job_.height; ++y) {
    if (y + kPrefetchRows < job_.height) __builtin_prefetch(job_.in[y + kPrefetchRows] + at);
    const uint8_t* p = job_.in[y] + at;
    for (int j = 0; j < count; ++j, p += bpp)
      for (int c = 0; c < 3; ++c) planes[j][c][y] = p[c];
  }
}

template <int kRadius>
void NetworkMedianColumns::interiorColumn(int x) {
  constexpr int kSide = 2 * kRadius + 1;
  const uint8_t* planes[3][kSide];
  for (int c = 0; c < 3; ++c)
    for (int dx = 0; dx < kSide; ++dx) planes[c][dx] = plane(x - kRadius + dx, c);

  const int first = kRadius, end = job_.height - kRadius;
  int done = first;  // rows first .. done - 1 come from the networks
  if (wide_ && end - first >= 32) {
    MedianRuns32<kRadius>(planes, job_.out, x, first, end);
    done = end;
  } else if (end - first >= 16) {
    MedianRuns16<kRadius>(planes, job_.out, x, first, end);
    done = end;
  }
  for (int row = 0; row < job_.height; ++row) {
    if (row >= first && row < done) continue;
    uint8_t* o = job_.out[row] + 3 * x;
    for (int c = 0; c < 3; ++c) o[c] = WindowMedian(job_, x, row, c);
  }
}

void NetworkMedianColumns::column(int x) {
  const int radius = job_.radius;
  if (x < radius || x >= job_.width - radius) {
    for (int y = 0; y < job_.height; ++y) {
      uint8_t* o = job_.out[y] + 3 * x;
      for (int c = 0; c < 3; ++c) o[c] = WindowMedian(job_, x, y, c);
    }
    return;
  }
  if (loaded_ < x - radius) loaded_ = x - radius;
  if (loaded_ <= x + radius) {
    const int count = std::min(kLoadColumns, job_.width - loaded_);
    load(loaded_, count);
    loaded_ += count;
  }
  if (radius == 1)
    interiorColumn<1>(x);
  else
    interiorColumn<2>(x);
}

}  // namespace velloria
