// The draw functions of the paintings stamped with brush marks.
#pragma once

#include "engine/parameter_model.h"
#include "engine/style_call.h"
#include "styles/painting_engine_styles.h"

namespace velloria {

// The brush mark of the stamping paintings: the user's custom brush while the custom-brush
// box is ticked (the program's own mark when none was loaded), otherwise the built-in one.
StampBrush ChosenStampBrush(const ParameterModel& model);

namespace draw {

// "Painting 1 (watercolor)": brush marks stamped on paper texture, then smudged.
void StampedWatercolour(StyleCall& call);
// "Painting 8 (expressive brushstrokes)": two passes of brush marks over the source's copy. The run
// enhances the detail of the workspace's source itself.
void ExpressiveStampPainting(StyleCall& call);

}  // namespace draw
}  // namespace velloria
