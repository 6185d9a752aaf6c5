#include "styles/neighbour_contrast.h"

#include <algorithm>
#include <cstdlib>

namespace velloria {

std::vector<uint8_t> NeighbourContrastMap(const Bitmap& picture) {
  const int w = picture.width(), h = picture.height(), bpp = picture.bytesPerPixel();
  std::vector<uint8_t> map(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0), 0);
  for (int y = 1; y <= h - 2; ++y) {
    const uint8_t* up = picture.row(y - 1);
    const uint8_t* row = picture.row(y);
    const uint8_t* down = picture.row(y + 1);
    uint8_t* out = map.data() + static_cast<size_t>(y) * w;
    for (int x = 1; x <= w - 2; ++x) {
      int total = 0;
      for (int c = 0; c < 3; ++c) {
        const int l = (x - 1) * bpp + c, m = x * bpp + c, r = (x + 1) * bpp + c;
        const int sum = up[l] + up[m] + up[r] + row[l] + row[r] + down[l] + down[m] + down[r];
        total += std::abs(row[m] - (sum >> 3));
      }
      out[x] = static_cast<uint8_t>(total / 3);
    }
  }
  return map;
}

bool FindShapeStart(RandomGenerator& rng, const Bitmap& source, const Bitmap& drawing,
                    const std::vector<uint8_t>& edges, int threshold, int& x, int& y) {
  constexpr int kPointDraws = 76;
  constexpr int kUsefulDraws = 74;
  const int w = source.width(), h = source.height();
  for (int draws = 1; draws <= kPointDraws; ++draws) {
    x = rng.Random(w);
    y = rng.Random(h);
    const int error = ColourDistance3(source.pixel(x, y), drawing.pixel(x, y)) +
                      edges[static_cast<size_t>(y) * w + x];
    if (error > threshold) return draws <= kUsefulDraws;
  }
  return false;
}

}  // namespace velloria
