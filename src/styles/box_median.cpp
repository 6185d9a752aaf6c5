#include "styles/box_median.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/parallel_rows.h"

namespace velloria {
namespace {

// Rows each thread takes between two progress reports when the rows are split over threads.
constexpr int kRowsPerThread = 16;

// One channel of the padded input, (W + 2b) x (H + 2b) bytes.
struct PaddedPlane {
  int width = 0;
  std::vector<uint8_t> values;
  const uint8_t* row(int y) const { return values.data() + static_cast<size_t>(y) * width; }
};

// Where padded coordinate p (0 .. n + 2b - 1) reads the input: the input is drawn at 0
// and then at b, so a later draw wins; -1 means white paper.
std::vector<int> PaddingMap(int n, int b) {
  std::vector<int> map(static_cast<size_t>(n) + 2 * b);
  for (int p = 0; p < static_cast<int>(map.size()); ++p) {
    if (p >= b && p < b + n)
      map[p] = p - b;
    else if (p < n)
      map[p] = p;
    else
      map[p] = -1;
  }
  return map;
}

std::array<PaddedPlane, 3> PadInput(const Bitmap& input, int b) {
  const std::vector<int> cols = PaddingMap(input.width(), b);
  const std::vector<int> rows = PaddingMap(input.height(), b);
  const int pw = static_cast<int>(cols.size());
  const int bpp = input.bytesPerPixel();
  std::array<PaddedPlane, 3> planes;
  for (auto& plane : planes) {
    plane.width = pw;
    plane.values.assign(static_cast<size_t>(pw) * rows.size(), 255);
  }
  for (size_t py = 0; py < rows.size(); ++py) {
    if (rows[py] < 0) continue;
    const uint8_t* in = input.row(rows[py]);
    for (int c = 0; c < 3; ++c) {
      uint8_t* out = planes[c].values.data() + py * pw;
      for (int px = 0; px < pw; ++px) {
        if (cols[px] >= 0) out[px] = in[cols[px] * bpp + c];
      }
    }
  }
  return planes;
}

// The low median of one channel along one row of windows: a histogram of the window
// slides right, and the answer level m is kept with the count of values below it.
class SlidingLowMedian {
 public:
  SlidingLowMedian(int b) : b_(b), rank_((b * b - 1) / 2) {}

  // Windows over padded rows top .. top + b - 1, left columns first .. first + count - 1;
  // result k goes to out[k * step].
  void Row(const PaddedPlane& plane, int top, int first, int count, uint8_t* out, int step) {
    hist_.fill(0);
    for (int r = 0; r < b_; ++r) {
      const uint8_t* p = plane.row(top + r) + first;
      for (int c = 0; c < b_; ++c) ++hist_[p[c]];
    }
    level_ = 0;
    below_ = 0;
    std::array<const uint8_t*, 11> rows{};
    for (int r = 0; r < b_; ++r) rows[r] = plane.row(top + r);
    for (int k = 0; k < count; ++k) {
      if (k > 0) {
        const int gone = first + k - 1;
        const int come = gone + b_;
        for (int r = 0; r < b_; ++r) {
          const int v = rows[r][gone];
          --hist_[v];
          below_ -= v < level_;
          const int u = rows[r][come];
          ++hist_[u];
          below_ += u < level_;
        }
      }
      while (below_ + hist_[level_] < rank_) below_ += hist_[level_++];
      while (below_ >= rank_) below_ -= hist_[--level_];
      out[static_cast<size_t>(k) * step] = static_cast<uint8_t>(level_);
    }
  }

 private:
  int b_;
  int rank_;
  std::array<int, 256> hist_{};
  int level_ = 0;
  int below_ = 0;
};

}  // namespace

void BoxMedian(const Bitmap& input, Bitmap& output, int size, int phase, int phaseCount,
               RunContext& ctx) {
  if (input.empty()) return;
  const int b = std::clamp(size, 2, 11);
  const int w = input.width();
  const int h = input.height();
  const std::array<PaddedPlane, 3> planes = PadInput(input, b);
  // Output pixel (x, y) is written from the window at padded row y + b - b div 2 and
  // column x + b - b div 2; the other windows land outside the copied block.
  const int offset = b - b / 2;
  std::vector<uint8_t> result(static_cast<size_t>(w) * h * 3);
  const bool finished = ParallelSteps(
      h + b, kRowsPerThread,
      [&](int i0, int i1) {
        SlidingLowMedian median(b);
        for (int i = i0; i < i1; ++i) {
          const int y = i - offset;
          if (y < 0 || y >= h) continue;
          uint8_t* out = result.data() + static_cast<size_t>(y) * w * 3;
          for (int c = 0; c < 3; ++c) median.Row(planes[c], i, offset, w, out + c, 3);
        }
      },
      [&](int i0, int) {
        ctx.Progress(i0, h - b - 1, phase, phaseCount);
        if (!ctx.isPreview()) ctx.pump();
        return !ctx.StopRequested;
      });
  if (!finished) return;
  if (!output.sameSize(input)) output = input;
  const int bpp = output.bytesPerPixel();
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = result.data() + static_cast<size_t>(y) * w * 3;
    uint8_t* out = output.row(y);
    for (int x = 0; x < w; ++x, in += 3, out += bpp) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }
}

}  // namespace velloria
