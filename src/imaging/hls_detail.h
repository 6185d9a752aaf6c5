// Constants, rounding and the per-pair colour tables shared by the HLS code (not part of
// the toolkit's interface).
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

// --- Colours mapped through a table over (largest, smallest) channel pairs ---
//
// Lightness and saturation depend only on the largest and the smallest channel, the hue
// only on which channel is which and where the middle one lies between the two. The
// colour boosts change lightness and saturation and keep the hue, and back in RGB the
// largest channel comes out at level m2, the smallest at m1 and the middle one at the
// same relative position in between. So one table entry per pair holds the levels of
// the largest and smallest channel and what the middle channel needs; the middle
// channel's position is worked out per pixel.

constexpr int kPairs = 256 * 257 / 2;  // (largest, smallest) pairs with smallest <= largest

// Index of the pair (mx, mn), mn <= mx.
constexpr int PairIndex(int mx, int mn) { return mx * (mx + 1) / 2 + mn; }

// A colour as blue | green << 8 | red << 16, the byte order of a pixel.
constexpr uint32_t PackedColour(int blue, int green, int red) {
  return static_cast<uint32_t>(blue | green << 8 | red << 16);
}

// The colour with `top` in every channel equal to mx, `bottom` in every channel equal to
// mn and `middle` in the remaining one. Channels tied with the largest or smallest get
// its level, as the conversion gives them.
constexpr uint32_t Ranked(int b, int g, int r, int mx, int mn, int top, int bottom, int middle) {
  auto pick = [&](int c) { return c == mx ? top : c == mn ? bottom : middle; };
  return PackedColour(pick(b), pick(g), pick(r));
}

// HueToRgb's last step, the 0..240 level v as a channel: (v*255 + 120) div 240.
constexpr int ChannelLevel(int v) { return (v * kRgbMax + kHlsMax / 2) / kHlsMax; }

// EnhanceColours entries, at PairIndex, plus kGreenEntries for greens and cyans (which get
// three fifths of the boost): top | bottom << 8 | m1 << 16 | spread << 24, where top and bottom
// are the channel levels of m2 and m1 and spread = m2 - m1 on the 0..240 scale. A colour
// whose saturation ends at 0 has the grey level in top and bottom and spread 0.
constexpr int kGreenEntries = 1 << 16;
constexpr uint32_t EnhanceEntry(int top, int bottom, int m1, int spread) {
  return static_cast<uint32_t>(top | bottom << 8 | m1 << 16) | static_cast<uint32_t>(spread) << 24;
}

// Where the middle channel lies for EnhanceColours, from 0 at mn to 40 at mx: 40 minus
// RgbToHls's rounded distance a = mx - mid from the largest channel, 40*a/d, where
// d = mx - mn > 0.
constexpr int EnhancePosition(int a, int d) { return kSixth - (a * kSixth + d / 2) / d; }

// Whether RgbToHls gives the colour a hue in 81..139 (greens and cyans): red smallest
// with green largest (hue 120 - (40 - k)), or blue largest (hue 120 + (40 - k)).
constexpr bool GreenOrCyan(int b, int g, int r, int k) {
  return (r < g && g >= b && r <= b && k > 0) || (r < b && g < b && r <= g && k > 20);
}

// BoostHlsColours entries, at PairIndex: top | bottom << 8 | l << 16 | s << 24, where top
// and bottom are the channel levels of the largest and smallest channel and l, s the
// boosted lightness and saturation.
constexpr uint32_t BoostEntry(int top, int bottom, int l, int s) {
  return static_cast<uint32_t>(top | bottom << 8 | l << 16) | static_cast<uint32_t>(s) << 24;
}

// m2 of the real-valued conversion in 1/240^2: l*(240 + s) up to lightness 120, else
// 240*l + 240*s - l*s. m1 = 480*l - m2.
constexpr int RealM2(int l, int s) {
  return kHlsMax * l + (l <= kHlsMax / 2 ? l * s : kHlsMax * s - l * s);
}

// The real-valued conversion's channel for the level `level` in 1/(240^2*40):
// level*255/(240^2*40) = level*17/153600 rounded, ties to even.
constexpr int RealChannel(uint32_t level) {
  constexpr uint32_t kScale = uint32_t{kHlsMax} * kHlsMax * kSixth / 15;  // 153600
  const uint32_t x = level * (kRgbMax / 15);
  uint32_t q = x / kScale;
  const uint32_t twice = 2 * (x - q * kScale);
  q += (twice > kScale) | ((twice == kScale) & q);
  return static_cast<int>(q);
}

}  // namespace velloria::hls_model
