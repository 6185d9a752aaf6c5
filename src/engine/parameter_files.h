// Parameter files (".vlr"): the five values of every style, the selected master-list
// position, the custom brushes of Painting 4 and the last source and result file names.
// Text lines ending in CR LF:
//   "[0]", five values of style 0, "[1]", five values of style 1, ... "[31]", five values,
//   the MasterStyleList position, "[Custom brushes - Painting 4]", one brush file per line,
//   "[Source and result filenames]", the source file name, the result file name.
// Resetting all parameters is ParameterModel::ResetAll.
#pragma once

#include <string>
#include <string_view>

#include "engine/parameter_model.h"
#include "imaging/english_message.h"

namespace velloria {

inline constexpr char kParameterFileExtension[] = ".vlr";
inline constexpr char kProposedParameterFileName[] = "Params.vlr";
inline constexpr char kCustomBrushesHeader[] = "[Custom brushes - Painting 4]";
inline constexpr char kSourceAndResultHeader[] = "[Source and result filenames]";
inline constexpr char kParameterFileNotFound[] = N_("File not found");
// A parameter file the program writes is a few kilobytes even with hundreds of brushes;
// larger files, or lines longer than any file name, are refused as they are found.
inline constexpr size_t kLargestParameterFile = size_t{1} << 20;
inline constexpr size_t kLongestParameterLine = 4096;

// The name the save command writes to: ".vlr" is appended unless the name's last four
// characters are exactly ".vlr" (so "x.VLR" becomes "x.VLR.vlr").
std::string WithParameterFileExtension(std::string name);

// The whole file as it is written.
std::string FormatParameterFile(const ParameterModel& model, const std::string& sourceName,
                                const std::string& resultName);

// Writes the file crash-safely (temporary file, then rename). On failure returns false and
// sets `error`.
bool SaveParameterFile(const std::string& path, const ParameterModel& model,
                       const std::string& sourceName, const std::string& resultName,
                       std::string& error);

// What a load found besides the values: the caller opens the brushes and pictures.
struct ParameterFileExtras {
  int stylesRead = 0;               // style blocks found ("[" lines), at most 32
  bool customBrushSection = false;  // the brush section was there: CustomBrushFiles replaced
  bool fileNamesSection = false;    // the source-and-result section was there
  std::string sourceName;
  std::string resultName;
};

// Applies a parameter file's text to the model. Style blocks are read in order until a
// line that does not begin with "["; that line is the master-list position, which is then
// selected (a position outside 0..39 keeps the current one) and the style switch runs. A
// value that is not a signed 32-bit decimal number reads as 0. Where the text ends early,
// whatever was not read keeps its current value. Lines may end in CR LF, LF or CR.
ParameterFileExtras ApplyParameterText(std::string_view text, ParameterModel& model);

// Reads a parameter file and applies it. A missing file gives false with
// kParameterFileNotFound and leaves the model alone; a file that cannot be read, is larger
// than kLargestParameterFile or has a line longer than kLongestParameterLine gives false
// with the reason and leaves the model alone.
bool LoadParameterFile(const std::string& path, ParameterModel& model, ParameterFileExtras& extras,
                       std::string& error);

}  // namespace velloria
