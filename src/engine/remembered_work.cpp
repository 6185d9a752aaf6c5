/*
 * Saves and restores the session's work. The file holds the parameter-file text followed by a
 * finishing-options section. kFields drives both the writing and the reading, so an entry added
 * there is saved and loaded. Loading first reads the file as a parameter file, then reads the same
 * bytes again for the section.
 */
#include "engine/remembered_work.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

#include "engine/parameter_files.h"
#include "imaging/codecs/file_bytes.h"

namespace velloria {

namespace {

// Lines are written with CR LF; the reader accepts LF alone too.
constexpr char kLineEnd[] = "\r\n";

// One finishing option as the file names it, with its range.
struct OptionField {
  // In each entry exactly one of flag and number is set; the other is null.
  const char* name;
  bool FinishingOptions::*flag;
  int32_t FinishingOptions::*number;
  int32_t lowest, highest;
};

// Array order is the order the lines are written.
constexpr OptionField kFields[] = {
    {"SoftenEdges", &FinishingOptions::SoftenEdges, nullptr, 0, 1},
    {"AddFrame", &FinishingOptions::AddFrame, nullptr, 0, 1},
    {"Texture", &FinishingOptions::Texture, nullptr, 0, 1},
    {"AddText", &FinishingOptions::AddText, nullptr, 0, 1},
    {"EraseBackground", &FinishingOptions::EraseBackground, nullptr, 0, 1},
    {"DoubleStyle15", &FinishingOptions::DoubleStyle15, nullptr, 0, 1},
    {"DoubleStyle28", &FinishingOptions::DoubleStyle28, nullptr, 0, 1},
    {"TextureNumber", nullptr, &FinishingOptions::TextureNumber, -1, 9},
    {"TextureWeight", nullptr, &FinishingOptions::TextureWeight, -1, 2},
    {"TextureStrength", nullptr, &FinishingOptions::TextureStrength, 0, 100},
};

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::string RememberedWorkPath(const std::string& settingsPath) {
  return (std::filesystem::path(settingsPath).parent_path() / kRememberedWorkFileName).string();
}

std::string FormatRememberedWork(const ParameterModel& model) {
  std::string text = FormatParameterFile(model, "", "");
  text += kFinishingOptionsHeader;
  text += kLineEnd;
  for (const OptionField& field : kFields) {
    // Flags are written as 0 or 1.
    const int32_t value =
        field.flag ? (model.Options.*field.flag ? 1 : 0) : model.Options.*field.number;
    text += std::string(field.name) + "=" + std::to_string(value) + kLineEnd;
  }
  return text;
}

void ApplyFinishingOptionsText(std::string_view text, FinishingOptions& options) {
  bool inSection = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = WithoutLineEnd(text.substr(0, end));
    // A last line without a newline is still read.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!inSection) {
      // Lines before the header are skipped. The header must match exactly apart from line ends,
      // and the section then runs to the end of the text.
      inSection = line == kFinishingOptionsHeader;
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, equals);
    const std::string_view digits = line.substr(equals + 1);
    int32_t value = 0;
    const auto [rest, code] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole value must be digits with an optional minus, so " 5", "+5" and "5x" are skipped.
    if (code != std::errc() || rest != digits.data() + digits.size()) continue;
    for (const OptionField& field : kFields) {
      if (name != field.name) continue;
      // TextureStrength=250 becomes 100 and TextureNumber=-5 becomes -1. For flags, any nonzero
      // value counts as set. When a name repeats, the later line wins.
      value = std::clamp(value, field.lowest, field.highest);
      if (field.flag) {
        options.*field.flag = value != 0;
      } else {
        options.*field.number = value;
      }
    }
  }
}

bool SaveRememberedWork(const std::string& path, const ParameterModel& model, std::string& error) {
  const std::string text = FormatRememberedWork(model);
  return ReplaceFileBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

bool LoadRememberedWork(const std::string& path, ParameterModel& model, std::string& error) {
  ParameterFileExtras extras;
  // If the parameter file fails to load, the finishing options stay unchanged.
  if (!LoadParameterFile(path, model, extras, error)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  ApplyFinishingOptionsText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), model.Options);
  return true;
}

}  // namespace velloria
