// What the frame step and the text step of the finishing stage are given, made in one place
// from the settings the user keeps (the frames and text windows, the settings file).
#pragma once

#include "captions/caption_settings.h"
#include "engine/parameter_model.h"
#include "engine/workspace.h"
#include "finishing/frame_options.h"

namespace velloria {

// The frame step's options: the "Add frame" box, the kind and its settings. The picture
// number is the realistic frame's or the coloured frame's, as the kind asks. The brushstroke
// border paints like the random-strokes style (first-pass mode on the canvas colour) when
// that style made the drawing. Numbers out of range are left for the frame step to clamp.
FrameOptions FrameOptionsFor(const FinishingOptions& options, int32_t drawnStyle,
                             ColourValue canvasColour);

// The text step's settings. The stored values "none" (-1) take the text window's own
// starting choices: anchor 9 (bottom right), 12 points, white. A stored size is brought into
// the range the text step draws, an anchor outside the list is bottom right, a user-defined
// position not stored is 0. With the frame option the corner anchors keep inside the frame:
// its border widths are (DrawingWidth - SourceWidth) div 2 and the same for the heights.
CaptionSettings CaptionSettingsFor(const FinishingOptions& options, const Workspace& ws);

}  // namespace velloria
