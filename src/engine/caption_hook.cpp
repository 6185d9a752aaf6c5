/*
 * Keeps one process-wide caption step pointer; installing overwrites it and readers get the latest
 * value.
 */
#include "engine/caption_hook.h"

namespace velloria {
namespace {

CaptionStep installedStep = nullptr;

}  // namespace

void InstallCaptionStep(CaptionStep step) { installedStep = step; }

CaptionStep InstalledCaptionStep() { return installedStep; }

}  // namespace velloria
