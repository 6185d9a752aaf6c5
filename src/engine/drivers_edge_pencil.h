// Drivers of the edge-stroke pencils, styles 1 and 2. Each draws straight from the
// source into the drawing; the style applies the soften-edges and texture options
// itself, so there is no hand-over.
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 1, "Pencil sketch 2 (b&w)": SobelSketch, source -> drawing, then finishing.
void ProcessSobelFilter(DriverRun& run);
// Style 2, "Pencil sketch 3 (color)": ColourSobelSketch, source -> drawing, then finishing.
void ProcessColourSobel(DriverRun& run);
// Their previews: the style on the region, then the hand-over.
void PreviewSobelFilter(PreviewRun& run);
void PreviewColourSobel(PreviewRun& run);

}  // namespace velloria
