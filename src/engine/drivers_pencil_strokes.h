// Drivers of the stroke-drawn pencil styles: style 24 (walking strokes) and style 31
// (greedy stroke placement).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 24, "Pencil sketch 5": WalkingStrokes from a source copy S into A, a copy of the
// drawing (itself the source's copy); A becomes the drawing and is handed over.
void ProcessPencilSketch5(DriverRun& run);

// Style 31, "Pencil sketch 6": the drawing restarts from the source when StartFromSource is
// set or the sizes differ; GreedyStrokes adds its strokes onto it (white paper) and the
// drawing is handed over.
void ProcessPencilSketch6(DriverRun& run);
// Their previews on the region; style 31 paints on white paper with as many passes as
// the region's share of the source pane asks for.
void PreviewPencilSketch5(PreviewRun& run);
void PreviewPencilSketch6(PreviewRun& run);

}  // namespace velloria
