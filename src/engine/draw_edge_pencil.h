// The draw functions of the edge-stroke pencils: strokes along the edges and hatching,
// drawn from the source onto white paper. Both apply soften and texture themselves.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

void GreyEdgeSketch(StyleCall& call);    // "Pencil sketch 2 (b&w)"
void ColourEdgeSketch(StyleCall& call);  // "Pencil sketch 3 (color)"

}  // namespace velloria::draw
