// The paper-texture overlay of the finishing options.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"

namespace velloria {

// The texture overlay with strength c (0..100): s = (c*512) div 100, k = (s*10) div 128;
// each channel of every pixel with x >= 1 and y >= 1 becomes clamp(v + s - (t*k) div 10)
// with t the same channel of the tile at (x mod (tile width - 1), y mod (tile height - 1)).
// Row 0 and column 0 stay as they are; so does the alpha of a 32-bit drawing. A tile
// narrower or shorter than 2 pixels has no period and leaves the drawing unchanged.
void OverlayTexture(Bitmap& drawing, const Bitmap& tile, int32_t strength);

}  // namespace velloria
