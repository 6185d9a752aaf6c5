// Constants and rounding shared by the HLS code (not part of the toolkit's interface).
#pragma once

#include <cstdint>

namespace velloria::hls_model {

constexpr int kHlsMax = 240;         // top of the hue, lightness and saturation scale
constexpr int kRgbMax = 255;         // top of a channel
constexpr int kUndefinedHue = 160;   // the hue given to greys
constexpr int kSixth = kHlsMax / 6;  // hue distance between a primary and a secondary colour

// num / den rounded to the nearest integer, ties to even; den > 0.
constexpr int64_t DivRoundEven(int64_t num, int64_t den) {
  const int64_t magnitude = num < 0 ? -num : num;
  int64_t q = magnitude / den;
  const int64_t twice = 2 * (magnitude % den);
  if (twice > den || (twice == den && (q & 1))) ++q;
  return num < 0 ? -q : q;
}

}  // namespace velloria::hls_model
