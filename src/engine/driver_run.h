// What a style driver works with during one drawing run: the workspace, the parameter
// model, the run context and the caller's options. The dispatcher (drawing_run.h) makes
// one for each run and hands it to the style's driver (style_drivers.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/parameter_model.h"
#include "engine/workspace.h"
#include "imaging/run_context.h"

namespace velloria {

// How the caller starts a run; the defaults are those of a run from the Draw! button.
struct DrawingRunOptions {
  // Seeds the program-wide generator (the run context's) right before the driver runs.
  std::optional<uint32_t> Seed;
  // A script is running: the no-effect style hands the source over unchanged.
  bool ScriptRunning = false;
  // The batch window is visible: the parameters window does not re-open after the run.
  bool BatchVisible = false;
  // Record the drawing in the history. A one-shot run that cannot be undone (the command
  // line) leaves it out and saves the JPEG snapshot.
  bool RecordHistory = true;
  // The parameters window's preview base, when that window exists; receives the result.
  Bitmap* PreviewBase = nullptr;
  // The style box text stored as the drawing's caption; empty: the style's English name.
  std::string Caption;
};

struct DriverRun {
  Workspace& ws;
  ParameterModel& model;
  RunContext& ctx;
  const DrawingRunOptions& options;
  // The dispatcher has just made the drawing a copy of the source: a driver that reads
  // the source pixel for pixel may read the drawing instead and work in place.
  bool DrawingIsSourceCopy = false;

  // P1..P5 of the style being drawn.
  ParamRow Params() const { return model.CurrentParams(); }
  const FinishingOptions& Finishing() const { return model.Options; }
};

}  // namespace velloria
