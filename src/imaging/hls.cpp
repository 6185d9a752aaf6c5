// The HLS colour model on the 0..240 scale and the colour operations built on it:
// EnhanceColours, BoostHlsColours, ColourizeFromSource.
#include "imaging/colour_ops.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/numeric.h"

namespace velloria {
namespace {

constexpr int kHlsMax = 240;         // top of the hue, lightness and saturation scale
constexpr int kRgbMax = 255;         // top of a channel
constexpr int kUndefinedHue = 160;   // the hue given to greys

// num / den rounded to the nearest integer, ties to even; den > 0.
constexpr int64_t DivRoundEven(int64_t num, int64_t den) {
  const int64_t magnitude = num < 0 ? -num : num;
  int64_t q = magnitude / den;
  const int64_t twice = 2 * (magnitude % den);
  if (twice > den || (twice == den && (q & 1))) ++q;
  return num < 0 ? -q : q;
}

}  // namespace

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
  const int64_t m2 = lightness <= kHlsMax / 2 ? l * (kHlsMax + s)
                                              : kHlsMax * l + kHlsMax * s - l * s;
  const int64_t m1 = 2 * kHlsMax * l - m2;
  constexpr int64_t kSixth = kHlsMax / 6;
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

namespace {

// The saturation and lightness boost of EnhanceColours for one colour.
Rgb EnhancePixel(int red, int green, int blue, int percent) {
  Hls hls = RgbToHls(red, green, blue);
  if (hls.saturation > 5) {
    // Greens and cyans get three fifths of the boost.
    const int f = (hls.hue > 80 && hls.hue < 140) ? percent * 3 / 5 : percent;
    const double gain = (120 - std::abs(hls.saturation - 120)) / 120.0 * f / 100 + 1;
    hls.saturation = std::min(static_cast<int>(Round(hls.saturation * gain)), kHlsMax);
  }
  if (hls.lightness > 10)
    hls.lightness = std::min(hls.lightness * ((255 - hls.lightness) / 50 + 100) / 100, kHlsMax);
  return HlsToRgb(hls.hue, hls.lightness, hls.saturation);
}

Rgb BoostPixel(int red, int green, int blue) {
  Hls hls = RgbToHlsReal(red, green, blue);
  if (hls.saturation > 10)
    hls.saturation = std::min(hls.saturation * ((255 - hls.saturation) / 7 + 100) / 100, kHlsMax);
  if (hls.lightness > 10)
    hls.lightness = std::min(hls.lightness * ((255 - hls.lightness) / 28 + 100) / 100, kHlsMax);
  return HlsToRgbReal(hls.hue, hls.lightness, hls.saturation);
}

void Store(uint8_t* p, const Rgb& c) {
  p[0] = static_cast<uint8_t>(Clamp255(c.blue));
  p[1] = static_cast<uint8_t>(Clamp255(c.green));
  p[2] = static_cast<uint8_t>(Clamp255(c.red));
}

template <typename PixelFn>
void MapPixels(const Bitmap& source, Bitmap& destination, PixelFn fn) {
  const int bs = source.bytesPerPixel(), bd = destination.bytesPerPixel();
  for (int y = 0; y < source.height(); ++y) {
    const uint8_t* s = source.row(y);
    uint8_t* d = destination.row(y);
    for (int x = 0; x < source.width(); ++x, s += bs, d += bd) Store(d, fn(s[2], s[1], s[0]));
  }
}

}  // namespace

void EnhanceColours(const Bitmap& source, Bitmap& destination, int percent) {
  if (!source.sameSize(destination)) return;
  MapPixels(source, destination,
            [percent](int r, int g, int b) { return EnhancePixel(r, g, b, percent); });
}

// The real-valued conversion rather than RgbToHls/HlsToRgb: it truncates lightness and
// saturation and rounds the hue, which the integer model does differently.
void BoostHlsColours(const Bitmap& source, Bitmap& destination) {
  if (!source.sameSize(destination)) return;
  MapPixels(source, destination, BoostPixel);
}

void ColourizeFromSource(const Bitmap& colour, Bitmap& drawing) {
  if (!colour.sameSize(drawing)) return;
  drawing.setFormat(PixelFormat::Bgr24);
  const int bc = colour.bytesPerPixel();
  for (int y = 0; y < drawing.height(); ++y) {
    const uint8_t* s = colour.row(y);
    uint8_t* d = drawing.row(y);
    for (int x = 0; x < drawing.width(); ++x, s += bc, d += 3) {
      const Hls hls = RgbToHls(s[2], s[1], s[0]);
      const int g = d[2];  // the drawing is grey: its red is its level
      // g runs to 255 on the 240 scale; HlsToRgb then goes above 255 and is capped.
      Store(d, HlsToRgb(hls.hue, g, hls.saturation * (255 - g) / 255));
    }
  }
}

}  // namespace velloria
