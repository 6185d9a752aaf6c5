// Taking the source of a one-shot run without windows (velloria-cli draw, velloria
// -silent): a picture file or an http:// / https:// address becomes the workspace's
// source and drawing. Unlike the intake of the windows, nothing enters the history: a
// one-shot run has nothing to undo, and two full-size JPEG snapshots would cost more
// than the run itself.
#pragma once

#include <string>

#include "engine/workspace.h"

namespace velloria {

// Reads `input` (downloaded when it is an address) and makes it the source exactly as the
// windows do (AdoptSourcePicture: 24-bit, drawing a copy, sizes, mean colour), so a drawing
// made here has the same bytes as one made in the window. A file is recorded as the Open
// command records it (RecordOpenedFile: density, name, folder); an address gets the name
// "Velloria image" and 300 dpi, as the start-up download. A picture over the size limits is
// refused. Returns false with a one-line reason; the workspace is then unchanged.
bool LoadHeadlessSource(Workspace& ws, const std::string& input, std::string* error);

}  // namespace velloria
