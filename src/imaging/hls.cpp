// The HLS colour model on the 0..240 scale: the integer conversion and the real-valued
// one of the colour boost.
#include <algorithm>

#include "imaging/colour_ops.h"
#include "imaging/hls_detail.h"
#include "imaging/numeric.h"

namespace velloria {
using namespace hls_model;

Hls RgbToHls(int red, int green, int blue) {
  const int mx = std::max({red, green, blue});
  const int mn = std::min({red, green, blue});
  Hls hls;
  hls.lightness = ((mx + mn) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  if (mx == mn) {
    hls.saturation = 0;
    hls.hue = kUndefinedHue;
    return hls;
  }
  const int d = mx - mn;
  if (hls.lightness <= kHlsMax / 2)
    hls.saturation = (d * kHlsMax + (mx + mn) / 2) / (mx + mn);
  else
    hls.saturation = (d * kHlsMax + (2 * kRgbMax - mx - mn) / 2) / (2 * kRgbMax - mx - mn);
  const int rd = ((mx - red) * (kHlsMax / 6) + d / 2) / d;
  const int gd = ((mx - green) * (kHlsMax / 6) + d / 2) / d;
  const int bd = ((mx - blue) * (kHlsMax / 6) + d / 2) / d;
  if (red == mx)
    hls.hue = bd - gd;
  else if (green == mx)
    hls.hue = kHlsMax / 3 + rd - bd;
  else
    hls.hue = 2 * kHlsMax / 3 + gd - rd;
  if (hls.hue < 0) hls.hue += kHlsMax;
  if (hls.hue > kHlsMax) hls.hue -= kHlsMax;
  return hls;
}

int HueToRgb(int m1, int m2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  int value;
  if (hue < kHlsMax / 6)
    value = m1 + ((m2 - m1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  else if (hue < kHlsMax / 2)
    value = m2;
  else if (hue < 2 * kHlsMax / 3)
    value = m1 + ((m2 - m1) * (2 * kHlsMax / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  else
    value = m1;
  return (value * kRgbMax + kHlsMax / 2) / kHlsMax;
}

Rgb HlsToRgb(int hue, int lightness, int saturation) {
  if (saturation == 0) {
    const int grey = lightness * kRgbMax / kHlsMax;
    return {grey, grey, grey};
  }
  const int m2 = lightness <= kHlsMax / 2
                     ? (lightness * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
                     : lightness + saturation - (lightness * saturation + kHlsMax / 2) / kHlsMax;
  const int m1 = 2 * lightness - m2;
  return {HueToRgb(m1, m2, hue + kHlsMax / 3), HueToRgb(m1, m2, hue),
          HueToRgb(m1, m2, hue - kHlsMax / 3)};
}

// The real-valued conversion: l = (max + min) / 510, s = (max - min) / (max + min) or
// (max - min) / (510 - max - min), hue in sixths from the largest channel. Each quantity
// is one ratio of integers, so truncating or rounding it exactly is what a careful
// floating-point evaluation gives, without its last-bit accidents.
Hls RgbToHlsReal(int red, int green, int blue) {
  const int mx = std::max({red, green, blue});
  const int mn = std::min({red, green, blue});
  const int sum = mx + mn;
  Hls hls;
  hls.lightness = sum * kHlsMax / (2 * kRgbMax);
  if (mx == mn) {
    hls.saturation = 0;
    hls.hue = kUndefinedHue;
    return hls;
  }
  const int d = mx - mn;
  hls.saturation = d * kHlsMax / (sum <= kRgbMax ? sum : 2 * kRgbMax - sum);
  int base, n;
  if (red == mx) {
    base = 0;
    n = green - blue;
  } else if (green == mx) {
    base = kHlsMax / 3;
    n = blue - red;
  } else {
    base = 2 * kHlsMax / 3;
    n = red - green;
  }
  // A hue below 0 (red towards magenta) is moved up by a full turn before rounding.
  hls.hue = static_cast<int>(base + DivRoundEven(int64_t{kHlsMax / 6} * n, d)) +
            (base == 0 && n < 0 ? kHlsMax : 0);
  return hls;
}

Rgb HlsToRgbReal(int hue, int lightness, int saturation) {
  // m1 and m2 as multiples of 1/240^2, the channel level as a multiple of 1/(240^2*40).
  const int64_t l = lightness, s = saturation;
  const int64_t m2 =
      lightness <= kHlsMax / 2 ? l * (kHlsMax + s) : kHlsMax * l + kHlsMax * s - l * s;
  const int64_t m1 = 2 * kHlsMax * l - m2;
  constexpr int64_t kLevelScale = int64_t{kHlsMax} * kHlsMax * kSixth;
  auto channel = [&](int h) {
    if (h < 0) h += kHlsMax;
    if (h > kHlsMax) h -= kHlsMax;
    int64_t level;
    if (h < kSixth)
      level = m1 * kSixth + (m2 - m1) * h;
    else if (h < kHlsMax / 2)
      level = m2 * kSixth;
    else if (h < 2 * kHlsMax / 3)
      level = m1 * kSixth + (m2 - m1) * (2 * kHlsMax / 3 - h);
    else
      level = m1 * kSixth;
    return static_cast<int>(Clamp255(DivRoundEven(level * kRgbMax, kLevelScale)));
  };
  return {channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3)};
}

}  // namespace velloria
