// Taking the source of a one-shot run without windows (velloria-cli draw, velloria
// -silent): a picture file or an http:// / https:// address becomes the workspace's
// source and drawing. Unlike the intake of the windows, nothing enters the history: a
// one-shot run has nothing to undo, and two full-size JPEG snapshots would cost more
// than the run itself.
#pragma once

#include <string>

#include "engine/workspace.h"

namespace velloria {

// Reads `input` (downloaded when it is an address) into ws.Source as 24-bit, with the
// drawing a copy of it and the size fields set. SourceName := the file name (the last
// part of the address), SourceDpi := the JPEG file's density (ReadJpegDpi) or 300.
// SourceChanged := true. Returns false with a one-line reason; the workspace is then
// unchanged.
bool LoadHeadlessSource(Workspace& ws, const std::string& input, std::string* error);

}  // namespace velloria
