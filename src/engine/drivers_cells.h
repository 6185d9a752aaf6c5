// Drivers of the mosaic styles: style 10 (coloured squares) and style 11 (coloured discs).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 10, "Pixelation": a black working bitmap B; ColouredSquares from a source copy into
// B; B is handed over. Parameter 4 is first lowered to parameter 5 like a slider move.
void ProcessColouredSquares(DriverRun& run);

// Style 11, "Colored dots": as style 10 with ColouredCircles.
void ProcessColouredCircles(DriverRun& run);
// Their previews on the region, with the same parameter 4 rule.
void PreviewColouredSquares(PreviewRun& run);
void PreviewColouredCircles(PreviewRun& run);

}  // namespace velloria
