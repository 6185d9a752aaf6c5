// Style 12, "Vivify photo": edges darkened by their strength, flat places brightened.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The vivify style's parameters in slot order.
struct VivifySettings {
  int32_t edgeThreshold, edgeIntensity, colourIntensity, darkenLighten, contrast;
};

// Style 12 into `output`: detail enhancement P5 of the source (in place: callers pass a
// copy), then edges darkened by their strength (P1 threshold, P2 intensity) and flat
// places brightened by P4, saturation and colour boost P3. Cannot be stopped.
void Vivify(Bitmap& source, Bitmap& output, const StyleParams& p, RunContext& ctx);

}  // namespace velloria
