// The soft shadow along the top and left edges of a picture or of a panel, as if it lay a
// little below its surroundings with the light coming from the top left.
#pragma once

#include "imaging/bitmap.h"

namespace velloria {

// Inside the block of width x height at (left, top), clipped to the picture, a pixel with
// dx = x - left and dy = y - top loses (10 - dy) * 8 from each channel when dy <= 10 and
// dy < dx, and (10 - dx) * 8 when dx <= 10 and dy >= dx (never below 0). 24-bit pictures.
void DarkenTopLeftEdges(Bitmap& picture, int left, int top, int width, int height);

// The edge shadow of the picture frames: DarkenTopLeftEdges over the whole picture, then
// the top-left 10 x 10 pixels are softened with BlurImage.
void EdgeShadow(Bitmap& picture);

}  // namespace velloria
