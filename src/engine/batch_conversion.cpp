#include "engine/batch_conversion.h"

#include <filesystem>

#include "engine/headless_source.h"
#include "engine/history.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {

std::string BatchOutputName(const std::string& input, const std::string& folder) {
  const std::filesystem::path name = std::filesystem::path(input).filename();
  const std::string file = name.stem().string() + kBatchSuffix + name.extension().string();
  if (folder.empty()) return file;
  return (std::filesystem::path(folder) / file).string();
}

bool ConvertPictureFile(const std::string& input, const std::string& output,
                        const ParameterModel& model, const DrawingRunOptions& options,
                        RunContext& ctx, std::string* error) {
  const PictureFormat format = FormatFromExtension(output);
  if (format != PictureFormat::Jpeg && format != PictureFormat::Png &&
      format != PictureFormat::Bmp) {
    *error = "the output name must end in .jpg, .jpeg, .png or .bmp";
    return false;
  }
  Workspace ws;
  if (!LoadHeadlessSource(ws, input, error)) return false;
  ParameterModel run = model;
  History history;
  ctx.StopRequested = false;
  const RunResult result = RunDrawing(ws, run, history, ctx, options);
  if (result.status != RunStatus::Completed) {
    *error = result.error.empty() ? "the drawing did not finish" : result.error;
    return false;
  }
  return WritePictureFile(output, ws.Drawing, format, ws.SourceDpi, error);
}

}  // namespace velloria
