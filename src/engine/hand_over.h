// The hand-over step every style driver and the preview share: the result becomes the
// drawing, then the soften-edges and texture finishing options are applied to it.
#pragma once

#include "assets/repository.h"
#include "engine/parameter_model.h"
#include "imaging/bitmap.h"
#include "imaging/texture_overlay.h"
#include "styles/style_contract.h"

namespace velloria {

// drawing := result (result may be the drawing itself); previewBase, when given, := result;
// then SoftenImage when options.SoftenEdges, then the texture tile of options.TextureNumber
// at options.TextureStrength when options.Texture.
void HandOver(const Bitmap& result, Bitmap& drawing, const FinishingOptions& options,
              Bitmap* previewBase = nullptr);

// The soften and texture options for a style (or a contour layer) that applies them
// itself: `textureTile` receives the chosen texture tile when the texture option is on.
SelfFinishing SelfFinishingOf(const FinishingOptions& options, Bitmap& textureTile);

}  // namespace velloria
