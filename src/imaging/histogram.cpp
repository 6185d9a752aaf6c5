// Channel histograms and histogram equalisation with flattened counts.

#include <cmath>
#include <mutex>

#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/parallel_rows.h"

namespace velloria {

ChannelHistograms ComputeHistograms(Bitmap& bitmap) {
  bitmap.setFormat(PixelFormat::Bgr24);
  // Each band counts its own rows; the counts of the bands add up to the same integers.
  ChannelHistograms total;
  std::mutex totalMutex;
  ParallelRows(bitmap.height(), [&](int y0, int y1) {
    ChannelHistograms h;
    for (int y = y0; y < y1; ++y) {
      const uint8_t* p = bitmap.row(y);
      for (int x = 0; x < bitmap.width(); ++x, p += 3) {
        ++h.blue[p[0]];
        ++h.green[p[1]];
        ++h.red[p[2]];
      }
    }
    const std::lock_guard<std::mutex> lock(totalMutex);
    for (int v = 0; v < 256; ++v) {
      total.blue[v] += h.blue[v];
      total.green[v] += h.green[v];
      total.red[v] += h.red[v];
    }
  });
  return total;
}

LevelWeights CumulativeSum(const LevelWeights& values) {
  LevelWeights out;
  float sum = values[0];
  out[0] = sum;
  for (size_t i = 1; i < values.size(); ++i) {
    sum += values[i];  // float + float: rounded to single precision at each step
    out[i] = sum;
  }
  return out;
}

namespace {

// The level map of one channel: v -> Trunc(255 / total * cdf[v]), where the weights are
// count^exponent. Returns false when the weights give no usable total (an empty
// picture, or an exponent so extreme that the powers vanish or overflow).
bool EqualizingMap(const Histogram& counts, float exponent, std::array<uint8_t, 256>& map) {
  LevelWeights weights;
  float total = 0.0f;
  for (int k = 0; k < 256; ++k) {
    weights[k] = counts[k] == 0 ? 0.0f : std::pow(static_cast<float>(counts[k]), exponent);
    total += weights[k];
  }
  if (!(total > 0.0f) || !std::isfinite(total)) return false;
  const LevelWeights cdf = CumulativeSum(weights);
  const double scale = 255.0 / static_cast<double>(total);
  for (int v = 0; v < 256; ++v) {
    // The brightest occupied level (and every level above it) has cdf == total and maps
    // to 255; in double precision 255 / total * total can land just below 255.
    const int64_t level = cdf[v] == total ? 255 : Trunc(scale * static_cast<double>(cdf[v]));
    map[v] = static_cast<uint8_t>(Clamp255(level));
  }
  return true;
}

}  // namespace

void EqualizeHistogram(Bitmap& bitmap, float exponent) {
  if (bitmap.empty()) return;
  const ChannelHistograms counts = ComputeHistograms(bitmap);
  // Byte order in a pixel: blue, green, red. A channel without a usable map keeps its values.
  std::array<uint8_t, 256> maps[3];
  const Histogram* channelCounts[3] = {&counts.blue, &counts.green, &counts.red};
  for (int c = 0; c < 3; ++c)
    if (!EqualizingMap(*channelCounts[c], exponent, maps[c]))
      for (int v = 0; v < 256; ++v) maps[c][v] = static_cast<uint8_t>(v);
  ParallelRows(bitmap.height(), [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uint8_t* p = bitmap.row(y);
      for (int x = 0; x < bitmap.width(); ++x, p += 3) {
        p[0] = maps[0][p[0]];
        p[1] = maps[1][p[1]];
        p[2] = maps[2][p[2]];
      }
    }
  });
}

}  // namespace velloria
