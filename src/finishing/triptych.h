// The horizontal triptych: the drawing cut into three panels set side by side on the fill
// colour, each panel shaded along its top and left edges.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/colour.h"

namespace velloria {

// A new picture of (Dw + 2*spacing + margin - 1) x (Dh + margin), filled with `fill`,
// receives the three blocks of Dw div 3 x (Dh - 1) at x = k * (Dw div 3) of the drawing
// at left edges margin div 2 + k * (Dw div 3 + spacing), top margin div 2 (k = 0, 1, 2),
// each darkened along its top and left edges; it replaces the drawing. Parts outside the
// new picture are left out.
void MakeTriptych(Bitmap& drawing, int margin, int spacing, ColourValue fill);

// The size MakeTriptych gives a drawing of width x height.
inline int TriptychWidth(int width, int margin, int spacing) {
  return width + 2 * spacing + margin - 1;
}
inline int TriptychHeight(int height, int margin) { return height + margin; }

}  // namespace velloria
