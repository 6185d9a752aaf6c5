// LocalContrast: 5x5 local contrast, into a second picture or in place.
//
// The window sums come from column sums over the window's five rows and a running sum
// along the row. In place, the picture changes under the window as pixels are written;
// every write adds its change to the column sum and the running sum, so each window still
// sums the values the picture holds when the window is read: the same integers as a
// direct sum over the picture at that moment.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "imaging/filters.h"
#include "imaging/numeric.h"

namespace velloria {
namespace {

constexpr int kReach = 2;  // the 5x5 window reaches two pixels from its centre
constexpr int kNeighbours = 24;
constexpr int kLargestStrength = 255;
// |(v - m) * c| is at most 255 * 255: any larger divisor gives 0 like this one.
constexpr int kLargestDivisor = 255 * 255 + 1;

}  // namespace

void LocalContrast(const Bitmap& input, Bitmap& output, int strength) {
  const int width = input.width(), height = input.height();
  if (!input.sameSize(output) || input.format() != PixelFormat::Bgr24 ||
      output.format() != PixelFormat::Bgr24)
    return;
  if (width < 2 * kReach + 1 || height < 2 * kReach + 1) return;
  const bool inPlace = &input == &output;
  const int divisor = static_cast<int>(std::min<int64_t>(
      256 - static_cast<int64_t>(std::min(strength, kLargestStrength)), kLargestDivisor));

  const int n = 3 * width;
  std::vector<int> columnSums(n, 0);
  for (int y = 0; y < 2 * kReach + 1; ++y) {
    const uint8_t* r = input.row(y);
    for (int i = 0; i < n; ++i) columnSums[i] += r[i];
  }

  for (int y = kReach; y < height - kReach; ++y) {
    if (y > kReach) {
      // In place the leaving row already holds its written values, which the column sums
      // took in as they were written.
      const uint8_t* leaving = input.row(y - kReach - 1);
      const uint8_t* entering = input.row(y + kReach);
      for (int i = 0; i < n; ++i) columnSums[i] += entering[i] - leaving[i];
    }
    const uint8_t* centre = input.row(y);
    uint8_t* out = output.row(y);
    int window[3] = {0, 0, 0};
    for (int i = 0; i < 3 * (2 * kReach + 1); ++i) window[i % 3] += columnSums[i];

    for (int x = kReach; x < width - kReach; ++x) {
      const int at = 3 * x;
      if (x > kReach) {
        for (int c = 0; c < 3; ++c)
          window[c] += columnSums[at + 3 * kReach + c] - columnSums[at - 3 * (kReach + 1) + c];
      }
      const int v[3] = {centre[at], centre[at + 1], centre[at + 2]};
      int mean[3];
      for (int c = 0; c < 3; ++c) mean[c] = (window[c] - v[c]) / kNeighbours;
      const int contrast = std::abs(v[0] + v[1] + v[2] - mean[0] - mean[1] - mean[2]) / 3;
      for (int c = 0; c < 3; ++c) {
        const int value = Clamp255(v[c] + (v[c] - mean[c]) * contrast / divisor);
        out[at + c] = static_cast<uint8_t>(value);
        if (inPlace) {
          columnSums[at + c] += value - v[c];
          window[c] += value - v[c];
        }
      }
    }
  }
}

}  // namespace velloria
