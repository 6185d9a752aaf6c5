// Straightforward versions of the neighbourhood filters (direct window sums over the
// picture, one pixel at a time) that the fast filters are compared with byte for byte,
// plus the pictures and the run context the filter tests share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/numeric.h"
#include "imaging/random.h"

namespace velloria {
// Shows a picture in test failures: its size and, when small, its colours row by row.
inline void PrintTo(const Bitmap& b, std::ostream* os) {
  *os << b.width() << "x" << b.height()
      << (b.format() == PixelFormat::Bgr24 ? " 24-bit" : " 32-bit");
  if (b.width() * b.height() > 64) return;
  for (int y = 0; y < b.height(); ++y) {
    *os << "\n ";
    for (int x = 0; x < b.width(); ++x)
      *os << " (" << RedOf(b.colourAt(x, y)) << "," << GreenOf(b.colourAt(x, y)) << ","
          << BlueOf(b.colourAt(x, y)) << ")";
  }
}
}  // namespace velloria

namespace velloria::testing {

// Sizes that exercise row padding, one-pixel strips and pictures smaller than a window.
struct PictureSize {
  int width, height;
};
inline const PictureSize kAwkwardSizes[] = {{1, 1}, {2, 7},  {7, 2},  {3, 3},   {4, 1},
                                            {5, 5}, {13, 9}, {9, 13}, {37, 23}, {64, 31}};

// Random bytes, or with `levels` > 0 values from a few levels so that windows hold
// repeated values (medians, histograms).
inline Bitmap RandomPicture(int width, int height, uint32_t seed, int levels = 0) {
  Bitmap b(width, height);
  RandomGenerator rng(seed);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < 3 * width; ++i)
      b.row(y)[i] =
          static_cast<uint8_t>(levels > 0 ? rng.Random(levels) * (255 / levels) : rng.Random(256));
  return b;
}

// A picture whose red channel holds the given levels (row by row) and whose green and
// blue channels are flat.
inline Bitmap RedLevels(int width, int height, std::initializer_list<int> red, int green,
                        int blue) {
  Bitmap b(width, height);
  auto it = red.begin();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(*it++, green, blue));
  return b;
}

inline int Channel(const Bitmap& b, int x, int y, int c) { return b.pixel(x, y)[c]; }

// Sum of channel c over the window [x0, x1] x [y0, y1].
inline int WindowSum(const Bitmap& b, int x0, int y0, int x1, int y1, int c) {
  int sum = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) sum += Channel(b, x, y, c);
  return sum;
}

inline Bitmap BlurReference(const Bitmap& in) {
  Bitmap out = in;
  for (int y = 1; y < in.height() - 1; ++y)
    for (int x = 1; x < in.width() - 1; ++x)
      for (int c = 0; c < 3; ++c)
        out.pixel(x, y)[c] = static_cast<uint8_t>(WindowSum(in, x - 1, y - 1, x + 1, y + 1, c) / 9);
  return out;
}

inline Bitmap SoftenReference(const Bitmap& in) {
  Bitmap out = in;
  const int w = in.width(), h = in.height();
  if (w < 3 || h < 3) return out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        const bool edgeRow = y == 0 || y == h - 1, edgeColumn = x == 0 || x == w - 1;
        int v = Channel(in, x, y, c);
        if (!edgeRow && !edgeColumn)
          v = (WindowSum(in, x - 1, y - 1, x + 1, y + 1, c) / 9 + v) / 2;
        else if (edgeRow && !edgeColumn)
          v = WindowSum(in, x - 1, y, x + 1, y, c) / 3;
        else if (edgeColumn && !edgeRow)
          v = WindowSum(in, x, y - 1, x, y + 1, c) / 3;
        out.pixel(x, y)[c] = static_cast<uint8_t>(v);
      }
  return out;
}

inline Bitmap SharpenReference(const Bitmap& in) {
  Bitmap out = in;
  for (int y = 1; y < in.height() - 1; ++y)
    for (int x = 1; x < in.width() - 1; ++x)
      for (int c = 0; c < 3; ++c) {
        const int v = Channel(in, x, y, c);
        const int n = (WindowSum(in, x - 1, y - 1, x + 1, y + 1, c) - v) / 8;
        int s = 5 * v - n;
        if (s < 0) s = 0;
        out.pixel(x, y)[c] = static_cast<uint8_t>(s / 4 > 255 ? 255 : s / 4);
      }
  return out;
}

// The padded picture built literally: white, the input drawn at (0,0), (9,0), (0,9), (9,9).
inline Bitmap EnhanceDetailsReference(const Bitmap& in, int a, const int64_t means[3]) {
  const int w = in.width(), h = in.height();
  Bitmap out = in;
  if (w < 2 || h < 2) return out;
  Bitmap padded = Bitmap::Filled(w + 18, h + 18, kWhite);
  const int offsets[4][2] = {{0, 0}, {9, 0}, {0, 9}, {9, 9}};
  for (const auto& o : offsets)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) padded.setColour(x + o[0], y + o[1], in.colourAt(x, y));
  for (int y = 0; y <= h - 2; ++y)
    for (int x = 0; x <= w - 2; ++x)
      for (int c = 0; c < 3; ++c) {
        const int64_t s = WindowSum(padded, x + 5, y + 5, x + 13, y + 13, c);
        const int64_t v = Channel(padded, x + 9, y + 9, c);
        const int64_t ref = (means[c] + ((s - v) / 80) * 2) / 3;
        out.pixel(x, y)[c] = static_cast<uint8_t>(Clamp255(v + a * (v - ref) / 100));
      }
  return out;
}

// Reads every window from `source` at the moment it is needed and writes to `target`;
// pass the same picture twice for the in-place run.
inline void LocalContrastReference(const Bitmap& source, Bitmap& target, int s) {
  for (int y = 2; y <= source.height() - 3; ++y)
    for (int x = 2; x <= source.width() - 3; ++x) {
      int v[3], m[3];
      for (int c = 0; c < 3; ++c) {
        v[c] = Channel(source, x, y, c);
        m[c] = (WindowSum(source, x - 2, y - 2, x + 2, y + 2, c) - v[c]) / 24;
      }
      const int contrast = std::abs(v[0] + v[1] + v[2] - m[0] - m[1] - m[2]) / 3;
      for (int c = 0; c < 3; ++c)
        target.pixel(x, y)[c] =
            static_cast<uint8_t>(Clamp255(v[c] + (v[c] - m[c]) * contrast / (256 - s)));
    }
}

// Tiles with the contrast formula written out; the second pass does at most
// secondPassTiles tiles (as when a stop request ends it).
inline Bitmap BlockContrastReference(const Bitmap& in, int a, int secondPassTiles = 1 << 30) {
  Bitmap b = in;
  auto pass = [&](int offset, int tiles) {
    if (b.width() - offset < 10 || b.height() - offset < 10) return;
    for (int i = 0; i <= (b.height() - 10 - offset) / 10; ++i) {
      int pivot = 127;
      for (int j = 0; j <= (b.width() - 10 - offset) / 10; ++j) {
        if (tiles-- == 0) return;
        const int x0 = 10 * j + offset, y0 = 10 * i + offset;
        int sum = 0;
        for (int c = 0; c < 3; ++c) sum += WindowSum(b, x0, y0, x0 + 9, y0 + 9, c);
        pivot = pivot + (sum / 300 - pivot) / 2;
        for (int y = y0; y < y0 + 10; ++y)
          for (int x = x0; x < x0 + 10; ++x)
            for (int c = 0; c < 3; ++c) {
              const int v = Channel(b, x, y, c);
              b.pixel(x, y)[c] = static_cast<uint8_t>(Clamp255(v + (v - pivot) * (a / 2) / 100));
            }
      }
    }
  };
  pass(0, 1 << 30);
  pass(5, secondPassTiles);
  return b;
}

// Gathers the clipped window, sorts it and takes the middle rank, or the truncated mean of
// ranks n div 2 and n div 2 + 1 (the upper value alone when n is 2).
inline Bitmap MedianReference(const Bitmap& in, int size) {
  const int r = std::max(size / 2, 0);
  Bitmap out(in.width(), in.height());
  std::vector<int> values;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x)
      for (int c = 0; c < 3; ++c) {
        values.clear();
        for (int wy = std::max(y - r, 0); wy <= std::min(y + r, in.height() - 1); ++wy)
          for (int wx = std::max(x - r, 0); wx <= std::min(x + r, in.width() - 1); ++wx)
            values.push_back(Channel(in, wx, wy, c));
        std::sort(values.begin(), values.end());
        const int n = static_cast<int>(values.size());
        const int v =
            n % 2 ? values[n / 2] : (values[n / 2] + values[std::min(n / 2 + 1, n - 1)]) / 2;
        out.pixel(x, y)[c] = static_cast<uint8_t>(v);
      }
  return out;
}

}  // namespace velloria::testing
