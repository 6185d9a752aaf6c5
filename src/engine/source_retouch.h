// The source retouch adjustments: brightness, contrast, saturation, blur or sharpen and a
// median simplification, run as one chain on a picture (the whole source, or the 150 x 150
// square the retouch window previews), and the pannable square itself.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

struct SourceRetouchSettings {
  int brightness = 0;   // -100..100, percent
  int contrast = 0;     // -100..100: below 0 contrast around 127, above 0 detail enhancement
  int saturation = 0;   // -100..100, percent
  int blurSharpen = 0;  // -5..5: blur steps below 0, sharpen steps above 0
  int median = 0;       // 0..9: 0 none, m a median of value m + 2
  bool neutral() const {
    return brightness == 0 && contrast == 0 && saturation == 0 && blurSharpen == 0 && median == 0;
  }
};

// The ranges of the five controls.
inline constexpr int kRetouchPercentLimit = 100;
inline constexpr int kRetouchBlurSharpenLimit = 5;
inline constexpr int kRetouchMedianLimit = 9;

// Runs the chain on `picture` in place, in this order: median filter (value m + 2, a square
// window of side 2*((m + 2) div 2) + 1) when m > 0; AdjustBrightness; contrast c:
// AdjustContrast(pivot 127, c) when c < 0, EnhanceDetails(2c) when c > 0; AdjustSaturation;
// blur/sharpen b: Sharpen b times when b > 0, else one step for each of b .. -1, BlurImage for
// the steps below -3 and SoftenImage for the others. Neutral steps are skipped. Returns false
// when ctx.StopRequested ended the median filter or the saturation early (the picture then
// holds a partial result the caller should drop).
bool ApplySourceRetouch(Bitmap& picture, const SourceRetouchSettings& settings, RunContext& ctx);

// The side of the retouch preview square and its default origin in the source.
inline constexpr int kRetouchPreviewSide = 150;
inline constexpr int kRetouchPreviewStartX = 110;
inline constexpr int kRetouchPreviewStartY = 0;

struct PreviewSquareOrigin {
  int x = 0;
  int y = 0;
};
// An origin limited to 0 .. size - 150 on each axis (0 when the source is smaller).
PreviewSquareOrigin ClampRetouchOrigin(int x, int y, int sourceWidth, int sourceHeight);

// The 150 x 150 square of `source` at `origin` (clamped as above). Where the source is
// smaller than the square, the rest stays as it is in `previous` (black when `previous` is
// not 150 x 150).
Bitmap RetouchPreviewSquare(const Bitmap& source, PreviewSquareOrigin origin,
                            const Bitmap& previous);

// The preview's border: black one-pixel squares (0,0)-(149,149) and (1,1)-(148,148).
void DrawRetouchPreviewBorder(Bitmap& square);

}  // namespace velloria
