// The add-text window's stored settings, as the settings file carries them.
#pragma once

#include <cstdint>
#include <string>

namespace velloria {

// The stored values below use -1 for "none": the window then starts on its own choice
// (anchor 9 "Bottom right", size 12, white, scroll bars where the anchor puts them).
inline constexpr int32_t kTextNotStored = -1;

// Ten anchors: 0 "User defined", 1..9 the grid from top left to bottom right.
inline constexpr int32_t kTextAnchorCount = 10;

// Font sizes in points the text font accepts.
inline constexpr int32_t kTextFontSizeMin = 1;
inline constexpr int32_t kTextFontSizeMax = 1638;

// Largest colour value 0x00BBGGRR.
inline constexpr int32_t kLargestColourValue = 0xFFFFFF;

struct TextFontStyle {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikeout = false;

  bool operator==(const TextFontStyle&) const = default;
};

struct TextSettings {
  // The text to write.
  std::string Caption = "Velloria";
  // Stored anchor 0..9.
  int32_t Anchor = kTextNotStored;
  // Stored user-defined position, x and y.
  int32_t AnchorX = kTextNotStored;
  int32_t AnchorY = kTextNotStored;
  std::string FontName = "DejaVu Sans";
  // Stored font size in points.
  int32_t FontSize = kTextNotStored;
  TextFontStyle FontStyle;
  // Stored font colour, 0x00BBGGRR.
  int32_t FontColour = kTextNotStored;
  // The "Add shadow" box and the opacity slider 0..255. The text window keeps them while
  // the program runs; the settings file does not carry them.
  bool Shadow = true;
  int32_t Opacity = 255;

  bool operator==(const TextSettings&) const = default;
};

}  // namespace velloria
