// Batch conversion: one style with one set of parameters and finishing options applied to
// many picture files, each result written into an output folder under the input's name
// with "_Velloria" before its extension. The batch window and velloria-cli batch share it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/drawing_run.h"
#include "engine/parameter_model.h"
#include "imaging/run_context.h"

namespace velloria {

inline constexpr char kBatchSuffix[] = "_Velloria";

// The output name of `input` in `folder`: the input's file name without its extension,
// "_Velloria", the extension with its dot ("photo.jpeg" -> folder/photo_Velloria.jpeg). A
// folder without a final separator gets one.
std::string BatchOutputName(const std::string& input, const std::string& folder);

// Why `input` cannot be converted (missing, not a file, not a picture name, not readable),
// in a few words, or empty. Checked before the file is read.
std::string BatchInputProblem(const std::string& input);

// Why `folder` cannot take the outputs (missing, not a folder, not writable), or empty.
std::string BatchFolderProblem(const std::string& folder);

// True when something (a file, a folder, a dangling link) has the name `path`.
bool BatchOutputExists(const std::string& path);

// Converts one file: `input` becomes the source exactly as a one-shot run takes it
// (LoadHeadlessSource), `model` draws through RunDrawing with `options`, and the drawing is
// written to `output` in the format its extension names (JPEG quality 95 with the source's
// resolution, opaque PNG, 24-bit BMP) through a temporary file and a rename, replacing an
// existing file. `model` is copied: the run's parameter rules do not carry over to the
// next file. A run stopped through ctx.StopRequested writes nothing. Returns false with a
// one-line reason.
bool ConvertPictureFile(const std::string& input, const std::string& output,
                        const ParameterModel& model, const DrawingRunOptions& options,
                        RunContext& ctx, std::string* error);

// A batch converted one file after the other, in the order of the list (the batch window).
struct SerialBatch {
  std::vector<std::string> inputs;  // a file listed twice is converted twice
  std::string folder;
  bool overwrite = false;  // false: an existing output is kept and its input skipped
  ParameterModel model;
  DrawingRunOptions options;
};

enum class BatchFileStatus { Converted, Skipped, Failed, Cancelled };

struct BatchFileResult {
  BatchFileStatus status = BatchFileStatus::Converted;
  std::string output;
  std::string reason;  // why the file was skipped or failed
};

// Converts the files of `batch` with ConvertPictureFile, one at a time on the calling
// thread: `started(i)` before file i, `ended(i, result)` after it. An input that cannot be
// read fails with its reason and the next file follows. Once `cancel` is set (CancelBatch)
// no further file starts and the run of the file in progress stops, which then ends as
// Cancelled without writing; the files not started are not reported.
void ConvertInOrder(const SerialBatch& batch, RunContext& ctx, const std::atomic<bool>& cancel,
                    const std::function<void(size_t)>& started,
                    const std::function<void(size_t, const BatchFileResult&)>& ended);

// Cancels a ConvertInOrder running on another thread, inside the file in progress too. The
// flag is set before the stop so a file that starts in between sees one or the other.
void CancelBatch(std::atomic<bool>& cancel, RunContext& ctx);

}  // namespace velloria
