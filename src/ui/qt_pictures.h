// Conversions between the program's bitmaps and Qt's QImage, a whole row at a time.
#pragma once

#include <QImage>

#include "imaging/bitmap.h"

namespace velloria {

// A deep copy of `bitmap` as a QImage: 24-bit pictures as Format_BGR888, 32-bit as
// Format_ARGB32 (the same BGRA byte order on little-endian machines). Empty gives a null
// image.
QImage ToQImage(const Bitmap& bitmap);

// A QImage that reads `bitmap`'s pixels in place (no copy): valid only while the bitmap
// lives unchanged. For painting a picture that is about to be drawn and dropped.
QImage ViewAsQImage(const Bitmap& bitmap);

// A 24-bit bitmap of `image` (any format; transparent parts are laid on white first).
// A null image gives an empty bitmap.
Bitmap FromQImage(const QImage& image);

}  // namespace velloria
