// The hand-over step every style driver and the preview share: the result becomes the
// drawing, then the soften-edges and texture finishing options are applied to it.
#pragma once

#include <cstdint>

#include "engine/parameter_model.h"
#include "imaging/bitmap.h"

namespace velloria {

// Side of a texture tile of the texture sheet (5 tiles a row).
inline constexpr int kTextureTileSide = 256;
inline constexpr int kTextureSheetColumns = 5;

// Tile `number` of the texture sheet as a 24-bit 256 x 256 picture: column number mod 5,
// row number div 5. A number below 0 (not chosen yet) gives tile 0.
Bitmap TextureTile(int32_t number);

// The texture overlay with strength c (0..100): s = (c*512) div 100, k = (s*10) div 128;
// each channel of every pixel with x >= 1 and y >= 1 becomes clamp(v + s - (t*k) div 10)
// with t the same channel of the tile at (x mod (tile width - 1), y mod (tile height - 1)).
// Row 0 and column 0 stay as they are. A tile narrower or shorter than 2 pixels has no
// period and leaves the drawing unchanged.
void OverlayTexture(Bitmap& drawing, const Bitmap& tile, int32_t strength);

// drawing := result (result may be the drawing itself); previewBase, when given, := result;
// then SoftenImage when options.SoftenEdges, then the texture tile of options.TextureNumber
// at options.TextureStrength when options.Texture.
void HandOver(const Bitmap& result, Bitmap& drawing, const FinishingOptions& options,
              Bitmap* previewBase = nullptr);

}  // namespace velloria
