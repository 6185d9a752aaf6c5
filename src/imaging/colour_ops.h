// Point operations: each output pixel depends only on the same input pixel.
//
// The operations work on 24-bit pictures; where a 32-bit picture is passed anyway, blue,
// green and red are processed and alpha is left alone (AdjustBrightness converts to
// 24-bit first, ColourizeFromSource sets the drawing to 24-bit).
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

// Saturation change around each pixel's channel mean m = (r + g + b) div 3, in place:
// c + p*(c - m) div 100, clamped. Between rows, while the parameters window is hidden,
// the message loop is served; a stop request keeps the rows finished so far and ends.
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
// Results are not clamped: callers clamp where they need to. Note the argument order:
// hue, lightness, saturation.
Rgb HlsToRgb(int hue, int lightness, int saturation);
// One channel of HlsToRgb: the level at `hue` (wrapped once into 0..240) between m1 and
// m2 on the 0..240 scale, returned on the 0..255 scale: (value*255 + 120) div 240.
int HueToRgb(int m1, int m2, int hue);

// The real-valued HLS conversion of the colour boost, on the same 0..240 scales:
// lightness and saturation are truncated, hue rounded (ties to even); back to RGB each
// channel is rounded (ties to even) and capped at 255. Evaluated exactly, in integers,
// so the result does not depend on floating-point rounding.
Hls RgbToHlsReal(int red, int green, int blue);
Rgb HlsToRgbReal(int hue, int lightness, int saturation);

// Saturation and lightness boost in the HLS model, source -> destination (same size;
// they may be the same bitmap). Does nothing when the sizes differ.
void EnhanceColours(const Bitmap& source, Bitmap& destination, int percent);

// Fixed saturation and lightness boost through the real-valued HLS conversion,
// source -> destination (same size; they may be the same bitmap). Does nothing when the
// sizes differ.
void BoostHlsColours(const Bitmap& source, Bitmap& destination);

// The drawing takes the hue and saturation of the colour image, its own grey (red byte)
// as lightness. Same sizes; does nothing when they differ.
void ColourizeFromSource(const Bitmap& colour, Bitmap& drawing);

// Linear blend then multiply blend of first and second; the result replaces second.
// Does nothing when the sizes differ. darkness above 113 is taken as 113, which keeps
// the divisor 455 - 4*darkness positive.
void BlendMultiply(const Bitmap& first, Bitmap& second, int mix, int strength, int darkness);

}  // namespace velloria
