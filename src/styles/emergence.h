// Style 22, the emergence of the picture from black through random quadrilaterals.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The parameters in slot order of the emergence styles (quadrilaterals and shaded
// triangles).
struct EmergenceSettings {
  int32_t abstraction, iterations, contrast, minimumRadius, maximumRadius;
};

// Style 22, source copy s (detail-enhanced and brightened in place) -> output o (24-bit,
// s's size, black at first). The generator is seeded with 1969. P5 is taken as at least P4.
// `tripled` is the MAX shortcut of P2 (three times as many quadrilaterals per step).
// Returns true when 800 rejected quadrilaterals in a row set StopRequested.
bool RandomPolygons(Bitmap& s, Bitmap& o, const StyleParams& p, bool tripled, RunContext& ctx);

// The number of consecutive rejected quadrilaterals that ends style 22.
constexpr int kEmergenceFailureLimit = 800;

}  // namespace velloria
