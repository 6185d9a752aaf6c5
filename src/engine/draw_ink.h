// The draw functions of the ink styles.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// "Pen & Ink sketch 1": hatching in ink; applies soften and texture itself.
void HatchedInkSketch(StyleCall& call);
// "Cartoon 2": posterized colours with ink outlines; applies soften and texture itself.
void ColourInkCartoon(StyleCall& call);
// "Pen & Ink sketch 2": the source thresholded to ink, then cleaned of specks.
void ThresholdInkSketch(StyleCall& call);

}  // namespace velloria::draw
