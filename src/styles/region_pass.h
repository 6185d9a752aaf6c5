// The region-growing pass shared by the region painting (styles 8 and 9) and the cartoon
// (style 17): random seeds grow square rings that collect pixels of a colour close to the
// seed's; the 4-connected part of what was collected is painted in its mean colour.
#pragma once

#include <cstdint>

#include "assets/paper_textures.h"
#include "imaging/bitmap.h"
#include "imaging/colour.h"
#include "imaging/run_context.h"

namespace velloria {

// The mask colour of a pixel that belongs to the region being painted (red 255, green 127,
// blue 0). The hole test reads the green byte alone.
inline constexpr ColourValue kRegionMarker = 32767;
inline constexpr uint8_t kMarkerGreen = 127;

// How a region is coloured. Without a paper the region takes its mean colour (cartoon);
// with one the mean is jittered by one random draw per region and shaded by the paper
// (region painting).
struct RegionPassSettings {
  int32_t strength = 0;        // P1: coverage at which the pass ends
  int32_t simplification = 0;  // P2: colour tolerance
  const PaperArray* paper = nullptr;
  int32_t paperMean = 0;
  int32_t paperStrength = 0;  // P5 of the region painting
};

// Runs the pass over `output` (white at the start: white means unpainted) with `mask`
// (white, the source's size) as its marking picture. Returns false when a stop request
// ended it (output keeps what was painted). The caller's progress phase: 1 of 3 with the
// cartoon (reported only while the parameters window is hidden), 1 of 1 with a paper.
bool RunRegionPass(const Bitmap& source, Bitmap& output, Bitmap& mask,
                   const RegionPassSettings& settings, RunContext& ctx);

// count div (pixels div divisor), the shares of the pass; a picture of fewer than
// `divisor` pixels (where that divisor would be 0) gives count * divisor div pixels.
int64_t CoverageShare(int64_t count, int64_t pixels, int64_t divisor);

// The paper shading of one channel: clamp(m + ((paperMean - t) * 2 * strength) div 255,
// 0 .. 254).
inline uint8_t PaperShade(int m, int paperMean, int t, int strength) {
  const int v = m + ((paperMean - t) * 2 * strength) / 255;
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 254 ? 254 : v));
}

// The paper value at (x, y): column x mod 1023, row y mod 767.
inline int PaperAt(const PaperArray& paper, int64_t x, int64_t y) {
  return paper.at(static_cast<int>(x % 1023), static_cast<int>(y % 767));
}

// D, the sum of the six channel differences between a pixel and its right and lower
// neighbours (pointers to their blue bytes).
inline int NeighbourDifference(const uint8_t* p, const uint8_t* right, const uint8_t* below) {
  int d = 0;
  for (int c = 0; c < 3; ++c) {
    d += (p[c] > right[c] ? p[c] - right[c] : right[c] - p[c]);
    d += (p[c] > below[c] ? p[c] - below[c] : below[c] - p[c]);
  }
  return d;
}

inline bool IsWhite(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

// The source as a 24-bit picture: itself, or a 24-bit copy kept in `holder`.
inline const Bitmap& Source24(const Bitmap& source, Bitmap& holder) {
  if (source.format() == PixelFormat::Bgr24) return source;
  holder = source;
  holder.setFormat(PixelFormat::Bgr24);
  return holder;
}

}  // namespace velloria
