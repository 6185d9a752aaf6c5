// The text step as the finishing stage reaches it. The caption library draws with QtGui,
// which the engine does not link; a program that runs drawings with captions (the windows,
// -silent, velloria-cli) installs the caption library's ApplyCaption here once at start.
#pragma once

#include "captions/caption_step.h"  // CaptionResult and CaptionSettings; declarations only
#include "imaging/english_message.h"

namespace velloria {

using CaptionStep = CaptionResult (*)(Bitmap& drawing, const CaptionSettings& settings);

// Installs `step` for every later run (nullptr removes it).
void InstallCaptionStep(CaptionStep step);

// The installed step, or nullptr when none is.
CaptionStep InstalledCaptionStep();

// What a run that asks for a caption is told when no text step is installed.
inline constexpr char kNoCaptionStepMessage[] =
    N_("This program cannot draw text captions; untick \"Add text\".");

}  // namespace velloria
