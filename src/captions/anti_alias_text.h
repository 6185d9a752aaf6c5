// Smooth text on a bitmap: the text is drawn at twice the size into a twice-enlarged copy of
// the area under it, and that copy is brought back to size by averaging each 2 x 2 block, so
// the glyph edges blend with whatever lies beneath.
#pragma once

#include <QString>

#include "captions/caption_settings.h"
#include "imaging/bitmap.h"

namespace velloria {

// The width x height block of `picture` at (left, top), each pixel repeated into a 2 x 2
// block, as a 32-bit picture (alpha 255). The block must lie inside the picture.
Bitmap EnlargeTwice(const Bitmap& picture, int left, int top, int width, int height);

// Writes `big` reduced to half its size into `picture` at (left, top): each channel of a
// pixel is the sum of that channel over its 2 x 2 block, shifted right by 2. Alpha, where the
// picture has one, is left alone. The reduced block must lie inside the picture.
void AverageDownInto(const Bitmap& big, Bitmap& picture, int left, int top);

// Draws `text` with its top-left corner at (x, y) on `picture` (24- or 32-bit) in the
// settings' font family and style at `points` points and in `colour`. The area touched is
// (text width + 10) x (line height) from (x, y); what falls outside the picture is clipped.
void WriteAntiAlias(Bitmap& picture, int x, int y, const QString& text, const CaptionSettings& font,
                    int points, ColourValue colour);

}  // namespace velloria
