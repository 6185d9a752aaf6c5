// The draw function of "Pencil sketch 4": pencil lines on white paper.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// Draws on white paper; the second parameter is passed one higher.
void NewPencilSketch(StyleCall& call);

}  // namespace velloria::draw
