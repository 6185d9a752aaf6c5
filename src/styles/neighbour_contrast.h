// What the two emergence styles share: the edge map (how far each pixel stands out from
// its eight neighbours) and the search for the point where the next shape starts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/random.h"

namespace velloria {

// One byte per pixel (row-major, width x height): for every pixel not on the outer border,
// (dR + dG + dB) div 3 with d = |value - (sum of the eight neighbours' values) shr 3| per
// channel; 0 on the border (and everywhere in pictures narrower or shorter than 3 pixels).
std::vector<uint8_t> NeighbourContrastMap(const Bitmap& picture);

// |dB| + |dG| + |dR| of two pixels.
inline int ColourDistance3(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The starting point of the next shape: up to 76 random points (column drawn, then row),
// stopping at the first whose colour distance between `source` and `drawing` plus its
// edge-map value exceeds `threshold`. True with (x, y) when such a point came within the
// first 74 draws; a point found at draw 75 or 76 starts no shape.
bool FindShapeStart(RandomGenerator& rng, const Bitmap& source, const Bitmap& drawing,
                    const std::vector<uint8_t>& edges, int threshold, int& x, int& y);

}  // namespace velloria
