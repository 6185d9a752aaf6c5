// The caption's font and the text measurements the placement is computed from.
#pragma once

#include <QFont>
#include <QString>

#include "captions/caption_settings.h"

namespace velloria {

// Pixel height of a font of `points` points at 96 dots per inch, rounded to nearest, so the
// caption has the same size on every screen and in headless runs.
int CaptionPixelSize(int points);

// The caption's font at `points` points (family, bold, italic, underline and
// strike-out from the settings). The font
// is drawn without the platform's own smoothing: the caption is smoothed by drawing at twice
// the size and averaging down (see anti_alias_text.h), which needs hard-edged glyphs.
QFont CaptionFont(const CaptionSettings& settings, int points);

struct TextExtent {
  int width = 0;   // advance width of the text
  int height = 0;  // line height of the font (ascent + descent), whatever the text
};
TextExtent MeasureText(const QFont& font, const QString& text);

}  // namespace velloria
