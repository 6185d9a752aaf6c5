// Load parameters with Ctrl held: the source and result pictures a parameter file names
// come back, the source in the left pane and the result as the drawing.
#pragma once

#include <string>

#include "engine/history.h"
#include "engine/intake.h"
#include "engine/workspace.h"

namespace velloria {

// Opens `sourcePath` as the source (as the Open command does, one history step) and then
// makes the picture at `resultPath` the drawing (one drawing step). Both names must be
// given and both files must exist and read; otherwise nothing changes and `error` names
// the picture that is gone or unreadable.
IntakeResult ReopenParameterFilePictures(Workspace& ws, History& history,
                                         const std::string& sourcePath,
                                         const std::string& resultPath);

}  // namespace velloria
