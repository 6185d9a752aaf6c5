#include "captions/caption_font.h"

#include <QFontMetrics>

namespace velloria {

int CaptionPixelSize(int points) { return (points * 96 + 36) / 72; }

QFont CaptionFont(const CaptionSettings& settings, int points) {
  QFont font(QString::fromStdString(settings.fontFamily));
  font.setPixelSize(CaptionPixelSize(points));
  font.setBold(settings.bold);
  font.setItalic(settings.italic);
  font.setUnderline(settings.underline);
  font.setStrikeOut(settings.strikeOut);
  // No hinting either: glyph shapes then scale with the size, and the doubled font draws
  // the same text as the measured one, only twice as large.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

TextExtent MeasureText(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace velloria
