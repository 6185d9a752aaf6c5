#include "captions/caption_step.h"

#include <algorithm>

#include "captions/anti_alias_text.h"
#include "captions/caption_font.h"
#include "captions/caption_placement.h"
#include "captions/clipped_area.h"
#include "imaging/english_message.h"

namespace velloria {

namespace {

bool IsRightHand(CaptionAnchor anchor) {
  return anchor == CaptionAnchor::TopRight || anchor == CaptionAnchor::MiddleRight ||
         anchor == CaptionAnchor::BottomRight;
}

// The controls' values for the caption: the anchor's, or the user's clamped into the
// controls' ranges.
CaptionPosition PlaceCaption(const CaptionSettings& settings, const QFont& font,
                             const QString& text, int drawingWidth, int drawingHeight) {
  const TextExtent extent = MeasureText(font, text);
  if (settings.anchor == CaptionAnchor::UserDefined) {
    return {std::clamp(settings.userX, LowestCaptionPosition(extent.width), drawingWidth),
            std::clamp(settings.userY, LowestCaptionPosition(extent.height), drawingHeight)};
  }
  int textWidth = extent.width;
  // A slanted last letter leans past its advance width: measured with a trailing space, a
  // right-hand caption keeps clear of the border.
  if (IsRightHand(settings.anchor) && settings.italic && !settings.bold) {
    textWidth = MeasureText(font, text + QLatin1Char(' ')).width;
  }
  return AnchorPosition(settings.anchor, drawingWidth, drawingHeight, settings.frameBorderX,
                        settings.frameBorderY, textWidth, extent.height);
}

// The caption is one line: line breaks and tabs become spaces.
QString OneLine(const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  for (QChar& c : text) {
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
      c = QLatin1Char(' ');
  }
  return text;
}

// The text as it is written: with one space after it as it reads, which for a text that
// reads right to left is at its left end, so the letters start where the measured text does.
QString WithTrailingSpace(const QString& text) {
  return text.isRightToLeft() ? QLatin1Char(' ') + text : text + QLatin1Char(' ');
}

// Each channel := (opacity * now + before * (255 - opacity)) / 255 over the area.
void BlendWithBefore(Bitmap& picture, const Bitmap& before, const ClippedArea& area, int opacity) {
  const int bpp = picture.bytesPerPixel();
  for (int i = 0; i < before.height(); ++i) {
    const uint8_t* old = before.row(i);
    uint8_t* now = picture.pixel(area.left, area.top + i);
    for (int j = 0; j < before.width(); ++j, old += bpp, now += bpp) {
      for (int c = 0; c < 3; ++c) {
        now[c] = static_cast<uint8_t>((opacity * now[c] + old[c] * (255 - opacity)) / 255);
      }
    }
  }
}

}  // namespace

CaptionPosition CaptionControlValues(const CaptionSettings& settings, int drawingWidth,
                                     int drawingHeight) {
  return PlaceCaption(settings, CaptionFont(settings, settings.pointSize), OneLine(settings.text),
                      drawingWidth, drawingHeight);
}

CaptionResult CaptionArea(const CaptionSettings& settings, int drawingWidth, int drawingHeight) {
  CaptionResult result;
  if (settings.text.empty() || drawingWidth <= 0 || drawingHeight <= 0) return result;
  if (settings.pointSize < kMinCaptionPoints || settings.pointSize > kMaxCaptionPoints) {
    result.error =
        FillMessage(N_("The text size must be between %1 and %2 points."),
                    {std::to_string(kMinCaptionPoints), std::to_string(kMaxCaptionPoints)});
    return result;
  }
  const QFont font = CaptionFont(settings, settings.pointSize);
  const QString text = OneLine(settings.text);
  const CaptionPosition position = PlaceCaption(settings, font, text, drawingWidth, drawingHeight);
  // The text is written with a trailing space; the area has room for the shadow and the
  // smoothing margin.
  const TextExtent extent = MeasureText(font, text + QLatin1Char(' '));
  result.written = true;
  result.left = CaptionLeft(position);
  result.top = CaptionTop(position);
  result.width = extent.width + 50;
  result.height = extent.height + 20;
  return result;
}

CaptionResult ApplyCaption(Bitmap& drawing, const CaptionSettings& settings) {
  CaptionResult result = CaptionArea(settings, drawing.width(), drawing.height());
  if (!result.written) return result;
  const int opacity = std::clamp(settings.opacity, 0, 255);
  const QString spaced = WithTrailingSpace(OneLine(settings.text));
  const ClippedArea area =
      ClipToPicture(drawing, result.left, result.top, result.width, result.height);
  if (area.empty()) return result;
  const Bitmap before = opacity < 255 ? CopyArea(drawing, area) : Bitmap();
  if (settings.shadow) {
    WriteAntiAlias(drawing, result.left + 1, result.top + 1, spaced, settings, settings.pointSize,
                   kBlack);
  }
  WriteAntiAlias(drawing, result.left, result.top, spaced, settings, settings.pointSize,
                 settings.colour);
  if (opacity < 255) BlendWithBefore(drawing, before, area, opacity);
  return result;
}

}  // namespace velloria
