/*
 * ApplySourceRetouch runs a fixed chain of adjustments on a picture in place and checks
 * ctx.StopRequested after the two steps that take it. ClampRetouchOrigin and RetouchPreviewSquare
 * cut a 150 x 150 square out of the source, reusing the previous square's pixels where the source
 * runs short. DrawRetouchPreviewBorder then paints a two-pixel black frame on that square.
 */
#include "engine/source_retouch.h"

#include <algorithm>
#include <cstring>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"

namespace velloria {

namespace {
// The contrast pivot of a lowered contrast, and the factor from the slider to the detail
// enhancement's strength.
constexpr int kContrastPivot = 127;
constexpr int kDetailPerContrastStep = 2;
// Blur steps at or below this value use the full 3x3 box blur; the others soften.
constexpr int kStrongBlurBelow = -3;
}  // namespace

bool ApplySourceRetouch(Bitmap& picture, const SourceRetouchSettings& s, RunContext& ctx) {
  // An empty picture counts as done.
  if (picture.empty()) return true;
  if (s.median > 0) {
    // Slider m gives filter value m + 2, so 1 gives 3. The result is kept apart, so a stop leaves
    // the picture unfiltered.
    Bitmap filtered = MedianFilter(picture, s.median + 2, ctx);
    if (ctx.StopRequested) return false;
    picture = std::move(filtered);
  }
  if (s.brightness != 0) AdjustBrightness(picture, s.brightness);
  if (s.contrast < 0) {
    AdjustContrast(picture, kContrastPivot, s.contrast);
  } else if (s.contrast > 0) {
    // Detail strength is twice the slider: 10 gives 20.
    EnhanceDetails(picture, kDetailPerContrastStep * s.contrast, ctx);
  }
  if (s.saturation != 0) {
    AdjustSaturation(picture, s.saturation, ctx);
    if (ctx.StopRequested) return false;
  }
  // At most one of the two loops runs. For a negative b, step runs from b to -1: b = -5 gives two
  // BlurImage steps (-5 and -4) and three SoftenImage steps.
  for (int i = 0; i < s.blurSharpen; ++i) Sharpen(picture);
  for (int step = s.blurSharpen; step < 0; ++step) {
    // Strictly below -3, so step -3 softens.
    if (step < kStrongBlurBelow) {
      BlurImage(picture);
    } else {
      SoftenImage(picture);
    }
  }
  return true;
}

PreviewSquareOrigin ClampRetouchOrigin(int x, int y, int sourceWidth, int sourceHeight) {
  // Example: width 400 allows x from 0 to 250; a source narrower than 150 pins x at 0.
  const int maxX = std::max(0, sourceWidth - kRetouchPreviewSide);
  const int maxY = std::max(0, sourceHeight - kRetouchPreviewSide);
  return {std::clamp(x, 0, maxX), std::clamp(y, 0, maxY)};
}

Bitmap RetouchPreviewSquare(const Bitmap& source, PreviewSquareOrigin origin,
                            const Bitmap& previous) {
  // The previous square is reused only when it is exactly 150 x 150 Bgr24.
  Bitmap square = previous.width() == kRetouchPreviewSide &&
                          previous.height() == kRetouchPreviewSide &&
                          previous.format() == PixelFormat::Bgr24
                      ? previous
                      : Bitmap(kRetouchPreviewSide, kRetouchPreviewSide);
  // A source that is not Bgr24 leaves the square unfilled.
  if (source.empty() || source.format() != PixelFormat::Bgr24) return square;
  origin = ClampRetouchOrigin(origin.x, origin.y, source.width(), source.height());
  // Example: a source 100 wide gives w = 100, and columns 100..149 keep their earlier content.
  const int w = std::min(kRetouchPreviewSide, source.width() - origin.x);
  const int h = std::min(kRetouchPreviewSide, source.height() - origin.y);
  for (int y = 0; y < h; ++y) {
    // Each row copies w pixels of 3 bytes each.
    std::memcpy(square.row(y), source.pixel(origin.x, origin.y + y), static_cast<size_t>(w) * 3);
  }
  return square;
}

void DrawRetouchPreviewBorder(Bitmap& square) {
  const int last = kRetouchPreviewSide - 1;
  // A square smaller than 150 x 150 is left unchanged.
  if (square.width() <= last || square.height() <= last) return;
  // Inset 0 paints the outer edge and inset 1 the ring just inside it.
  for (int inset = 0; inset < 2; ++inset) {
    for (int i = inset; i <= last - inset; ++i) {
      square.setColour(i, inset, 0);
      square.setColour(i, last - inset, 0);
      square.setColour(inset, i, 0);
      square.setColour(last - inset, i, 0);
    }
  }
}

}  // namespace velloria
