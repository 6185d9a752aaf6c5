#include "engine/hand_over.h"

#include <array>

#include "assets/repository.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/tiles.h"

namespace velloria {

Bitmap TextureTile(int32_t number) {
  if (number < 0) number = 0;
  Bitmap tile(kTextureTileSide, kTextureTileSide);
  CopyBrushTile(RepositoryBitmap(RepositoryPicture::TextureSheet), tile, kTextureTileSide,
                kTextureTileSide, number % kTextureSheetColumns, number / kTextureSheetColumns);
  return tile;
}

void OverlayTexture(Bitmap& drawing, const Bitmap& tile, int32_t strength) {
  const int periodX = tile.width() - 1;
  const int periodY = tile.height() - 1;
  if (periodX < 1 || periodY < 1) return;
  const int32_t s = (strength * 512) / 100;
  const int32_t k = (s * 10) / 128;
  // The change for each tile level t: s - (t*k) div 10.
  std::array<int32_t, 256> delta{};
  for (int t = 0; t < 256; ++t) delta[t] = s - (t * k) / 10;

  const int bpp = drawing.bytesPerPixel();
  const int tileBpp = tile.bytesPerPixel();
  for (int y = 1; y < drawing.height(); ++y) {
    uint8_t* out = drawing.row(y);
    const uint8_t* tileRow = tile.row(y % periodY);
    int tx = 1 % periodX;
    for (int x = 1; x < drawing.width(); ++x) {
      uint8_t* v = out + static_cast<size_t>(x) * bpp;
      const uint8_t* t = tileRow + static_cast<size_t>(tx) * tileBpp;
      for (int c = 0; c < 3; ++c) v[c] = static_cast<uint8_t>(Clamp255(v[c] + delta[t[c]]));
      if (++tx == periodX) tx = 0;
    }
  }
}

void HandOver(const Bitmap& result, Bitmap& drawing, const FinishingOptions& options,
              Bitmap* previewBase) {
  if (&result != &drawing) drawing = result;
  if (previewBase != nullptr && previewBase != &drawing) *previewBase = result;
  if (options.SoftenEdges) SoftenImage(drawing);
  if (options.Texture) {
    OverlayTexture(drawing, TextureTile(options.TextureNumber), options.TextureStrength);
  }
}

}  // namespace velloria
