/*
 * Writes and reads the ".vlr" text format. FormatParameterFile emits the blocks in a fixed order,
 * and SaveParameterFile passes that text to ReplaceFileBytes. LoadParameterFile first checks
 * existence, size and line length, then ApplyParameterText parses with a LineReader. A refused
 * file therefore leaves the model untouched, while a file that is accepted but cut short changes
 * only what it reached.
 */
#include "engine/parameter_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/text_file_lines.h"
#include "imaging/codecs/file_bytes.h"
#include "imaging/english_message.h"

namespace velloria {
namespace {

constexpr char kLineEnd[] = "\r\n";
// Stripped first, so that the first "[0]" line still begins with "[".
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A signed decimal number that fits 32 bits, with an optional sign; anything else is 0.
int32_t NumberOrZero(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int64_t value = 0;
  // One above the int32 maximum, so the magnitude of -2147483648 passes the loop. The final check
  // still refuses +2147483648. The per-digit test also stops long digit strings from overflowing
  // int64.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) return 0;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(value);
}

bool BeginsBlock(std::string_view line) { return !line.empty() && line.front() == '['; }

// The length of the longest line, whatever its ending.
size_t LongestLine(std::string_view text) {
  size_t longest = 0, current = 0;
  for (const char c : text) {
    // The count restarts at every CR or LF, so a CR LF pair ends a line without adding to any
    // length.
    current = (c == '\r' || c == '\n') ? 0 : current + 1;
    longest = std::max(longest, current);
  }
  return longest;
}

}  // namespace

std::string WithParameterFileExtension(std::string name) {
  const std::string_view extension = kParameterFileExtension;
  // The comparison is case-sensitive.
  if (!std::string_view(name).ends_with(extension)) name += extension;
  return name;
}

std::string FormatParameterFile(const ParameterModel& model, const std::string& sourceName,
                                const std::string& resultName) {
  std::string text;
  auto line = [&text](std::string_view content) {
    text += content;
    text += kLineEnd;
  };
  for (int style = 0; style < kStyleCount; ++style) {
    line("[" + std::to_string(style) + "]");
    for (int32_t value : model.ParamValues[style]) line(std::to_string(value));
  }
  line(std::to_string(model.SelectedPosition));
  line(kCustomBrushesHeader);
  for (const std::string& brush : model.CustomBrushFiles) line(brush);
  line(kSourceAndResultHeader);
  line(sourceName);
  line(resultName);
  return text;
}

bool SaveParameterFile(const std::string& path, const ParameterModel& model,
                       const std::string& sourceName, const std::string& resultName,
                       std::string& error) {
  const std::string text = FormatParameterFile(model, sourceName, resultName);
  return ReplaceFileBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

ParameterFileExtras ApplyParameterText(std::string_view text, ParameterModel& model) {
  ParameterFileExtras extras;
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  LineReader reader(text);
  std::string_view line;
  bool ended = false;

  // Style blocks until a line that does not begin with "[".
  bool haveStyleLine = false;
  // The nth "[" line fills style n whatever number it carries; only the leading "[" is checked.
  // The loop stops at the end of the text, after kStyleCount blocks, or at the first line without
  // "[", which stays in `line` to be read as the position.
  for (int style = 0; style < kStyleCount && !ended && !haveStyleLine; ++style) {
    if (!reader.Next(line)) {
      ended = true;
    } else if (!BeginsBlock(line)) {
      haveStyleLine = true;
    } else {
      // Counts a block once its header is seen, even if its values are cut short.
      extras.stylesRead = style + 1;
      for (int slot = 0; slot < kParamCount && !ended; ++slot) {
        if (reader.Next(line)) {
          model.ParamValues[style][slot] = NumberOrZero(line);
        } else {
          ended = true;
        }
      }
    }
  }
  // After all kStyleCount blocks, the position is the next line.
  if (!ended && !haveStyleLine) {
    haveStyleLine = reader.Next(line);
    ended = !haveStyleLine;
  }

  if (haveStyleLine) {
    const int32_t position = NumberOrZero(line);
    // A position such as 40 or -1 keeps the current one. A non-numeric line reads as 0, which is
    // in range and is selected.
    if (position >= 0 && position < kMasterListSize) model.SelectedPosition = position;
  }
  // Runs even when the text ended early, so any loaded values are clamped to the current style's
  // slider ranges.
  model.ApplyStyleSwitch();
  // Cleared on every load, so BrushPictureBrushes gives the built-in pictures until the flag is
  // set again.
  model.CustomBrushesLoaded = false;
  if (ended || !reader.Next(line)) return extras;

  if (line == kCustomBrushesHeader) {
    extras.customBrushSection = true;
    model.CustomBrushFiles.clear();
    // Blank lines are skipped. The loop stops on the names header or at the end, leaving `line` as
    // the header so the next check needs no extra read.
    while (reader.Next(line) && line != kSourceAndResultHeader) {
      if (!line.empty()) model.CustomBrushFiles.emplace_back(line);
    }
  }
  // Without a brush section, the line read before it is tested directly as the names header.
  if (line == kSourceAndResultHeader) {
    extras.fileNamesSection = true;
    if (reader.Next(line)) {
      extras.sourceName = line;
      if (reader.Next(line)) extras.resultName = line;
    }
  }
  return extras;
}

bool LoadParameterFile(const std::string& path, ParameterModel& model, ParameterFileExtras& extras,
                       std::string& error) {
  std::error_code code;
  // A directory or other non-regular path is reported the same way as a missing file.
  if (!std::filesystem::is_regular_file(path, code)) {
    error = kParameterFileNotFound;
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadSmallFile(path, kLargestParameterFile, bytes, error)) {
    error = FillMessage(N_("The parameter file cannot be read. %1"), {error});
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Checked before any parsing, so a damaged file changes nothing in the model.
  if (LongestLine(text) > kLongestParameterLine) {
    error =
        FillMessage(N_("The parameter file is damaged: it has a line of more than %1 characters."),
                    {std::to_string(kLongestParameterLine)});
    return false;
  }
  extras = ApplyParameterText(text, model);
  return true;
}

}  // namespace velloria
