#include "engine/intake.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "engine/download.h"
#include "imaging/codecs/jpeg_dpi.h"
#include "imaging/codecs/picture_format.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {

namespace {

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool StartsWithLowered(const std::string& text, const char* prefix) {
  const std::string p(prefix);
  return text.size() >= p.size() && Lowered(text.substr(0, p.size())) == p;
}

IntakeResult Failure(std::string error) {
  IntakeResult result;
  result.error = std::move(error);
  return result;
}

// Reads a picture named with one of the loadable extensions; the workspace is not touched.
PictureResult ReadLoadablePicture(const std::string& path) {
  if (!IsLoadablePictureName(path)) {
    PictureResult refused;
    refused.error = "Only .jpg, .jpeg, .bmp and .png pictures can be opened: " + path;
    return refused;
  }
  return ReadPictureFile(path);
}

}  // namespace

std::string PictureStatusText(const std::string& name, int width, int height, int dpi) {
  return name + " - " + std::to_string(width) + "x" + std::to_string(height) + " - " +
         std::to_string(dpi) + " dpi";
}

PreviewOrigin PreviewOriginFor(int width, int height) {
  PreviewOrigin origin;
  origin.x = width <= 200 ? 0 : width / 2 - 100;
  origin.y = height <= 200 ? 0 : height / 2 - 100;
  return origin;
}

bool IsLoadablePictureName(const std::string& path) {
  const PictureFormat format = FormatFromExtension(path);
  return format == PictureFormat::Jpeg || format == PictureFormat::Png ||
         format == PictureFormat::Bmp;
}

IntakeResult TakeSourcePicture(Workspace& ws, Bitmap picture, History& history,
                               const std::string& statusName) {
  if (picture.empty()) return Failure("The picture is empty.");
  if (picture.width() > kMaxPictureWidth || picture.height() > kMaxPictureHeight) {
    return Failure(kPictureTooLarge);
  }
  if (picture.format() != PixelFormat::Bgr24) picture.setFormat(PixelFormat::Bgr24);

  ws.Source = std::move(picture);
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  ws.SourceChanged = true;
  ws.DrawingCaption.clear();

  IntakeResult result;
  std::string historyError;
  if (!history.SaveToHistory(ws, History::kSourceStep, "", &historyError) ||
      !history.SaveToHistory(ws, History::kDrawingStep, "", &historyError)) {
    // The pictures are in place; only the undo step is missing.
    result.error = "The picture was opened but could not be kept for Undo: " + historyError;
  }
  result.ok = true;
  result.statusText = PictureStatusText(statusName, ws.SourceWidth, ws.SourceHeight, ws.SourceDpi);
  result.previewOrigin = PreviewOriginFor(ws.SourceWidth, ws.SourceHeight);
  return result;
}

IntakeResult LoadImageFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  return TakeSourcePicture(ws, std::move(read.bitmap), history, path);
}

IntakeResult OpenPictureFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  if (read.bitmap.empty() || read.bitmap.width() > kMaxPictureWidth ||
      read.bitmap.height() > kMaxPictureHeight) {
    return Failure(read.bitmap.empty() ? "The picture is empty." : kPictureTooLarge);
  }
  // The resolution comes from the file's JFIF header for a JPEG name; 300 otherwise.
  ws.SourceDpi = FormatFromExtension(path) == PictureFormat::Jpeg ? ReadJpegDpi(path)
                                                                  : kDefaultJpegDpi;
  const std::filesystem::path name(path);
  ws.SourceName = name.filename().string();
  ws.LastOpenedFile = path;
  ws.OpenFolder = name.parent_path().string();
  return TakeSourcePicture(ws, std::move(read.bitmap), history, ws.SourceName);
}

StartupArgument ClassifyStartupArgument(const std::string& argument) {
  if (argument.empty()) return StartupArgument::Ignored;
  if (StartsWithLowered(argument, "http://") || StartsWithLowered(argument, "https://")) {
    return StartupArgument::Address;
  }
  if (IsLoadablePictureName(argument)) return StartupArgument::Picture;
  if (Lowered(std::filesystem::path(argument).extension().string()) == ".vlr") {
    return StartupArgument::ParameterFile;
  }
  return StartupArgument::Ignored;
}

IntakeResult LoadImageAtStartup(Workspace& ws, const std::string& argument, History& history) {
  switch (ClassifyStartupArgument(argument)) {
    case StartupArgument::Address: {
      DownloadResult download = DownloadImage(argument);
      if (!download.ok()) return Failure(download.error);
      return TakeSourcePicture(ws, std::move(download.bitmap), history, kDefaultSourceName);
    }
    case StartupArgument::Picture:
      return LoadImageFile(ws, argument, history);
    case StartupArgument::ParameterFile:
    case StartupArgument::Ignored:
      break;
  }
  return IntakeResult{};
}

}  // namespace velloria
