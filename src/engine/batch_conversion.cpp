/*
 * Checks, names and converts the files of a batch. ConvertInOrder walks the list and asks
 * BatchInputProblem and BatchOutputExists about each input. When both allow it, ConvertPictureFile
 * loads the input headless, draws it on a fresh workspace and history, and writes the result. The
 * cancel flag and the shared RunContext's StopRequested together let CancelBatch halt the loop and
 * the file in progress, and the two callbacks report each file's start and its outcome.
 */
#include "engine/batch_conversion.h"

#include <unistd.h>

#include <filesystem>

#include "engine/headless_source.h"
#include "engine/history.h"
#include "engine/intake.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {

namespace fs = std::filesystem;

std::string BatchOutputName(const std::string& input, const std::string& folder) {
  // Only the file name of the input is kept, so its folder is dropped: "a/photo.jpeg" gives stem
  // "photo" and extension ".jpeg", hence "photo_Velloria.jpeg"; with an empty folder that bare
  // name is returned.
  const fs::path name = fs::path(input).filename();
  const std::string file = name.stem().string() + kBatchSuffix + name.extension().string();
  if (folder.empty()) return file;
  return (fs::path(folder) / file).string();
}

std::string BatchInputProblem(const std::string& input) {
  std::error_code ec;
  // The error_code form does not throw; a status that cannot be read counts as not existing, so
  // such a path is reported as missing.
  const fs::file_status status = fs::status(input, ec);
  if (!fs::exists(status)) return "the file does not exist";
  if (!fs::is_regular_file(status)) return "it is not a file";
  if (!IsLoadablePictureName(input)) return "not a picture name (.jpg, .jpeg, .png or .bmp)";
  // Readability is checked with access() before any decoding, so a permission problem gets its own
  // reason.
  if (::access(input.c_str(), R_OK) != 0) return "the file cannot be read (permission denied)";
  return {};
}

std::string BatchFolderProblem(const std::string& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (!fs::exists(status)) return "the output folder does not exist";
  if (!fs::is_directory(status)) return "the output folder is not a folder";
  // Creating files needs both write and search permission on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return "the output folder cannot be written to";
  return {};
}

bool BatchOutputExists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as an existing output.
  return fs::exists(fs::symlink_status(path, ec));
}

bool ConvertPictureFile(const std::string& input, const std::string& output,
                        const ParameterModel& model, const DrawingRunOptions& options,
                        RunContext& ctx, std::string* error) {
  // The format comes from the output name before the input is read, so a bad extension fails
  // without any drawing work.
  const PictureFormat format = FormatFromExtension(output);
  if (format != PictureFormat::Jpeg && format != PictureFormat::Png &&
      format != PictureFormat::Bmp) {
    *error = "the output name must end in .jpg, .jpeg, .png or .bmp";
    return false;
  }
  Workspace ws;
  if (!LoadHeadlessSource(ws, input, error)) return false;
  // The copy lets the run change its parameters without touching the batch's model, so each file
  // starts from the same settings.
  ParameterModel run = model;
  // A fresh history per file keeps runs from sharing undo steps.
  History history;
  const RunResult result = RunDrawing(ws, run, history, ctx, options);
  if (result.status != RunStatus::Completed) {
    *error = result.error.empty() ? "the drawing did not finish" : result.error;
    return false;
  }
  return WritePictureFile(output, ws.Drawing, format, ws.SourceDpi, error);
}

void ConvertInOrder(const SerialBatch& batch, RunContext& ctx, const std::atomic<bool>& cancel,
                    const std::function<void(size_t)>& started,
                    const std::function<void(size_t, const BatchFileResult&)>& ended) {
  for (size_t i = 0; i < batch.inputs.size(); ++i) {
    // The stop of the last file is cleared before the cancel flag is read: a cancel
    // arriving after this point stops the next run (CancelBatch sets the flag first).
    ctx.StopRequested = false;
    if (cancel) return;
    started(i);
    const std::string& input = batch.inputs[i];
    BatchFileResult result;
    result.output = BatchOutputName(input, batch.folder);
    if (std::string problem = BatchInputProblem(input); !problem.empty()) {
      // Assigning the whole aggregate sets status, output and reason together.
      result = {BatchFileStatus::Failed, result.output, std::move(problem)};
    } else if (!batch.overwrite && BatchOutputExists(result.output)) {
      result = {BatchFileStatus::Skipped, result.output, "the output exists"};
    } else {
      std::string error;
      if (!ConvertPictureFile(input, result.output, batch.model, batch.options, ctx, &error)) {
        // Any failure while the cancel flag is set is reported as Cancelled, whatever the run's
        // own error was.
        result.status = cancel ? BatchFileStatus::Cancelled : BatchFileStatus::Failed;
        result.reason = std::move(error);
      }
    }
    // Every file that started is reported, whether it was converted, skipped or failed.
    ended(i, result);
  }
}

void CancelBatch(std::atomic<bool>& cancel, RunContext& ctx) {
  cancel = true;
  ctx.StopRequested = true;
}

}  // namespace velloria
