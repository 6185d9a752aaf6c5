#include "engine/draw_adjustments.h"

#include "imaging/filters.h"

namespace velloria::draw {

void AdjustmentsOnly(StyleCall& call) {
  const StyleParams& p = call.params;
  if (call.isPreview()) {
    call.HandOverNow();
  } else if (call.runOptions->ScriptRunning) {
    return;
  }
  // The chain works on its destination only, so the copy is adjusted in place.
  ColourAdjust(call.result, call.result, p[0], p[1], p[2], p[3], p[4], call.ctx);
}

}  // namespace velloria::draw
