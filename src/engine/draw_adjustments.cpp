#include "engine/draw_adjustments.h"

#include "imaging/filters.h"

namespace velloria::draw {
namespace {

// The five adjustments in slot order, each neutral at its middle value or 0.
struct AdjustmentSettings {
  int32_t luminosity, contrast, saturation, blurSharpen, vivify;
};

}  // namespace

void AdjustmentsOnly(StyleCall& call) {
  const AdjustmentSettings p = ViewOf<AdjustmentSettings>(call.params);
  if (call.isPreview()) {
    call.HandOverNow();
  } else if (call.runOptions->ScriptRunning) {
    return;
  }
  // The chain works on its destination only, so the copy is adjusted in place.
  ColourAdjust(call.result, call.result, p.luminosity, p.contrast, p.saturation, p.blurSharpen,
               p.vivify, call.ctx);
}

}  // namespace velloria::draw
