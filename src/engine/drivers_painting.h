// Drivers and previews of the paintings on the brush-stamp stroke engine: style 4
// (watercolour) and style 20 (expressive brushstrokes).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"
#include "styles/painting_engine.h"

namespace velloria {

// The brush the engine turns: the user's custom brush while UseCustomBrush is set (the
// repository's CustomBrush when the user's picture is empty), else the sheet tiles.
StampBrush ChosenStampBrush(const ParameterModel& model);

// Style 4, "Painting 1 (watercolor)": drawing := source; DrawPainting from a source copy
// into A; A is handed over; finishing.
void ProcessPainting(DriverRun& run);
void PreviewPainting(PreviewRun& run);

// Style 20, "Painting 8 (expressive brushstrokes)": does not set Processing itself;
// drawing := source; DrawExpressivePainting paints over the drawing and enhances the
// source's detail in place (the source pane changes too); hand-over drawing -> drawing,
// finishing, Processing cleared.
void ProcessExpressivePainting(DriverRun& run);
void PreviewExpressivePainting(PreviewRun& run);

}  // namespace velloria
