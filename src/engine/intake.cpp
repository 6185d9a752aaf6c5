/*
 * Brings a new picture into the workspace from a file, a drop, the clipboard, a download or a
 * start-up argument. The file, drop and download paths read or fetch a Bitmap, reject it through
 * SourcePictureRefusal, and adopt it with AdoptSourcePicture, which converts it to 24-bit and
 * copies it as the drawing before touching the workspace. Pasting builds its pictures itself.
 * Every path then stores source and drawing together as one kBothSteps history step and builds the
 * status line and preview origin. A refusal or lack of memory leaves the workspace as it was,
 * while a failed history store still reports success with a warning.
 */
#include "engine/intake.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <utility>

#include "engine/download.h"
#include "engine/painting_strokes.h"
#include "imaging/codecs/jpeg_dpi.h"
#include "imaging/codecs/picture_format.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/english_message.h"

namespace velloria {

namespace {

// The cast to unsigned char is needed because std::tolower on a negative char is undefined.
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
  // Decided by the extension alone, before the file is opened.
  if (!IsLoadablePictureName(path)) {
    PictureResult refused;
    refused.error =
        FillMessage(N_("Only .jpg, .jpeg, .bmp and .png pictures can be opened: %1"), {path});
    return refused;
  }
  return ReadPictureFile(path);
}

// Stores the source and the drawing as one step; a failure only costs the undo step.
std::string StoreBoth(Workspace& ws, History& history) {
  std::string error;
  if (!history.SaveToHistory(ws, History::kBothSteps, "", &error)) {
    return FillMessage(N_("The picture was taken but could not be kept for Undo: %1"), {error});
  }
  return {};
}

IntakeResult Success(const Workspace& ws, const std::string& statusName, std::string warning) {
  IntakeResult result;
  result.ok = true;
  // On success the error field carries the history warning, if any, so callers must test ok rather
  // than an empty error.
  result.error = std::move(warning);
  result.statusText = PictureStatusText(statusName, ws.SourceWidth, ws.SourceHeight, ws.SourceDpi);
  result.previewOrigin = PreviewOriginFor(ws.SourceWidth, ws.SourceHeight);
  return result;
}

}  // namespace

std::string PictureStatusText(const std::string& name, int width, int height, int dpi) {
  // For example, photo.jpg at 4000x3000 and 300 dpi gives "photo.jpg - 4000x3000 - 300 dpi".
  return name + " - " + std::to_string(width) + "x" + std::to_string(height) + " - " +
         std::to_string(dpi) + " dpi";
}

PreviewOrigin PreviewOriginFor(int width, int height) {
  PreviewOrigin origin;
  // The origin lies 100 pixels before the centre, or at 0 for a side of at most 200. A 1000x150
  // picture gives x = 1000 / 2 - 100 = 400 and y = 0.
  origin.x = width <= 200 ? 0 : width / 2 - 100;
  origin.y = height <= 200 ? 0 : height / 2 - 100;
  return origin;
}

bool IsLoadablePictureName(const std::string& path) {
  const PictureFormat format = FormatFromExtension(path);
  return format == PictureFormat::Jpeg || format == PictureFormat::Png ||
         format == PictureFormat::Bmp;
}

std::string SourcePictureRefusal(const Bitmap& picture) {
  // An empty string means the picture may be taken; otherwise the string is the reason shown to
  // the user.
  if (picture.empty()) return N_("The picture is empty.");
  if (picture.width() > kMaxPictureWidth || picture.height() > kMaxPictureHeight) {
    return kPictureTooLarge;
  }
  return {};
}

bool AdoptSourcePicture(Workspace& ws, Bitmap picture) {
  // Both pictures are made before the workspace is touched, so running out of memory for
  // either leaves the old source and drawing in place.
  Bitmap drawing;
  try {
    // Format conversion and the copy can both allocate, so both sit inside the try.
    if (picture.format() != PixelFormat::Bgr24) picture.setFormat(PixelFormat::Bgr24);
    drawing = picture;
  } catch (const std::bad_alloc&) {
    return false;
  }
  ws.Source = std::move(picture);
  ws.Drawing = std::move(drawing);
  ws.UpdateSizes();
  ComputeMeanColour(ws.Source, ws.MeanRed, ws.MeanGreen, ws.MeanBlue);
  // While this flag is set, the next drawing snapshot is stored without a style caption (see
  // History::Store).
  ws.SourceChanged = true;
  ws.DrawingCaption.clear();
  ClearPaintingStrokes();
  PaintingStrokes().ExportIconsVisible = false;
  return true;
}

void RecordOpenedFile(Workspace& ws, const std::string& path) {
  // The resolution comes from the file's JFIF header for a JPEG name; 300 otherwise.
  ws.SourceDpi =
      FormatFromExtension(path) == PictureFormat::Jpeg ? ReadJpegDpi(path) : kDefaultJpegDpi;
  const std::filesystem::path name(path);
  ws.SourceName = name.filename().string();
  ws.LastOpenedFile = path;
  ws.OpenFolder = name.parent_path().string();
}

IntakeResult TakeSourcePicture(Workspace& ws, Bitmap picture, History& history,
                               const std::string& statusName) {
  const std::string refusal = SourcePictureRefusal(picture);
  if (!refusal.empty()) return Failure(refusal);
  if (!AdoptSourcePicture(ws, std::move(picture))) return Failure(kPictureOutOfMemory);
  return Success(ws, statusName, StoreBoth(ws, history));
}

IntakeResult LoadImageFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  // Unlike OpenPictureFile, neither the name nor the density is recorded here; the path only
  // labels the status line.
  return TakeSourcePicture(ws, std::move(read.bitmap), history, path);
}

IntakeResult OpenPictureFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  const std::string refusal = SourcePictureRefusal(read.bitmap);
  if (!refusal.empty()) return Failure(refusal);
  if (!AdoptSourcePicture(ws, std::move(read.bitmap))) return Failure(kPictureOutOfMemory);
  // Recorded before the history stores the source, whose step is labelled with its name.
  RecordOpenedFile(ws, path);
  return Success(ws, ws.SourceName, StoreBoth(ws, history));
}

IntakeResult DropImageFile(Workspace& ws, const std::string& path, History& history) {
  PictureResult read = ReadLoadablePicture(path);
  if (!read.ok()) return Failure(read.error);
  const std::string refusal = SourcePictureRefusal(read.bitmap);
  if (!refusal.empty()) return Failure(refusal);
  IntakeResult result = TakeSourcePicture(ws, std::move(read.bitmap), history, path);
  // Set after the picture is taken, and the status text is rebuilt so it shows the generic name
  // instead of the path.
  ws.SourceName = kDefaultSourceName;
  result.statusText =
      PictureStatusText(ws.SourceName, ws.SourceWidth, ws.SourceHeight, ws.SourceDpi);
  return result;
}

IntakeResult PastePicture(Workspace& ws, const Bitmap* clipboard, History& history) {
  // The new pictures are made first: running out of memory for them changes nothing.
  Bitmap source, drawing;
  bool newDrawing = false;
  try {
    if (clipboard) {
      const std::string refusal = SourcePictureRefusal(*clipboard);
      // Returning from inside the try is safe here because nothing has been changed yet.
      if (!refusal.empty()) return Failure(refusal);
      source = *clipboard;
      if (source.format() != PixelFormat::Bgr24) source.setFormat(PixelFormat::Bgr24);
    }
    const Bitmap& next = clipboard ? source : ws.Source;
    // The drawing is replaced only when its size differs from the next source. Pasting an 800x600
    // picture over an 800x600 drawing keeps the current drawing, while a paste with no clipboard
    // picture resizes the drawing back to the current source.
    newDrawing = !next.sameSize(ws.Drawing);
    if (newDrawing) drawing = next;
  } catch (const std::bad_alloc&) {
    return Failure(kPictureOutOfMemory);
  }
  if (clipboard) {
    ws.Source = std::move(source);
    ws.SourceName = kDefaultSourceName;
    ws.DrawingCaption.clear();
  }
  if (newDrawing) {
    ws.Drawing = std::move(drawing);
    // Only a new drawing marks the source as changed; a same-size paste keeps the drawing and its
    // state.
    ws.SourceChanged = true;
    ws.DrawingCaption.clear();
  }
  ws.UpdateSizes();
  return Success(ws, ws.SourceName, StoreBoth(ws, history));
}

StartupArgument ClassifyStartupArgument(const std::string& argument) {
  if (argument.empty()) return StartupArgument::Ignored;
  // The address test comes before the extension test, so a link ending in .jpg is downloaded
  // rather than opened as a file.
  if (IsWebAddress(argument)) return StartupArgument::Address;
  if (IsLoadablePictureName(argument)) return StartupArgument::Picture;
  // Lowered, so .VLR and .Vlr count as parameter files too.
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
  // Parameter files and ignored arguments get a default IntakeResult: nothing is loaded and the
  // workspace is not touched.
  return IntakeResult{};
}

}  // namespace velloria
