// Writing the drawing out: JPEG (quality 95, resolution stamped with SourceDpi), PNG
// (RGB) or BMP (24-bit); the file names proposed in the save dialogs; the
// overwrite rule; and the wallpaper file.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/workspace.h"

namespace velloria {

// The save dialog's filters, numbered as the dialog numbers them.
enum class SaveFormat { Jpeg = 1, Png = 2, Bmp = 3 };

inline constexpr char kSaveDialogFilter[] =
    "JPG Image files (*.jpg, *.jpeg)|*.jpg; *.jpeg|PNG Image files (*.png)|*.png;|"
    "BMP Image files (*.bmp)|*.bmp";
inline constexpr char kSaveDefaultExtension[] = "jpg";
inline constexpr char kOverwriteQuestion[] =
    "A file with this name already exists. Do you wish to overwrite it?";

// The name proposed by "Save the drawing as...". base is sourceName without its last four
// characters; the five parameters are written as decimal integers.
//   long names off, own source:  base + "_Velloria.jpg"
//   long names off, otherwise:   "Velloria image.jpg"
//   long names on, own source:   "Velloria_" + base + "_" + style + "_" + P1 .. "_" + P5 + ".jpg"
//   long names on, otherwise:    "Velloria image_" + style + "_" + P1 .. "_" + P5 + ".jpg"
// "Own source" means sourceName is neither empty nor "Velloria image".
std::string ProposedSaveName(const std::string& sourceName, bool parametersInName,
                             const std::string& styleName, const std::array<int, 5>& params);

// The name proposed by "Save the image in progress": "Velloria " + percent + " " +
// sourceName for an own source, else "Velloria image " + percent + ".jpg"; its extension
// is then made ".jpg".
std::string ProposedInProgressName(const std::string& sourceName, const std::string& percentText);

// The name actually written for the name chosen in the dialog: ".jpg" is appended for
// JPEG unless the last four characters, lowered, are ".jpg" (so "a.jpeg" becomes
// "a.jpeg.jpg"), ".png" likewise for PNG; BMP keeps the name as it is.
std::string SaveFileName(const std::string& chosenName, SaveFormat format);

// The format a name typed in the save dialog asks for: an extension that names a known
// format (".jpg", ".jpeg", ".png", ".bmp", any case) wins over the type box; any other
// name keeps `chosen`.
SaveFormat FormatOfTypedName(const std::string& chosenName, SaveFormat chosen);

// A proposed name with its extension made that of `format` (".jpg", ".png", ".bmp"), so
// that the name and the type box the dialog opens with agree.
std::string WithFormatExtension(const std::string& proposedName, SaveFormat format);

// The overwrite rule: a file that exists is only replaced when the question is answered
// OK. Returns true when `path` may be written (it does not exist, or `confirm` says yes).
// An empty `confirm` never overwrites.
bool MayWriteFile(const std::string& path, const std::function<bool()>& confirm);

struct SaveResult {
  bool written = false;
  std::string path;   // the name written (or that would have been)
  std::string error;  // a readable reason when a write failed; empty when declined
};

// Saves the drawing under the name chosen in the dialog, in `format`: the name follows
// SaveFileName; an existing file is only replaced when `confirmOverwrite` returns true;
// JPEG carries SourceDpi as its resolution. The write is atomic, so a failure leaves an
// existing file untouched. SaveFolder := the folder of chosenName, always;
// LastSavedFile := chosenName unless the write failed.
SaveResult SaveDrawing(Workspace& ws, const std::string& chosenName, SaveFormat format,
                       const std::function<bool()>& confirmOverwrite);

// Writes `picture` to `path` in `format` without any name rule or question (JPEG stamped
// with `dpi`). Returns false with a readable reason.
bool WritePicture(const std::string& path, const Bitmap& picture, SaveFormat format, int dpi,
                  std::string* error = nullptr);

// The wallpaper file: documentsFolder + "/Velloria.bmp".
std::string WallpaperFilePath(const std::string& documentsFolder);
// Saves the drawing there as BMP, replacing an existing file without asking.
SaveResult SaveWallpaperFile(const Workspace& ws, const std::string& documentsFolder);

}  // namespace velloria
