// Drivers and previews of the region and vivid styles: the region paintings on watercolour
// (style 8) and impasto (style 9) paper, the vivified photograph (style 12) and the
// cartoon (style 17).
#pragma once

#include "assets/paper_textures.h"
#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Styles 8 and 9: drawing := source; RegionPaint(source -> A) with the style's variant
// text ("Watercolor" or "Impasto"); hand-over A.
void ProcessRegionGrowing(DriverRun& run);
// Style 12: drawing := source; Vivify(source copy -> A); hand-over A.
void ProcessVivify(DriverRun& run);
// Style 17: drawing := source; Cartoonify(source -> A); hand-over A.
void ProcessCartoonify(DriverRun& run);

// The same algorithms on the preview crop; the cartoon's preview sets Processing first.
void PreviewRegionGrowing(PreviewRun& run);
void PreviewVivify(PreviewRun& run);
void PreviewCartoonify(PreviewRun& run);

}  // namespace velloria
