/*
 * Computes a per-pixel edge map and uses it to pick random shape starts where the drawing still
 * differs most from the source. FindShapeStart adds that map to the colour distance between source
 * and drawing, and ShapeStartExhaustion runs the same error over every pixel to detect when no
 * start can remain. SkipDraws then advances the generator past draws a run no longer needs to
 * make, by composing the linear-congruential step with itself instead of stepping once per draw.
 */
#include "styles/neighbour_contrast.h"

#include <algorithm>
#include <cstdlib>

namespace velloria {

std::vector<uint8_t> NeighbourContrastMap(const Bitmap& picture) {
  const int w = picture.width(), h = picture.height(), bpp = picture.bytesPerPixel();
  // Zero-filled, so border pixels and pictures under 3 pixels wide or tall keep 0; negative sizes
  // give an empty map.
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
        // Example: centre 200 with all eight neighbours 100 gives 800 shr 3 = 100, so d = 100;
        // three such channels make 300 div 3 = 100.
        total += std::abs(row[m] - (sum >> 3));
      }
      out[x] = static_cast<uint8_t>(total / 3);
    }
  }
  return map;
}

bool FindShapeStart(RandomGenerator& rng, const Bitmap& source, const Bitmap& drawing,
                    const std::vector<uint8_t>& edges, int threshold, int& x, int& y) {
  constexpr int kPointDraws = kShapeStartPoints;
  constexpr int kUsefulDraws = 74;
  const int w = source.width(), h = source.height();
  for (int draws = 1; draws <= kPointDraws; ++draws) {
    x = rng.Random(w);
    y = rng.Random(h);
    const int error = ColourDistance3(source.pixel(x, y), drawing.pixel(x, y)) +
                      edges[static_cast<size_t>(y) * w + x];
    // The draw counter, not the point, decides success: a qualifying point at draw 75 still
    // returns false.
    if (error > threshold) return draws <= kUsefulDraws;
  }
  return false;
}

void SkipDraws(RandomGenerator& rng, uint64_t draws) {
  // One draw is x -> a * x + c (mod 2^32); `step` holds that map applied 2^i times and
  // `total` the maps gathered so far (powers of one map, so their order does not matter).
  uint32_t stepMul = RandomGenerator::kMultiplier, stepAdd = 1u, totalMul = 1u, totalAdd = 0u;
  // Binary exponentiation: draws = 5 (binary 101) gathers the 1-fold and 4-fold maps.
  for (; draws != 0; draws >>= 1) {
    if ((draws & 1u) != 0) {
      totalMul *= stepMul;
      totalAdd = totalAdd * stepMul + stepAdd;
    }
    // Composing x -> a*x + c with itself gives a*a*x + (a + 1)*c, so the add term must use stepMul
    // before it is squared.
    stepAdd = stepAdd * stepMul + stepAdd;
    stepMul *= stepMul;
  }
  rng.setSeed(rng.seed() * totalMul + totalAdd);
}

ShapeStartExhaustion::ShapeStartExhaustion(const Bitmap& source, const Bitmap& drawing,
                                           const std::vector<uint8_t>& edges)
    : source_(source),
      drawing_(drawing),
      edges_(edges),
      // A failed search draws 76 points: after pixels / 16 of them in a row the searches
      // have drawn about 4.75 points per pixel, and the look costs one pass.
      missesBeforeLook_(static_cast<int64_t>(source.width()) * source.height() / 16 + 1) {}

bool ShapeStartExhaustion::Exhausted(bool found, int threshold) {
  if (found) {
    misses_ = 0;
    largestKnown_ = false;
    return false;
  }
  if (!largestKnown_) {
    // The +1 in missesBeforeLook_ keeps the limit at least 1 on pictures under 16 pixels.
    if (++misses_ < missesBeforeLook_) return false;
    misses_ = 0;
    // Computed once per run of misses; any found start clears it, since that start may change the
    // drawing.
    largest_ = LargestError();
    largestKnown_ = true;
  }
  // Compared against each call's threshold, which may have risen since the scan.
  return largest_ <= threshold;
}

int ShapeStartExhaustion::LargestError() const {
  const int w = source_.width(), h = source_.height();
  const int sb = source_.bytesPerPixel(), db = drawing_.bytesPerPixel();
  int largest = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = source_.row(y);
    const uint8_t* d = drawing_.row(y);
    const uint8_t* e = edges_.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x, s += sb, d += db)
      largest = std::max(largest, ColourDistance3(s, d) + e[x]);
  }
  return largest;
}

}  // namespace velloria
