// Drivers of the ink family: style 3 (hatching pen and ink), style 18 (colour-ink
// cartoon) and style 21 (thresholded pen and ink with speck cleaning).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"
#include "styles/ink.h"

namespace velloria {


void ProcessPenandInkSketch(DriverRun& run);  // style 3: HatchedInk, source copy -> B
void ProcessColourInk(DriverRun& run);        // style 18: ColourInk, source copy -> B
void ProcessPenAndInkSketch2(DriverRun& run); // style 21: ThresholdInk, CleanInk, hand-over
// Their previews on the region, each ending with the hand-over; the colour ink computes
// with Processing set, as its run does.
void PreviewPenandInkSketch(PreviewRun& run);
void PreviewColourInk(PreviewRun& run);
void PreviewPenAndInkSketch2(PreviewRun& run);

}  // namespace velloria
