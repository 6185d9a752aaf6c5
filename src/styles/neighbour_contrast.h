// The edge map of the emergence styles: how far each pixel stands out from its eight
// neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria {

// One byte per pixel (row-major, width x height): for every pixel not on the outer border,
// (dR + dG + dB) div 3 with d = |value - (sum of the eight neighbours' values) shr 3| per
// channel; 0 on the border (and everywhere in pictures narrower or shorter than 3 pixels).
std::vector<uint8_t> NeighbourContrastMap(const Bitmap& picture);

}  // namespace velloria
