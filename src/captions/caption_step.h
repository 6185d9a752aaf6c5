// The text step of the finishing stage: lays one line of text on a finished drawing.
#pragma once

#include <string>

#include "captions/caption_placement.h"
#include "captions/caption_settings.h"
#include "imaging/bitmap.h"

namespace velloria {

struct CaptionResult {
  std::string error;     // why the drawing was left as it was; empty otherwise
  bool written = false;  // false for an empty caption, which changes nothing
  // The area the caption may have changed (it can reach outside the drawing): the text is
  // drawn at its top-left corner.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool ok() const { return error.empty(); }
};

// Writes settings.text on `drawing` (24- or 32-bit): the anchor's position is worked out from
// the text's measured extent (CaptionPosition in caption_placement.h); with the shadow, the
// text is first written in black one pixel right and down; then in its colour; both smoothed
// by WriteAntiAlias. Below full opacity, each channel of the area is then blended with the
// pixels that were there: (opacity * new + old * (255 - opacity)) / 255. Text reaching
// outside the drawing is clipped. Needs a QGuiApplication (the offscreen platform serves).
// An empty text or drawing changes nothing; a size outside kMinCaptionPoints..
// kMaxCaptionPoints changes nothing and gives the reason.
CaptionResult ApplyCaption(Bitmap& drawing, const CaptionSettings& settings);

// The position controls' values ApplyCaption places the caption at on a drawing of this
// size: the anchor's, or the user's clamped into the controls' ranges.
CaptionPosition CaptionControlValues(const CaptionSettings& settings, int drawingWidth,
                                     int drawingHeight);

// What ApplyCaption would report for a drawing of this size, without drawing: the area the
// caption may change, or why it would be refused. written is false for an empty text.
CaptionResult CaptionArea(const CaptionSettings& settings, int drawingWidth, int drawingHeight);

}  // namespace velloria
