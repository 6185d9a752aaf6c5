// Point operations: each output pixel depends only on the same input pixel.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// Each channel v becomes 255 - v, in place.
void InvertColours(Bitmap& bitmap);

// Brightness change in place, percent in -100..100: v + p*v div 100 for p <= 0,
// v + p*(255 - v) div 100 otherwise, clamped. The bitmap is set to 24-bit first.
void AdjustBrightness(Bitmap& bitmap, int percent);

// Contrast around a pivot level, in place: v + (v - pivot)*p div 100, clamped.
void AdjustContrast(Bitmap& bitmap, int pivot, int percent);

// Saturation change around each pixel's channel mean, in place. Between rows, while the
// parameters window is hidden, the message loop is served; a stop request keeps the rows
// finished so far and ends.
void AdjustSaturation(Bitmap& bitmap, int percent, RunContext& ctx);

// Integer HLS model on a 0..240 scale (hue 0 red, 80 green, 160 blue; greys have S = 0
// and hue 160).
struct Hls {
  int hue, lightness, saturation;
};
struct Rgb {
  int red, green, blue;
};
Hls RgbToHls(int red, int green, int blue);
// Results are not clamped: callers clamp where they need to.
Rgb HlsToRgb(int hue, int lightness, int saturation);

// Saturation and lightness boost in the HLS model, source -> destination (same size).
void EnhanceColours(const Bitmap& source, Bitmap& destination, int percent);

// Fixed saturation and lightness boost, source -> destination (same size); they may be
// the same bitmap.
void BoostHlsColours(const Bitmap& source, Bitmap& destination);

// The drawing takes the hue and saturation of the colour image, its own grey (red byte)
// as lightness. Same sizes.
void ColourizeFromSource(const Bitmap& colour, Bitmap& drawing);

// Linear blend then multiply blend of first and second; the result replaces second.
// Does nothing when the sizes differ. darkness must stay below 114.
void BlendMultiply(const Bitmap& first, Bitmap& second, int mix, int strength, int darkness);

}  // namespace velloria
