// The draw function of "Pencil sketch 1": textured pencil hatching drawn on the source
// turned by 30 degrees, then turned back.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// The run turns the drawing (the source's copy) with the fast rotation when it passed its
// start-up self-test; the preview always turns nearest-pixel.
void PencilSketch(StyleCall& call);

}  // namespace velloria::draw
