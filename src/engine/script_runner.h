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

// One script run, step by step, for callers that run the drawing of a style step
// themselves (the script window starts it beside the window and goes on when it ends).
// RunScript below is the same run in one call. The order of calls:
//   begin(); for every step: runCommand(), or prepareStyle(), the drawing run
//   (prepareDraw() right before it), finishStyle(); then finalPassNeeded() and, when
//   true, one more drawing run with DrawingRunOptions::ScriptRunning; end() last.
class ScriptRun {
 public:
  ScriptRun(AppState& state, ScriptStore& store, RunProgress& ctx);

  // Puts the frame, text and texture options aside, remembers the source and seeds the
  // run context's generator when `seed` is given.
  void begin(std::optional<uint32_t> seed);
  // A style step: its style becomes current with its stored values, and each slider whose
  // cell is not empty is set.
  void prepareStyle(const ScriptStep& step);
  // What Draw! and the idle moment before a run do: where the style starts from, and no
  // stop left over.
  void prepareDraw();
  // After the style step's drawing run ended with `drawn`: a stop at the planned stop-after
  // percentage counts as done; the stop percentage is 100 again, StartFromSource is set and
  // "Don't erase background" cleared. Returns the step's status.
  RunStatus finishStyle(RunStatus drawn);
  // A picture command (101..114) on the workspace; Failed with `error` when it cannot be done.
  RunStatus runCommand(const ScriptStep& step, std::string& error);
  // After the last step (`completed`: every step ran): the options come back; when any of
  // them is on, source and drawing are swapped and the no-effect style is selected so that
  // one more drawing run (ScriptRunning) hands the result over to receive them once.
  bool finalPassNeeded(bool completed);
  // The source becomes again what it was when the run started.
  void end();

 private:
  RunStatus resize(Bitmap& picture, int historyKind, int32_t width, int32_t height,
                   std::string& error);
  void restoreSource(const Bitmap& picture);

  AppState& state_;
  ScriptStore& store_;
  RunProgress& ctx_;
  Bitmap startSource_;                                   // the source as the run found it
  bool frame_ = false, text_ = false, texture_ = false;  // the options put aside
  bool stopAfterPlanned_ = false;
};

// The line a step's messages name: the line of its code cell, as "line N: ".
std::string ScriptStepLineLabel(const Script& script, const ScriptStep& step);

// Runs the steps of `script` on `state` in row order (ScriptRun, each style step through
// RunDrawing):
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
