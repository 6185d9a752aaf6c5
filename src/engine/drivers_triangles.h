// Drivers and previews of style 25 ("Emergence 2", shaded triangles) and style 29
// ("Abstract").
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 25: drawing := source; P5 raised to P4 like a slider move; DrawShadedTriangles
// (source copy -> A); hand-over A; finishing. When 800 rejections in a row ended it, the
// parameters window re-opens (not in brush mode).
void ProcessShadedTriangles(DriverRun& run);
// The same on the crop (one triangle per step there); hand-over.
void PreviewShadedTriangles(PreviewRun& run);

// Style 29: drawing := source; DrawAbstract(source copy -> A) with P1, P2 + 1, P3, P4, P5 and
// the source's width as the width of the source picture control (shown at 100 % in a run);
// hand-over A; finishing.
void ProcessAbstract(DriverRun& run);
// The same on the crop with P2 unchanged; hand-over.
void PreviewAbstract(PreviewRun& run);

}  // namespace velloria
