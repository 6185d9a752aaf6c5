// The drawing run: the one call that draws the current style of the parameter model on
// the workspace. The main window's run timer, the unattended -silent form, scripts, batch
// conversion and the command line all start a run through RunDrawing.
#pragma once

#include <optional>
#include <string>

#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/run_memory.h"
#include "engine/run_options.h"
#include "engine/workspace.h"
#include "imaging/english_message.h"
#include "imaging/run_context.h"

namespace velloria {

enum class RunStatus {
  Completed,  // the style drew to its end
  Stopped,    // the style drew but the run was cancelled or stopped at the marker
  Waiting,    // StopRequested was set: nothing happened, the caller tries again later
  Refused,    // the style or an option is not available: nothing changed
  Failed,     // memory ran out: the drawing keeps what was drawn, error says so
};

// What the user is told when a run runs out of memory.
inline constexpr char kNotEnoughMemoryMessage[] =
    N_("Sorry, not enough memory to proceed. Try decreasing the size of the source image.");

struct RunResult {
  RunStatus status = RunStatus::Completed;
  std::string error;  // why a run was refused, one sentence
  // Set when the run was refused because it would not fit in memory (error says so in
  // English; a window words it in its own language from these figures).
  std::optional<MemoryShortage> memoryShortage = std::nullopt;
};

// The dispatcher. In this order: waits (returns Waiting) while ctx.StopRequested is set;
// refuses, without touching anything, a style needing equal sizes while the drawing is
// smaller than the source, a frame the frame step would refuse (FrameRefusal), a caption
// while no text step is installed (caption_hook.h) and a run whose estimated peak memory
// (EstimatedRunBytes) exceeds the memory available (AvailableMemoryForRuns); drawing := copy of the
// source unless the style keeps the drawing (its row needs equal sizes, or it paints over the
// drawing while the keep-background option is set); seeds the generator when asked; sets
// Processing, applies the row's parameter rules, starts white paper for a style that
// starts white, calls the style's draw function, records its strokes, hands the drawing
// over (soften, texture, the preview base) unless the style applied its own finishing,
// and runs the finishing stage: frame then text after a completed run, nothing after a
// stopped one (a number outside the catalogue draws nothing; memory running out anywhere
// stops the run, closes the progress display and gives Failed, and so does a frame or text
// the finishing stage could not add, with its reason);
// clears Processing and SourceChanged; stores the drawing in the history as a kind-2
// step with the caption; the caption becomes the workspace's DrawingCaption; SilentMode
// is cleared.
RunResult RunDrawing(Workspace& ws, ParameterModel& model, History& history, RunContext& ctx,
                     const DrawingRunOptions& options = {});

// Why a style needing equal sizes cannot draw over the current drawing (one sentence), or
// empty when the drawing is at least as large as the source.
std::string DrawingTooSmallMessage(const Workspace& ws);

}  // namespace velloria
