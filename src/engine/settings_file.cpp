#include "engine/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/text_file_lines.h"
#include "imaging/codecs/file_bytes.h"
#include "imaging/english_message.h"
#include "imaging/parallel_rows.h"

namespace velloria {
namespace {

// How a line is written and read.
enum class LineKind : uint8_t {
  Header,          // the section name, checked exactly
  SkinNumber,      // always written as 3; read when "1".."4"
  WindowPosition,  // left or top; written as 0 when maximised
  WindowWidth,     // "-1" marks a maximised window (width and height -1)
  WindowHeight,    // "-1" leaves the height alone
  Text,            // a line of text as it stands
  Integer,         // a decimal number with a range
  Colour,          // a decimal colour value 0x00BBGGRR
  FrameKind,       // the frames list index and the main window's frame kind
  EditNumber,      // an edit's text, whose number also sets its up-down
  CheckedWord,     // "Checked" or "Unchecked"; skipped when read
  StyleWords,      // "Bold Italic Underline Strikeout " for the styles set
  Boolean,         // "True" or "False"; anything but "True" reads as false
};

// What a number outside the line's range does: clamped as the control showing it would,
// or taken as not a number.
enum class Beyond : uint8_t { Clamp, NotANumber };

constexpr int32_t kAnyMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kAnyMax = std::numeric_limits<int32_t>::max();

struct SettingsLine {
  LineKind kind;
  const char* header = nullptr;
  std::string& (*text)(Settings&) = nullptr;
  int32_t& (*integer)(Settings&) = nullptr;
  ColourValue& (*colour)(Settings&) = nullptr;
  bool& (*flag)(Settings&) = nullptr;
  int32_t min = kAnyMin;
  int32_t max = kAnyMax;
  Beyond beyond = Beyond::NotANumber;
  // -1 ("not stored") is taken as well as the range.
  bool orNotStored = false;
  // The value a line that is not a number gives; without one the field keeps its value.
  std::optional<int32_t> notANumber = std::nullopt;
};

constexpr SettingsLine Header(const char* name) {
  return {.kind = LineKind::Header, .header = name};
}

// The number a window bound that is not a number gives.
constexpr int32_t kWindowWidthNotANumber = 1024;
constexpr int32_t kWindowHeightNotANumber = 800;
// The skin number line: the checked window-style entry, which never changes from Obsidian.
constexpr int32_t kWrittenSkinNumber = 3;
constexpr int32_t kSkinNumberCount = 4;
// Fallbacks of the frame kind line that is not a valid kind: the list's first entry, and
// the main window's own starting kind.
constexpr int32_t kFrameListNotANumber = 0;
constexpr int32_t kMainFrameKindNotANumber = 1;
// The text font size a line that is not a number gives.
constexpr int32_t kTextFontSizeNotANumber = 20;
// Paper textures 0..9 and texture levels 0..2, -1 = not chosen yet.
constexpr int32_t kTextureNumberMax = 9;
constexpr int32_t kTextureWeightMax = 2;

// The file, line by line.
constexpr SettingsLine kLines[] = {
    Header("[Skin number]"),
    {.kind = LineKind::SkinNumber, .integer = [](Settings& s) -> int32_t& { return s.SkinNumber; }},
    Header("[Main window size and position]"),
    {.kind = LineKind::WindowPosition,
     .integer = [](Settings& s) -> int32_t& { return s.Window.Left; },
     .notANumber = 0},
    {.kind = LineKind::WindowPosition,
     .integer = [](Settings& s) -> int32_t& { return s.Window.Top; },
     .notANumber = 0},
    {.kind = LineKind::WindowWidth, .notANumber = kWindowWidthNotANumber},
    {.kind = LineKind::WindowHeight, .notANumber = kWindowHeightNotANumber},
    Header("[Language]"),
    {.kind = LineKind::Text, .text = [](Settings& s) -> std::string& { return s.LanguageName; }},
    Header("[Directories]"),
    {.kind = LineKind::Text, .text = [](Settings& s) -> std::string& { return s.OpenFolder; }},
    {.kind = LineKind::Text, .text = [](Settings& s) -> std::string& { return s.BrushFolder; }},
    Header("[Frames]"),
    {.kind = LineKind::FrameKind},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Frames.RealisticPicture; },
     .min = kRealisticFrameMin,
     .max = kRealisticFrameMax,
     .beyond = Beyond::Clamp},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Frames.ColouredPicture; },
     .min = kColouredFrameMin,
     .max = kColouredFrameMax,
     .beyond = Beyond::Clamp},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Frames.SpareCounter; }},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Frames.TintRed; },
     .min = kFrameTintMin,
     .max = kFrameTintMax,
     .beyond = Beyond::Clamp},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Frames.TintGreen; },
     .min = kFrameTintMin,
     .max = kFrameTintMax,
     .beyond = Beyond::Clamp},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Frames.TintBlue; },
     .min = kFrameTintMin,
     .max = kFrameTintMax,
     .beyond = Beyond::Clamp},
    {.kind = LineKind::Colour,
     .colour = [](Settings& s) -> ColourValue& { return s.Frames.FrameFillColour; }},
    {.kind = LineKind::Colour,
     .colour = [](Settings& s) -> ColourValue& { return s.Frames.FrameLineColour; }},
    {.kind = LineKind::EditNumber,
     .text = [](Settings& s) -> std::string& { return s.Frames.MarginText; },
     .integer = [](Settings& s) -> int32_t& { return s.Frames.Margin; },
     .min = kFrameMarginMin,
     .max = kFrameMarginMax,
     .beyond = Beyond::Clamp,
     .notANumber = 0},
    {.kind = LineKind::EditNumber,
     .text = [](Settings& s) -> std::string& { return s.Frames.PanelSpacingText; },
     .integer = [](Settings& s) -> int32_t& { return s.Frames.PanelSpacing; },
     .min = kPanelSpacingMin,
     .max = kPanelSpacingMax,
     .beyond = Beyond::Clamp,
     .notANumber = 0},
    {.kind = LineKind::CheckedWord, .flag = [](Settings& s) -> bool& { return s.AddFrame; }},
    Header("[Text]"),
    {.kind = LineKind::Text, .text = [](Settings& s) -> std::string& { return s.Text.Caption; }},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Text.Anchor; },
     .min = 0,
     .max = kTextAnchorCount - 1,
     .orNotStored = true},
    {.kind = LineKind::Integer, .integer = [](Settings& s) -> int32_t& { return s.Text.AnchorX; }},
    {.kind = LineKind::Integer, .integer = [](Settings& s) -> int32_t& { return s.Text.AnchorY; }},
    {.kind = LineKind::Text, .text = [](Settings& s) -> std::string& { return s.Text.FontName; }},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Text.FontSize; },
     .min = kTextFontSizeMin,
     .max = kTextFontSizeMax,
     .orNotStored = true,
     .notANumber = kTextFontSizeNotANumber},
    {.kind = LineKind::StyleWords},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Text.FontColour; },
     .min = 0,
     .max = kLargestColourValue,
     .orNotStored = true},
    Header("[Texture]"),
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.TextureNumber; },
     .min = 0,
     .max = kTextureNumberMax,
     .orNotStored = true,
     .notANumber = 0},
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.TextureWeight; },
     .min = 0,
     .max = kTextureWeightMax,
     .orNotStored = true,
     .notANumber = 0},
    Header("[Update]"),
    {.kind = LineKind::Boolean, .flag = [](Settings& s) -> bool& { return s.CheckForUpdates; }},
    Header("[Preview]"),
    {.kind = LineKind::Boolean, .flag = [](Settings& s) -> bool& { return s.ShowPreview; }},
    Header("[SaveParametersInFilename]"),
    {.kind = LineKind::Boolean,
     .flag = [](Settings& s) -> bool& { return s.SaveParametersInFilename; }},
    Header("[Threads]"),
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.Threads; },
     .min = 0,
     .max = kMostThreads,
     .beyond = Beyond::Clamp,
     .notANumber = 0},
    Header("[UpdateSite]"),
    {.kind = LineKind::Text, .text = [](Settings& s) -> std::string& { return s.UpdateSite; }},
    Header("[HistoryMegabytes]"),
    {.kind = LineKind::Integer,
     .integer = [](Settings& s) -> int32_t& { return s.HistoryMegabytes; },
     .min = 0,
     .max = kMostHistoryMegabytes,
     .beyond = Beyond::Clamp,
     .notANumber = 0},
};

static_assert(std::size(kLines) == 49, "the file has 49 lines");

// The style words in the order they are written.
struct StyleWord {
  const char* word;
  bool TextFontStyle::*flag;
};
constexpr StyleWord kStyleWords[] = {
    {"Bold", &TextFontStyle::Bold},
    {"Italic", &TextFontStyle::Italic},
    {"Underline", &TextFontStyle::Underline},
    {"Strikeout", &TextFontStyle::Strikeout},
};

constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Larger files are not settings files; they are left unread.
constexpr std::uintmax_t kLargestSettingsFile = 1 << 20;

// The number on the line after the line's range and "not a number" rules; nothing when the
// field keeps its value.
std::optional<int32_t> NumberFor(const SettingsLine& entry, const std::string& line) {
  std::optional<int32_t> value = ParseTextInteger(line);
  if (value && (*value < entry.min || *value > entry.max) &&
      !(entry.orNotStored && *value == kTextNotStored)) {
    if (entry.beyond == Beyond::Clamp) return std::clamp(*value, entry.min, entry.max);
    value.reset();
  }
  return value ? value : entry.notANumber;
}

// The lines of the text, ended by CR LF, LF or CR; a last line without an end counts.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// A text value up to its first line break.
std::string_view OneLine(const std::string& value) {
  return std::string_view(value).substr(0, value.find_first_of("\r\n"));
}

void WriteValue(const SettingsLine& entry, Settings& s, std::string& out) {
  const WindowBounds& window = s.Window;
  switch (entry.kind) {
    case LineKind::Header:
      out += entry.header;
      break;
    case LineKind::SkinNumber:
      out += std::to_string(kWrittenSkinNumber);
      break;
    case LineKind::WindowPosition:
      out += std::to_string(window.IsMaximised() ? 0 : entry.integer(s));
      break;
    case LineKind::WindowWidth:
      out += std::to_string(window.IsMaximised() ? WindowBounds::kMaximised : window.Width);
      break;
    case LineKind::WindowHeight:
      out += std::to_string(window.IsMaximised() ? WindowBounds::kMaximised : window.Height);
      break;
    case LineKind::Text:
    case LineKind::EditNumber:
      out += OneLine(entry.text(s));
      break;
    case LineKind::Integer:
      out += std::to_string(entry.integer(s));
      break;
    case LineKind::Colour:
      out += std::to_string(entry.colour(s));
      break;
    case LineKind::FrameKind:
      out += std::to_string(s.Frames.Kind);
      break;
    case LineKind::CheckedWord:
      out += entry.flag(s) ? "Checked" : "Unchecked";
      break;
    case LineKind::StyleWords:
      for (const StyleWord& style : kStyleWords) {
        if (s.Text.FontStyle.*style.flag) out += std::string(style.word) + " ";
      }
      break;
    case LineKind::Boolean:
      out += entry.flag(s) ? "True" : "False";
      break;
  }
}

void ReadValue(const SettingsLine& entry, const std::string& line, Settings& s) {
  switch (entry.kind) {
    case LineKind::Header:
    case LineKind::CheckedWord:
      break;
    case LineKind::SkinNumber:
      if (line.size() == 1 && line[0] >= '1' && line[0] < '1' + kSkinNumberCount) {
        entry.integer(s) = line[0] - '0';
      }
      break;
    case LineKind::WindowWidth:
      // -1 is read as every number is, blanks around it allowed.
      if (ParseTextInteger(line) == WindowBounds::kMaximised) {
        s.Window.Width = WindowBounds::kMaximised;
        s.Window.Height = WindowBounds::kMaximised;
      } else {
        s.Window.Width = *NumberFor(entry, line);
      }
      break;
    case LineKind::WindowHeight:
      if (ParseTextInteger(line) != -1) s.Window.Height = *NumberFor(entry, line);
      break;
    case LineKind::Text:
      entry.text(s) = line;
      break;
    case LineKind::EditNumber:
      entry.text(s) = line;
      entry.integer(s) = *NumberFor(entry, line);
      break;
    case LineKind::WindowPosition:
    case LineKind::Integer:
      if (const auto n = NumberFor(entry, line)) entry.integer(s) = *n;
      break;
    case LineKind::Colour:
      if (const auto n = ParseTextInteger(line); n && *n >= 0 && *n <= kLargestColourValue) {
        entry.colour(s) = static_cast<ColourValue>(*n);
      }
      break;
    case LineKind::FrameKind: {
      const auto n = ParseTextInteger(line);
      const bool valid = n && *n >= 0 && *n < kFrameKindCount;
      s.Frames.Kind = valid ? *n : kFrameListNotANumber;
      s.FrameKind = valid ? *n : kMainFrameKindNotANumber;
      break;
    }
    case LineKind::StyleWords:
      for (const StyleWord& style : kStyleWords) {
        if (line.find(style.word) != std::string::npos) s.Text.FontStyle.*style.flag = true;
      }
      break;
    case LineKind::Boolean:
      entry.flag(s) = line == "True";
      break;
  }
}

std::string JoinPath(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A regular file that this user may replace: the file and its folder are writable (the
// file is replaced through a temporary file in the same folder).
bool IsReplaceableFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return ::access(path.c_str(), W_OK) == 0 && ::access(FolderOf(path).c_str(), W_OK) == 0;
}

}  // namespace

std::string WriteSettings(const Settings& settings) {
  Settings values = settings;  // the line accessors reach fields of a working copy
  std::string out;
  for (const SettingsLine& entry : kLines) {
    WriteValue(entry, values, out);
    out += kLineEnd;
  }
  return out;
}

Settings ReadSettings(const std::string& text, Settings start) {
  std::string_view body = text;
  if (body.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    body.remove_prefix(kUtf8ByteOrderMark.size());
  }
  const std::vector<std::string> lines = SplitLines(body);
  size_t next = 0;
  for (const SettingsLine& entry : kLines) {
    if (next == lines.size()) break;
    const std::string& line = lines[next++];
    if (entry.kind == LineKind::Header && line != entry.header) break;
    ReadValue(entry, line, start);
  }
  return start;
}

namespace {

int64_t Overlap(int64_t start1, int64_t length1, int64_t start2, int64_t length2) {
  return std::max<int64_t>(0,
                           std::min(start1 + length1, start2 + length2) - std::max(start1, start2));
}

// Fits one axis of the window into [areaStart, areaStart + areaLength).
void KeepAxisOnScreen(int32_t& start, int32_t& length, int32_t areaStart, int32_t areaLength) {
  if (start < areaStart) start = areaStart;
  if (length <= 0 || int64_t{areaStart} + areaLength < int64_t{start} + length) {
    start = areaStart;
    length = areaLength;
  }
}

}  // namespace

void KeepWindowOnDesktop(WindowBounds& bounds, const std::vector<ScreenArea>& screens) {
  if (bounds.IsMaximised() || screens.empty()) return;
  const ScreenArea* home = &screens.front();
  int64_t best = 0;
  for (const ScreenArea& screen : screens) {
    const int64_t shared =
        Overlap(bounds.Left, std::max(bounds.Width, 0), screen.Left, screen.Width) *
        Overlap(bounds.Top, std::max(bounds.Height, 0), screen.Top, screen.Height);
    if (shared > best) {
      best = shared;
      home = &screen;
    }
  }
  KeepAxisOnScreen(bounds.Left, bounds.Width, home->Left, home->Width);
  KeepAxisOnScreen(bounds.Top, bounds.Height, home->Top, home->Height);
}

std::string SettingsFilePath(const std::string& executableDir) {
  const std::string beside = JoinPath(executableDir, kSettingsFileName);
  if (IsReplaceableFile(beside)) return beside;
  std::string configHome;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    configHome = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    configHome = JoinPath(home, ".config");
  } else {
    return beside;
  }
  return JoinPath(JoinPath(configHome, "Velloria"), kSettingsFileName);
}

Settings LoadSettingsFile(const std::string& path, Settings start) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestSettingsFile) return start;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadFileBytes(path, bytes, error)) return start;
  return ReadSettings(std::string(bytes.begin(), bytes.end()), std::move(start));
}

bool SaveSettingsFile(const std::string& path, const Settings& settings, std::string* error) {
  std::string reason;
  const std::string folder = FolderOf(path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    reason = FillMessage(N_("The folder %1 cannot be created: %2."), {folder, ec.message()});
  } else {
    const std::string text = WriteSettings(settings);
    if (ReplaceFileBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                         reason)) {
      return true;
    }
  }
  if (error) *error = reason;
  return false;
}

}  // namespace velloria
