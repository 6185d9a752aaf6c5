// The drawing run: the one call that draws the current style of the parameter model on
// the workspace. The main window's run timer, the unattended -silent form, scripts, batch
// conversion and the command line all start a run through RunDrawing.
#pragma once

#include <string>

#include "engine/driver_run.h"
#include "engine/history.h"

namespace velloria {

enum class RunStatus {
  Completed,  // the driver ran to its end
  Stopped,    // the driver ran but the run was cancelled or stopped at the marker
  Waiting,    // StopRequested was set: nothing happened, the caller tries again later
  Refused,    // the style or an option is not available: nothing changed
  Failed,     // memory ran out: the drawing keeps what was drawn, error says so
};

// What the user is told when a run runs out of memory.
inline constexpr char kNotEnoughMemoryMessage[] =
    "Sorry, not enough memory to proceed. Try decreasing the size of the source image.";

struct RunResult {
  RunStatus status = RunStatus::Completed;
  std::string error;  // why a run was refused, one sentence
};

// The dispatcher. In this order: waits (returns Waiting) while ctx.StopRequested is set;
// refuses a style whose driver is not built, and the frame and text options, without
// touching anything; drawing := copy of the source unless the keep-background option is
// set or the style is the merge (13); seeds the generator when asked; runs the driver
// (a number outside the catalogue runs nothing; memory running out anywhere in a driver
// stops the run, closes the progress display and gives Failed); clears Processing and
// SourceChanged;
// stores the drawing in the history as a kind-2 step with the caption; the caption
// becomes the workspace's DrawingCaption; SilentMode is cleared.
RunResult RunDrawing(Workspace& ws, ParameterModel& model, History& history, RunContext& ctx,
                     const DrawingRunOptions& options = {});

// "Style N (name) is not available yet." for a catalogue style without a built driver;
// empty when the style can be drawn or the number is not a style.
std::string UnavailableStyleMessage(int style);

}  // namespace velloria
