// The draw functions of the cell styles: the picture cut into cells of random sizes, each
// filled with its colour, on black.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

void PixelSquares(StyleCall& call);  // "Pixelation"
void ColouredDots(StyleCall& call);  // "Colored dots"

}  // namespace velloria::draw
