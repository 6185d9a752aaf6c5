// The draw functions of the styles built from grown regions and enhanced colours.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// "Painting 5 (watercolor)" and "Painting 6 (oil painting)": regions grown from the
// source and painted as the row's variant says.
void RegionGrowingPainting(StyleCall& call);
// "Vivify photo": the source with enhanced colours and detail.
void VivifiedPhoto(StyleCall& call);
// "Cartoon 1": flat colour regions with dark outlines.
void CartoonRegions(StyleCall& call);

}  // namespace velloria::draw
