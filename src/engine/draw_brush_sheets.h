// The draw functions of the paintings made of brush pictures.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// "Painting 4 (brushstrokes)": strokes of brush pictures searched on a copy reduced 7
// times (at full size over the drawing when the run does not start from the source). A
// run records its strokes and starts the next run from the source again.
void BrushPictureStrokes(StyleCall& call);
// "Painting 11 (brushstrokes)": stamps from the brush sheets (the user's sheet once
// loaded). Each drawing differs, its seed coming from the clock.
void BrushSheetStrokes(StyleCall& call);

}  // namespace velloria::draw
