// Drivers and previews of the painting variants: style 5 (Painting 2, brushstrokes),
// style 27 (Painting 9, watercolour) and style 28 (Painting 10, bristle brushstrokes).
#pragma once

#include "engine/driver_run.h"
#include "engine/preview.h"

namespace velloria {

// Style 5: drawing := source; DrawPainting2 from the source into a new picture A; A is
// handed over; finishing.
void ProcessPainting2(DriverRun& run);
void PreviewPainting2(PreviewRun& run);

// Style 27: B := the drawing (with StartFromSource) or the source stretched to the source's
// size, the drawing drawn over it at (0, 0); DrawPainting9 paints B (white first with
// StartFromSource, otherwise over the drawing); B is handed over; finishing.
void ProcessPainting9(DriverRun& run);
// The preview starts from the crop with StartFromSource, otherwise from the drawing's
// region (shown at once); it clears "Don't erase background" when the drawing equals the
// source.
void PreviewPainting9(PreviewRun& run);

// Style 28: drawing := source; DrawPainting10 from a source copy into the drawing with the
// user's Painting 10 brush (the repository's PaintBrush3D when none is loaded) and the
// "x 2" option; hand-over drawing -> drawing; finishing.
void ProcessPainting10(DriverRun& run);
void PreviewPainting10(PreviewRun& run);

}  // namespace velloria
