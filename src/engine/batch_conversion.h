// Batch conversion: one style with one set of parameters and finishing options applied to
// many picture files, each result written into an output folder under the input's name
// with "_Velloria" before its extension. The batch window and velloria-cli batch share it.
#pragma once

#include <string>

#include "engine/drawing_run.h"
#include "engine/parameter_model.h"
#include "imaging/run_context.h"

namespace velloria {

inline constexpr char kBatchSuffix[] = "_Velloria";

// The output name of `input` in `folder`: the input's file name without its extension,
// "_Velloria", the extension with its dot ("photo.jpeg" -> folder/photo_Velloria.jpeg). A
// folder without a final separator gets one.
std::string BatchOutputName(const std::string& input, const std::string& folder);

// Converts one file: `input` becomes the source exactly as a one-shot run takes it
// (LoadHeadlessSource), `model` draws through RunDrawing with `options`, and the drawing is
// written to `output` in the format its extension names (JPEG quality 95 with the source's
// resolution, opaque PNG, 24-bit BMP) through a temporary file and a rename, replacing an
// existing file. `model` is copied: the run's parameter rules do not carry over to the
// next file. Returns false with a one-line reason.
bool ConvertPictureFile(const std::string& input, const std::string& output,
                        const ParameterModel& model, const DrawingRunOptions& options,
                        RunContext& ctx, std::string* error);

}  // namespace velloria
