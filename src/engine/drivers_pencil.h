// Drivers of the pencil family.
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 0, "Pencil sketch 1": the drawing is slanted by 30 degrees, softened, drawn with
// TexturedPencil, turned back by -30 degrees and cut around its centre to the source
// size; then the finishing stage. The style applies soften and texture itself, so there
// is no hand-over. When memory runs out the run ends with ctx.RunFailed and
// ctx.StopRequested set and the progress display closed; the caller tells the user
// "Sorry, not enough memory to proceed. Try decreasing the size of the source image."
void ProcessPencilSketch(DriverRun& run);
// Its preview: always the nearest-pixel turn, the pencil without its own finishing, and
// the hand-over at the end.
void PreviewPencilSketch(PreviewRun& run);

}  // namespace velloria
