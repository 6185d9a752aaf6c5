#include "engine/intake.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "engine/download.h"
#include "engine/painting_strokes.h"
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

// Why a picture cannot become the source, or empty when it can.
std::string PictureRefusal(const Bitmap& picture) {
  if (picture.empty()) return "The picture is empty.";
  if (picture.width() > kMaxPictureWidth || picture.height() > kMaxPictureHeight) {
    return kPictureTooLarge;
  }
  return {};
}

// Stores the source and the drawing as one step; a failure only costs the undo step.
std::string StoreBoth(Workspace& ws, History& history) {
  std::string error;
  if (!history.SaveToHistory(ws, History::kBothSteps, "", &error)) {
    return "The picture was taken but could not be kept for Undo: " + error;
  }
  return {};
}

IntakeResult Success(const Workspace& ws, const std::string& statusName, std::string warning) {
  IntakeResult result;
  result.ok = true;
  result.error = std::move(warning);
  result.statusText = PictureStatusText(statusName, ws.SourceWidth, ws.SourceHeight, ws.SourceDpi);
  result.previewOrigin = PreviewOriginFor(ws.SourceWidth, ws.SourceHeight);
  return result;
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
  const std::string refusal = PictureRefusal(picture);
  if (!refusal.empty()) return Failure(refusal);
  if (picture.format() != PixelFormat::Bgr24) picture.setFormat(PixelFormat::Bgr24);

  ws.Source = std::move(picture);
  ws.Drawing = ws.Source;
  ws.UpdateSizes();
  ws.SourceChanged = true;
  ws.DrawingCaption.clear();
  // The strokes of the last Painting 4 run belong to the old picture.
  ClearPaintingStrokes();
  PaintingStrokes().ExportIconsVisible = false;
  return Success(ws, statusName, StoreBoth(ws, history));
}

IntakeResult LoadImageFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  return TakeSourcePicture(ws, std::move(read.bitmap), history, path);
}

IntakeResult OpenPictureFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  const std::string refusal = PictureRefusal(read.bitmap);
  if (!refusal.empty()) return Failure(refusal);
  // The resolution comes from the file's JFIF header for a JPEG name; 300 otherwise.
  ws.SourceDpi = FormatFromExtension(path) == PictureFormat::Jpeg ? ReadJpegDpi(path)
                                                                  : kDefaultJpegDpi;
  const std::filesystem::path name(path);
  ws.SourceName = name.filename().string();
  ws.LastOpenedFile = path;
  ws.OpenFolder = name.parent_path().string();
  return TakeSourcePicture(ws, std::move(read.bitmap), history, ws.SourceName);
}

IntakeResult DropImageFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  const std::string refusal = PictureRefusal(read.bitmap);
  if (!refusal.empty()) return Failure(refusal);
  IntakeResult result = TakeSourcePicture(ws, std::move(read.bitmap), history, path);
  ws.SourceName = kDefaultSourceName;
  result.statusText = PictureStatusText(ws.SourceName, ws.SourceWidth, ws.SourceHeight, ws.SourceDpi);
  return result;
}

IntakeResult PastePicture(Workspace& ws, const Bitmap* clipboard, History& history) {
  if (clipboard) {
    const std::string refusal = PictureRefusal(*clipboard);
    if (!refusal.empty()) return Failure(refusal);
    ws.Source = *clipboard;
    if (ws.Source.format() != PixelFormat::Bgr24) ws.Source.setFormat(PixelFormat::Bgr24);
    ws.SourceName = kDefaultSourceName;
    ws.DrawingCaption.clear();
  }
  if (!ws.Source.sameSize(ws.Drawing)) {
    ws.Drawing = ws.Source;
    ws.SourceChanged = true;
    ws.DrawingCaption.clear();
  }
  ws.UpdateSizes();
  return Success(ws, ws.SourceName, StoreBoth(ws, history));
}

StartupArgument ClassifyStartupArgument(const std::string& argument) {
  if (argument.empty()) return StartupArgument::Ignored;
  if (IsWebAddress(argument)) return StartupArgument::Address;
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
