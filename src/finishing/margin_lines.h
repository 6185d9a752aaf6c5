// The one-pixel lines the plain frames draw around the drawing.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/colour.h"

namespace velloria {

// Draws the two polylines (i, i) -> (i, H - i - 1) -> (W - i + extra, H - i - 1) and
// (i, i) -> (W - i - 1, i) -> (W - i - 1, H - i - 1) in `colour`, each segment leaving out
// its end point, clipped to the picture.
void DrawInsetRectangle(Bitmap& picture, int inset, int extra, ColourValue colour);

// Steps 3 and 4 of the plain frames on the enlarged picture: with m = margin div 2 the
// insets m (extra 0) and m + 1 (extra 2) in the fill colour, which square off the drawing's
// outermost rows and columns; for the lined frame the inset (margin - 5) div 2 in the line
// colour.
void DrawMarginLines(Bitmap& picture, int margin, ColourValue fill, bool lined, ColourValue line);

}  // namespace velloria
