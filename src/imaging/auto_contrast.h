// Automatic contrast: the one-step source improvement of the main window's menu.
#pragma once

#include "imaging/bitmap.h"

namespace velloria {

// In place and in this order: histogram equalisation with exponent 0.2, local contrast
// with strength 20 (the picture as its own input and output), and the fixed HLS colour
// boost.
void AutomaticContrast(Bitmap& picture);

}  // namespace velloria
