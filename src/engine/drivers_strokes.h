// Drivers of the stroke styles: style 6 (Painting 3, median and block merging), style 15
// (Painting 7, random brushstrokes) and style 16 (oil pastel sketch).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 6: the median-and-merge chain on a source copy S, which becomes the drawing; no
// hand-over (MergePaint applies soften and texture itself).
void ProcessPainting3(DriverRun& run);
// Style 15: the drawing restarts from the source, parameter 1 is lowered to parameter 2
// when larger, DrawRandomStrokes paints from the source itself (whose details it enhances)
// and the drawing is handed over.
void ProcessRandomStrokes(DriverRun& run);
// Style 16: as style 15 with PastelStrokes, which moves parameter 1 down to parameter 2
// when it is at or above it.
void ProcessPencilStrokes(DriverRun& run);

// Their previews on copies of the region, each ending with the hand-over.
void PreviewPainting3(PreviewRun& run);
void PreviewRandomStrokes(PreviewRun& run);
void PreviewPencilStrokes(PreviewRun& run);

}  // namespace velloria
