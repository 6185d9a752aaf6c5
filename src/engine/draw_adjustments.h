// The draw function of "Frame, texture and text only": no drawing style, only the colour
// adjustments of its five parameters.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// The run adjusts the source's copy (while a script runs, the source stays as it is); the
// preview hands the region over first and adjusts the handed-over picture.
void AdjustmentsOnly(StyleCall& call);

}  // namespace velloria::draw
