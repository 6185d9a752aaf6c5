#include "captions/anti_alias_text.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstring>

#include "captions/caption_font.h"
#include "captions/clipped_area.h"

namespace velloria {

Bitmap EnlargeTwice(const Bitmap& picture, int left, int top, int width, int height) {
  Bitmap big(2 * width, 2 * height, PixelFormat::Bgra32);
  const int bpp = picture.bytesPerPixel();
  for (int i = 0; i < height; ++i) {
    const uint8_t* src = picture.pixel(left, top + i);
    uint8_t* upper = big.row(2 * i);
    for (int j = 0; j < width; ++j, src += bpp) {
      const uint8_t bgra[8] = {src[0], src[1], src[2], 255, src[0], src[1], src[2], 255};
      std::memcpy(upper + 8 * j, bgra, 8);
    }
    std::memcpy(big.row(2 * i + 1), upper, static_cast<size_t>(8) * width);
  }
  return big;
}

void AverageDownInto(const Bitmap& big, Bitmap& picture, int left, int top) {
  const int width = big.width() / 2;
  const int height = big.height() / 2;
  const int bpp = picture.bytesPerPixel();
  const int bigBpp = big.bytesPerPixel();
  for (int i = 0; i < height; ++i) {
    const uint8_t* upper = big.row(2 * i);
    const uint8_t* lower = big.row(2 * i + 1);
    uint8_t* out = picture.pixel(left, top + i);
    for (int j = 0; j < width; ++j, out += bpp) {
      const int a = 2 * j * bigBpp;
      const int b = a + bigBpp;
      for (int c = 0; c < 3; ++c) {
        out[c] =
            static_cast<uint8_t>((upper[a + c] + upper[b + c] + lower[a + c] + lower[b + c]) >> 2);
      }
    }
  }
}

void WriteAntiAlias(Bitmap& picture, int x, int y, const QString& text, const CaptionSettings& font,
                    int points, ColourValue colour) {
  const TextExtent extent = MeasureText(CaptionFont(font, points), text);
  const int width = extent.width + 10;
  const int height = extent.height;
  // Only the part of the area inside the picture is worked on: each pixel comes from its own
  // 2 x 2 block, so leaving out what would be clipped anyway changes no pixel.
  const ClippedArea area = ClipToPicture(picture, x, y, width, height);
  if (area.empty()) return;
  const int left = area.left;
  const int top = area.top;

  Bitmap big = EnlargeTwice(picture, left, top, area.width(), area.height());
  {
    QImage canvas(big.data(), big.width(), big.height(), static_cast<qsizetype>(big.stride()),
                  QImage::Format_RGB32);
    QPainter painter(&canvas);
    const QFont doubled = CaptionFont(font, 2 * points);
    painter.setFont(doubled);
    painter.setPen(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    // The text's top-left corner is 2 pixels left of the enlarged area's corner; the
    // enlarged area starts at (left, top), which may lie inside the text's area when clipped.
    const int originX = -2 - 2 * (left - x);
    const int originY = -2 * (top - y);
    painter.drawText(QPoint(originX, originY + QFontMetrics(doubled).ascent()), text);
  }
  AverageDownInto(big, picture, left, top);
}

}  // namespace velloria
