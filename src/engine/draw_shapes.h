// The draw functions of the styles that cover the picture with shapes.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// "Emergence": random polygons in the source's colours. A run that gives up asks for
// the parameters window.
void Emergence(StyleCall& call);
// "Emergence 2": shaded triangles. A run that gives up asks for the parameters window.
void ShadedTriangleMosaic(StyleCall& call);
// "Abstract": abstract shapes; the run passes the second parameter one higher than the
// preview.
void AbstractShapes(StyleCall& call);

}  // namespace velloria::draw
