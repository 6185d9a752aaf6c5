// How a caller starts a drawing run (drawing_run.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "imaging/bitmap.h"

namespace velloria {

// How the caller starts a run; the defaults are those of a run from the Draw! button.
struct DrawingRunOptions {
  // Seeds the program-wide generator (the run context's) right before the style draws.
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

}  // namespace velloria
