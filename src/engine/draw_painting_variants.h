// The draw functions of three brush paintings with their own algorithms.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// "Painting 2 (brushstrokes)".
void BrushstrokePainting(StyleCall& call);
// "Painting 9 (watercolor)": watercolour washes on watercolour paper, over the drawing
// when the run does not start from the source.
void WatercolourOnPaper(StyleCall& call);
// "Painting 10 (brushstrokes)": strokes of a round bristle brush (the user's, once loaded).
void BristleBrushPainting(StyleCall& call);

}  // namespace velloria::draw
