// The settings file "Velloria.ini": the user's choices kept from one run to the next as a
// fixed sequence of lines (section headers in square brackets, each followed by a fixed
// number of value lines), ended by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame_settings.h"
#include "engine/text_settings.h"

namespace velloria {

inline constexpr char kSettingsFileName[] = "Velloria.ini";

// The main window's bounds. A width of -1 marks a window that was maximised when the
// program closed (it is then written as 0, 0, -1, -1 and the next start maximises it).
struct WindowBounds {
  static constexpr int32_t kMaximised = -1;

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 1024;
  int32_t Height = 800;

  bool IsMaximised() const { return Width == kMaximised; }
  static WindowBounds Maximised() { return {0, 0, kMaximised, kMaximised}; }
  bool operator==(const WindowBounds&) const = default;
};

// Everything the file holds. The field values are the ones in force before the file is
// read; the reader keeps them for every line it does not reach.
// The largest history budget the file may ask for (1 TiB).
inline constexpr int32_t kMostHistoryMegabytes = 1 << 20;

struct Settings {
  // Window style: 1 Charcoal, 2 Slate, 3 Obsidian, 4 the light style. The file always
  // carries 3, because the program offers no way to change the checked style entry.
  int32_t SkinNumber = 3;
  // The caller puts its own default bounds here before reading (95 % of the monitor,
  // centred) so that a file without them leaves those in place.
  WindowBounds Window;
  // "void" until a language has been chosen.
  std::string LanguageName = "void";
  std::string OpenFolder;
  std::string BrushFolder;
  FrameSettings Frames;
  // The frame kind the main window keeps besides the frames list.
  int32_t FrameKind = 1;
  // The parameters window's "Add frame" box. Written for the record; the reader skips it.
  bool AddFrame = false;
  TextSettings Text;
  // Paper texture 0..9 and texture level 0..2; -1 = not chosen yet.
  int32_t TextureNumber = -1;
  int32_t TextureWeight = -1;
  bool CheckForUpdates = true;
  bool ShowPreview = true;
  bool SaveParametersInFilename = false;
  // Threads the filters use: 0 for all of the machine's cores, else 1..kMostThreads.
  int32_t Threads = 0;
  // The product site (http:// or https://) that the update check, the online help and the
  // download and donation pages use; empty: none is configured and those commands say so.
  // Files written before it existed end before its section and keep it empty.
  std::string UpdateSite;
  // Megabytes of pictures the undo history keeps before it lets the oldest steps go: 0 for
  // a quarter of the machine's memory, else 1..kMostHistoryMegabytes. Files written before
  // it existed read as 0.
  int32_t HistoryMegabytes = 0;

  bool operator==(const Settings&) const = default;
};

// The whole file: the 49 lines in order, each ended by CR LF. A text value holding a line
// break is written up to that break, so the lines after it stay in place.
std::string WriteSettings(const Settings& settings);

// Reads the lines in order into a copy of `start`. Each header must match exactly; at the
// first one that does not (or where the text ends) reading stops and the remaining fields
// keep their `start` values. Lines may end in CR LF, LF or CR; a leading UTF-8 byte order
// mark is skipped. A number that does not parse as a 32-bit decimal integer takes the
// line's "not a number" value, or keeps its `start` value where the line has none.
Settings ReadSettings(const std::string& text, Settings start = Settings{});

// The part of one screen windows may use (without panels and docks), in desktop
// coordinates.
struct ScreenArea {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// Keeps restored bounds on a screen. The window belongs to the screen it overlaps most (the
// first screen when it overlaps none). A window starting left of or above that screen is
// moved onto it; a window reaching past its right edge, or with no width, moves to the
// screen's left and takes the screen's width; likewise downwards. A maximised window is
// left as it is, and so is everything when there is no screen.
void KeepWindowOnDesktop(WindowBounds& bounds, const std::vector<ScreenArea>& screens);

// Where the settings live: "Velloria.ini" in `executableDir` when such a file exists and
// can be replaced there (portable use); otherwise "$XDG_CONFIG_HOME/Velloria/Velloria.ini",
// with "$HOME/.config" standing in for an unset or relative XDG_CONFIG_HOME. With neither
// variable set, the file beside the executable.
std::string SettingsFilePath(const std::string& executableDir);

// Reads the file at `path` into a copy of `start`; a missing, unreadable or oversized file
// leaves `start` as it is.
Settings LoadSettingsFile(const std::string& path, Settings start = Settings{});

// Writes the file through a temporary file and a rename, creating its folder when needed,
// so a failed write keeps the previous file whole. On failure returns false and, when
// `error` is given, says why.
bool SaveSettingsFile(const std::string& path, const Settings& settings, std::string* error);

}  // namespace velloria
