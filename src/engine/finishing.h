// The finishing stage that ends every drawing run (Finalize), and the centre cut that
// styles working on an enlarged picture use to come back to the source size.
#pragma once

#include <string>

#include "engine/parameter_model.h"
#include "engine/run_options.h"
#include "engine/workspace.h"
#include "imaging/bitmap.h"
#include "imaging/colour.h"
#include "imaging/run_context.h"

namespace velloria {

// The finishing stage. A stopped run (StopRequested) only reports the source size as
// the drawing size, ends the progress display and clears Processing: no frame, no text.
// Otherwise, in this order: the frame step (ApplyFrame with the model's frame settings;
// without the add-frame option it only cuts the drawing back to the source size around its
// centre, on the frame fill colour); the drawing size recorded, Processing cleared and the
// parameters window asked to re-open unless a batch conversion runs; with the add-text
// option, the installed text step (caption_hook.h) writes the caption on the framed drawing.
// Returns why the frame or the text could not be added, or empty. A frame that cannot be
// added leaves the drawing cut back to the source size and no text is written on it.
std::string Finalize(Workspace& ws, const ParameterModel& model, RunContext& ctx,
                     const DrawingRunOptions& options);

// The frame step with no margin: a new width x height picture of `fill` receives the
// width x height block of `drawing` whose top-left corner is (Dw div 2 - width div 2,
// Dh div 2 - height div 2), Dw x Dh being the drawing's size; parts of that block
// outside the drawing stay `fill`.
void CutToSourceSize(Bitmap& drawing, int width, int height, ColourValue fill);

// The crop-back of the rotating styles (halftone lines, pencil sketch 1): the block of
// width x height starting at ((Dw - width) div 2, (Dh - height) div 2) moves to the origin
// and the drawing is cut to width x height (a drawing smaller than that keeps its size
// in that direction).
void CropCentreBack(Bitmap& drawing, int width, int height);

}  // namespace velloria
