// Running a script: every style step through the one drawing run (RunDrawing), as if the
// user had chosen the style, set the sliders and pressed Draw!, and every picture command
// on the workspace. The windows and velloria-cli script both run scripts through RunScript.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_state.h"
#include "engine/drawing_run.h"
#include "engine/run_progress.h"
#include "engine/script.h"
#include "imaging/bitmap.h"

namespace velloria {

// The master-list position a style step selects: the lowest position 1..37 showing the
// style, 37 when none does.
int ScriptStylePosition(int style);

struct ScriptRunOptions {
  // Seeds the run context's generator once, before the first step; the steps then draw
  // from the running sequence as they do in the window.
  std::optional<uint32_t> Seed;
  // The parameters window's preview base, when that window exists.
  Bitmap* PreviewBase = nullptr;
};

// The picture kept by the store commands; it outlives a run, as the script window keeps it.
struct ScriptStore {
  std::optional<Bitmap> StoredBitmap;
};

struct ScriptRunResult {
  // Completed: every row ran. Stopped: ctx.StopRequested was raised by the user during a
  // style step (the remaining rows did not run). Failed: a step could not be done; `error`
  // names its line and the reason, the rows before it ran.
  RunStatus status = RunStatus::Completed;
  std::string error;
  int stepsRun = 0;
};

// Runs the steps of `script` on `state` in row order:
//  - the frame, text and texture options are put aside, so no step's result gets them;
//  - a style step selects the style's position (the style becomes current with its stored
//    values), sets each slider whose cell is not empty, then runs RunDrawing; afterwards
//    the stop percentage is 100 again, StartFromSource is set and "Don't erase background"
//    cleared. A step stopped at its stop-after percentage counts as done;
//  - commands act on the workspace and record their history steps as the window does;
//  - after the last row the options come back; when any of them is on, source and drawing
//    are swapped and the no-effect style hands the result over to receive them once;
//  - the source becomes again what it was when the run started.
// `ctx` is the progress of the runs; its StopPercent is the stop-after percentage.
ScriptRunResult RunScript(const Script& script, AppState& state, ScriptStore& store,
                          RunProgress& ctx, const ScriptRunOptions& options = {});

}  // namespace velloria
