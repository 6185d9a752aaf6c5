// The network way of the median filter for 3x3 and 5x5 windows.
//
// The input columns under the window are held channel by channel, top to bottom, so the
// values of sixteen vertically adjacent windows lie side by side in memory: the window's
// value k of sixteen rows is one 16-byte load, and a selection network of min/max steps
// gives sixteen medians at once. Windows clipped by the border go one by one through
// WindowMedian.

#include "imaging/median_network.h"

#include <algorithm>
#include <cstring>

#include "imaging/median_columns.h"

namespace velloria {
namespace {

constexpr int kLanes = 16;  // rows per network run
// How many rows ahead the column copy asks for memory: every row is a new cache line.
constexpr int kPrefetchRows = 16;

static_assert(NetworkMedianColumns::kHeldColumns >=
              NetworkMedianColumns::kLoadColumns + 2 * 2 + 1 - 1);

}  // namespace

NetworkMedianColumns::NetworkMedianColumns(const MedianJob& job)
    : job_(job), planes_(static_cast<size_t>(kHeldColumns) * 3 * job.height) {}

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
  constexpr int kSide = 2 * kRadius + 1, kValues = kSide * kSide;
  const int height = job_.height;
  auto medianOfLanes = [&](int top) {
    // Rows top .. top + 15; their windows reach kRadius rows further either way.
    uint8_t medians[3][kLanes];
    for (int c = 0; c < 3; ++c) {
      median_network::Lanes wires[kValues];
      for (int dx = 0; dx < kSide; ++dx) {
        const uint8_t* p = plane(x - kRadius + dx, c) + top - kRadius;
        for (int dy = 0; dy < kSide; ++dy) std::memcpy(&wires[dx * kSide + dy], p + dy, kLanes);
      }
      const median_network::Lanes m = median_network::Median<kValues>(wires);
      std::memcpy(medians[c], &m, kLanes);
    }
    for (int i = 0; i < kLanes; ++i) {
      uint8_t* o = job_.out[top + i] + 3 * x;
      o[0] = medians[0][i];
      o[1] = medians[1][i];
      o[2] = medians[2][i];
    }
  };

  const int firstInterior = kRadius, endInterior = height - kRadius;
  int y = firstInterior;
  if (endInterior - firstInterior >= kLanes) {
    for (; y + kLanes <= endInterior; y += kLanes) medianOfLanes(y);
    // The last rows as one more run that overlaps the previous one.
    if (y < endInterior) medianOfLanes(endInterior - kLanes);
    y = endInterior;
  }
  for (int row = 0; row < height; ++row) {
    if (row >= firstInterior && row < y) continue;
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
