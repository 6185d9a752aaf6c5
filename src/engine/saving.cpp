/*
 * Builds the file names the save dialogs propose and the names actually written, picks the format
 * from a typed extension, and writes the drawing through the JPEG, PNG or BMP encoder. SaveDrawing
 * chains SaveFileName, the overwrite check of MayWriteFile and WritePicture, and records the
 * folder and the last saved name in the workspace. SaveWallpaperFile writes BMP to a fixed name
 * without asking.
 */
#include "engine/saving.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "imaging/codecs/file_bytes.h"
#include "imaging/codecs/jpeg_dpi.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/english_message.h"

namespace velloria {

namespace {

std::string LoweredTail(const std::string& text, size_t count) {
  // A text shorter than count is returned whole, so "jpg" never matches ".jpg".
  std::string tail = text.size() >= count ? text.substr(text.size() - count) : text;
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail;
}

bool IsOwnSource(const std::string& sourceName) {
  return !sourceName.empty() && sourceName != kDefaultSourceName;
}

std::string ParameterSuffix(const std::string& styleName, const std::array<int, 5>& params) {
  std::string suffix = "_" + styleName;
  for (int p : params) suffix += "_" + std::to_string(p);
  return suffix;
}

}  // namespace

std::string ProposedSaveName(const std::string& sourceName, bool parametersInName,
                             const std::string& styleName, const std::array<int, 5>& params) {
  const bool own = IsOwnSource(sourceName);
  // The last four characters are dropped whatever they are, and names of four characters or fewer
  // give an empty base. Example: "beach.png" with style Pencil and values 1 to 5, long names on,
  // gives "Velloria_beach_Pencil_1_2_3_4_5.jpg".
  const std::string base = sourceName.size() > 4 ? sourceName.substr(0, sourceName.size() - 4) : "";
  if (!parametersInName)
    return own ? base + "_Velloria.jpg" : std::string(kDefaultSourceName) + ".jpg";
  if (own) return "Velloria_" + base + ParameterSuffix(styleName, params) + ".jpg";
  return std::string(kDefaultSourceName) + ParameterSuffix(styleName, params) + ".jpg";
}

std::string ProposedInProgressName(const std::string& sourceName, const std::string& percentText) {
  std::string name = IsOwnSource(sourceName)
                         ? "Velloria " + percentText + " " + sourceName
                         : std::string(kDefaultSourceName) + " " + percentText + ".jpg";
  // Whatever the source's extension (".png", ".jpeg", none), the proposal is a JPEG name.
  std::filesystem::path path(name);
  // Example: "Velloria 40 beach.png" becomes "Velloria 40 beach.jpg"; a name without an extension
  // gets ".jpg" appended.
  path.replace_extension(".jpg");
  return path.string();
}

std::string SaveFileName(const std::string& chosenName, SaveFormat format) {
  switch (format) {
    case SaveFormat::Jpeg:
      // ".jpeg" is one of the dialog's own JPEG patterns, so it is kept as well.
      if (LoweredTail(chosenName, 4) == ".jpg" || LoweredTail(chosenName, 5) == ".jpeg") {
        return chosenName;
      }
      return chosenName + ".jpg";
    case SaveFormat::Png:
      return LoweredTail(chosenName, 4) == ".png" ? chosenName : chosenName + ".png";
    case SaveFormat::Bmp:
      break;
  }
  // BMP returns the chosen name unchanged, without adding an extension.
  return chosenName;
}

SaveFormat FormatOfTypedName(const std::string& chosenName, SaveFormat chosen) {
  if (LoweredTail(chosenName, 4) == ".jpg" || LoweredTail(chosenName, 5) == ".jpeg") {
    return SaveFormat::Jpeg;
  }
  if (LoweredTail(chosenName, 4) == ".png") return SaveFormat::Png;
  if (LoweredTail(chosenName, 4) == ".bmp") return SaveFormat::Bmp;
  // A known extension overrides the type box, so "a.png" typed with JPEG selected is written as
  // PNG.
  return chosen;
}

std::string WithFormatExtension(const std::string& proposedName, SaveFormat format) {
  const char* extension = format == SaveFormat::Png   ? ".png"
                          : format == SaveFormat::Bmp ? ".bmp"
                                                      : ".jpg";
  std::filesystem::path path(proposedName);
  // replace_extension swaps what follows the last dot of the file name, or appends when there is
  // none.
  path.replace_extension(extension);
  return path.string();
}

bool MayWriteFile(const std::string& path, const std::function<bool()>& confirm) {
  std::error_code ec;
  // An error while checking counts as a missing file, since exists with an error_code reports
  // false then.
  if (!std::filesystem::exists(path, ec)) return true;
  return confirm && confirm();
}

bool WritePicture(const std::string& path, const Bitmap& picture, SaveFormat format, int dpi,
                  std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  if (picture.empty()) return fail(N_("There is no picture to save."));
  std::vector<uint8_t> bytes;
  switch (format) {
    case SaveFormat::Jpeg:
      // A dpi of 0 or less is passed as 0 and skips the stamp below.
      bytes = EncodeJpeg(picture, kJpegSaveQuality, dpi > 0 ? dpi : 0);
      // The resolution stamp: dots per inch in both directions.
      if (dpi > 0 && !bytes.empty()) WriteJpegDpi(bytes.data(), bytes.size(), dpi);
      break;
    case SaveFormat::Png:
      bytes = EncodePng(picture);
      break;
    case SaveFormat::Bmp:
      bytes = EncodeBmp(picture);
      break;
  }
  // An empty result from any encoder is reported as a memory shortage.
  if (bytes.empty()) return fail(N_("There is not enough memory to save the picture."));
  std::string reason;
  if (!ReplaceFileBytes(path, bytes.data(), bytes.size(), reason)) return fail(reason);
  return true;
}

SaveResult SaveDrawing(Workspace& ws, const std::string& chosenName, SaveFormat format,
                       const std::function<bool()>& confirmOverwrite) {
  SaveResult result;
  result.path = SaveFileName(chosenName, format);
  // The folder is remembered before the overwrite question, so it changes even when the write is
  // declined or fails.
  ws.SaveFolder = std::filesystem::path(chosenName).parent_path().string();
  if (MayWriteFile(result.path, confirmOverwrite)) {
    result.written = WritePicture(result.path, ws.Drawing, format, ws.SourceDpi, &result.error);
  }
  if (result.error.empty()) ws.LastSavedFile = chosenName;
  return result;
}

std::string WallpaperFilePath(const std::string& documentsFolder) {
  return (std::filesystem::path(documentsFolder) / "Velloria.bmp").string();
}

SaveResult SaveWallpaperFile(const Workspace& ws, const std::string& documentsFolder) {
  SaveResult result;
  result.path = WallpaperFilePath(documentsFolder);
  // Goes straight to WritePicture, with no overwrite check and dpi 0.
  result.written = WritePicture(result.path, ws.Drawing, SaveFormat::Bmp, 0, &result.error);
  return result;
}

}  // namespace velloria
