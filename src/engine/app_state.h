// The state the windows share: the workspace with its two pictures, the parameter model
// and the history. The main window owns one AppState; the parameters window and the
// other windows are given a reference to it.
#pragma once

#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/workspace.h"

namespace velloria {

struct AppState {
  Workspace ws;
  ParameterModel model;
  History history;
};

// The start-up pictures: the program's sample scene as the source and a copy of it as the
// drawing, with the sizes and the mean colour set.
void LoadStartPictures(AppState& state);

// Exchanges the source and the drawing: the size fields follow, SourceChanged is set, the
// drawing's caption and the path of the opened file are cleared, and the new source and
// the new drawing enter the history as one step.
void SwapSourceAndDrawing(AppState& state);

}  // namespace velloria
