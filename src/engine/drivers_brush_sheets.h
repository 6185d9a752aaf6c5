// Drivers and previews of the brush-sheet paintings: style 7 (Painting 4, recorded
// brushstrokes) and style 30 (Painting 11, brush-sheet stamps).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 7, "Painting 4 (brushstrokes)": from the source (StartFromSource) the search runs
// on a copy reduced 7 times, else at full size over the current drawing; the strokes are
// recorded (PaintingStrokes()), the drawing handed over, StartFromSource set again.
void ProcessPainting4(DriverRun& run);
// The preview: a white result, the crop reduced 7 times, P1 lowered to P2 when larger.
void PreviewPainting4(PreviewRun& run);

// Style 30, "Painting 11": the brush sheets reloaded premultiplied, the painting drawn on
// the canvas colour (StartFromSource) or over the drawing, then handed over.
void ProcessPainting11(DriverRun& run);
// The preview: the brush sheets reloaded, then the painting on copies of the crop.
void PreviewPainting11(PreviewRun& run);

}  // namespace velloria
