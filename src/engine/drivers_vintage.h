// Drivers of the whole-picture styles: style 13 (merge of the source into the drawing),
// style 19 (vintage photo) and style 22 (emergence).
#pragma once

#include <string>

#include "engine/driver_run.h"
#include "engine/preview.h"
#include "engine/workspace.h"

namespace velloria {

// Style 13: A := source copy; B := the block of the source's size cut from the drawing's
// centre (smaller in a direction where the drawing is smaller); B := merge of A into B;
// hand-over B. The drawing is the previous result: the dispatcher does not replace it.
void ProcessAlphaBlend(DriverRun& run);
// Style 19: drawing := source; VintagePhoto(source copy -> A); hand-over A.
void ProcessSepia(DriverRun& run);
// Style 22: drawing := source; P5 raised to P4 like a slider move; RandomPolygons(source
// copy -> A); hand-over A. When 800 rejections in a row ended it, the parameters window
// re-opens (not in brush mode).
void ProcessRandomPolygons(DriverRun& run);

// Why style 13 cannot merge the current pictures: the drawing is smaller than the source
// in width or height, so no block of the source's size can be cut from it. Empty when it
// can merge.
std::string MergeSizeRefusal(const Workspace& ws);
// Their previews on the region: the merge with the same rectangle of the drawing, the
// vintage toning (computed with Processing set, as its run) and the emergence.
void PreviewAlphaBlend(PreviewRun& run);
void PreviewSepia(PreviewRun& run);
void PreviewRandomPolygons(PreviewRun& run);

}  // namespace velloria
