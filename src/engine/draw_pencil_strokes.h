// The draw functions of the pencil-stroke sketches.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// Strokes that walk along the source's tones, over the source's copy.
void WalkingPencilStrokes(StyleCall& call);
// Strokes chosen greedily where they bring the drawing closest to the source, on white
// paper. Without "Don't erase background" a run starts from the source.
void GreedyPencilStrokes(StyleCall& call);

}  // namespace velloria::draw
