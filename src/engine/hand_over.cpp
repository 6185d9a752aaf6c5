/*
 * Applies the user's soften and texture options to a finished result, or bundles them for
 * algorithms that apply them themselves.
 */
#include "engine/hand_over.h"

#include "assets/repository.h"
#include "imaging/filters.h"
#include "imaging/texture_overlay.h"

namespace velloria {

void HandOver(const Bitmap& result, Bitmap& drawing, const FinishingOptions& options,
              Bitmap* previewBase) {
  // The copy is skipped when the result already is the drawing. The preview base is copied before
  // soften and texture, so it holds the plain result.
  if (&result != &drawing) drawing = result;
  if (previewBase != nullptr && previewBase != &drawing) *previewBase = result;
  if (options.SoftenEdges) SoftenImage(drawing);
  if (options.Texture) {
    OverlayTexture(drawing, TextureTile(options.TextureNumber), options.TextureStrength);
  }
}

// The tile is loaded into the caller's bitmap and only a pointer to it is kept, so textureTile
// must outlive the returned value.
SelfFinishing SelfFinishingOf(const FinishingOptions& options, Bitmap& textureTile) {
  SelfFinishing finishing;
  finishing.SoftenEdges = options.SoftenEdges;
  if (options.Texture) {
    textureTile = TextureTile(options.TextureNumber);
    finishing.Texture = &textureTile;
    finishing.TextureStrength = options.TextureStrength;
  }
  return finishing;
}

}  // namespace velloria
