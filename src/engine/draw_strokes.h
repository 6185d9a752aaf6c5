// The draw functions of the stroke paintings.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// "Painting 3 (median + bilateral filter)": median blocks merged into a painting; applies
// soften and texture itself.
void MedianMergePainting(StyleCall& call);
// "Painting 7 (brushstrokes)": random brushstrokes on the canvas colour.
void RandomBrushStrokes(StyleCall& call);
// "Oil pastel sketch (color)": oil-pastel strokes on the canvas colour.
void OilPastel(StyleCall& call);

}  // namespace velloria::draw
