/*
 * Restores the source and result pictures that a parameter file names. Every check comes before
 * OpenPictureFile touches the workspace: both names must be given, both files must exist, and the
 * result must decode and pass the source limits. A refusal therefore leaves the workspace and
 * history unchanged.
 */
#include "engine/parameter_file_pictures.h"

#include <filesystem>
#include <system_error>

#include "imaging/codecs/picture_io.h"
#include "imaging/english_message.h"

namespace velloria {

namespace {
bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

IntakeResult ReopenParameterFilePictures(Workspace& ws, History& history,
                                         const std::string& sourcePath,
                                         const std::string& resultPath) {
  IntakeResult refused;
  if (sourcePath.empty() || resultPath.empty()) {
    refused.error = N_("The parameter file names no source and result pictures.");
    return refused;
  }
  for (const std::string* path : {&sourcePath, &resultPath}) {
    if (!FileExists(*path)) {
      refused.error =
          FillMessage(N_("The picture %1 is gone: it was moved, renamed or deleted."), {*path});
      return refused;
    }
  }
  // The result is read and checked before the source is opened, so a bad result never leaves a new
  // source standing beside an old drawing.
  PictureResult result = ReadPictureFile(resultPath);
  if (!result.ok()) {
    refused.error = resultPath + ": " + result.error;
    return refused;
  }
  if (std::string why = SourcePictureRefusal(result.bitmap); !why.empty()) {
    refused.error = resultPath + ": " + why;
    return refused;
  }
  IntakeResult opened = OpenPictureFile(ws, sourcePath, history);
  if (!opened.ok) {
    opened.error = sourcePath + ": " + opened.error;
    return opened;
  }
  ws.Drawing = std::move(result.bitmap);
  // Keeps the size fields describing the result rather than the source copy that OpenPictureFile
  // made.
  ws.UpdateSizes();
  history.SaveToHistory(ws, History::kDrawingStep, "");
  return opened;
}

}  // namespace velloria
