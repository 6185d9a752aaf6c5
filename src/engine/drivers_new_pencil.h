// Driver of the new pencil sketch (style 23).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 23, "Pencil sketch 4": the drawing becomes the source's size and white, the
// sketch is drawn from the source into it with P1, P2 + 1, P3, P4, P5, a copy of it is
// handed over (soften and texture options), then the finishing stage.
void ProcessNewPencilSketch(DriverRun& run);
// Its preview: the same sketch of the region on white, then the hand-over.
void PreviewNewPencilSketch(PreviewRun& run);

}  // namespace velloria
