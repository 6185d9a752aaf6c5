// Colour values as the canvas takes them: red + 256 * green + 65536 * blue.
#pragma once

#include <cstdint>

namespace velloria {

using ColourValue = uint32_t;

constexpr ColourValue RgbColour(int r, int g, int b) {
  return static_cast<ColourValue>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr int RedOf(ColourValue c) { return static_cast<int>(c & 255); }
constexpr int GreenOf(ColourValue c) { return static_cast<int>((c >> 8) & 255); }
constexpr int BlueOf(ColourValue c) { return static_cast<int>((c >> 16) & 255); }

constexpr ColourValue kWhite = 16777215;
constexpr ColourValue kBlack = 0;

}  // namespace velloria
