// Driver and preview of style 26, "Linear halftoning".
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// The halftone picture of `source` for P1 (spacing), P2 (angle in degrees) and P3 (colour
// intensity), as the drawing run and the preview make it: the source with its 25-pixel
// neighbour-strip border turned by P2 into `out`, lines drawn from it, turned back by -P2,
// the centre block of the source's size moved to the origin and cut out, then softened and
// sharpened twice (Progress 95, 97, 99, 100 of phase 3 between them).
// Stop requests are tested between the steps. Stopped before the lines: returns false and
// `out` is undefined. Stopped during or after the lines: the lines are turned back without
// progress or stop test (so the picture is whole), cut out and returned unsoftened; true.
bool HalftoneLinesPicture(const Bitmap& source, Bitmap& out, int p1, int angle, int p3,
                          RunContext& ctx);

// Style 26: drawing := the halftone picture of the source; hand-over of the drawing;
// finishing. A run stopped before the lines keeps the source as its drawing. When memory
// runs out the run ends with ctx.RunFailed and ctx.StopRequested set and the progress
// display closed (Progress(101, 100, 3, 3)); the caller tells the user.
void ProcessHalfToneLines(DriverRun& run);

// The preview: the halftone picture of the crop, handed over (nothing when stopped).
void PreviewHalfToneLines(PreviewRun& run);

}  // namespace velloria
