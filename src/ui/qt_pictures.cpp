/*
 * Lets Qt read a bitmap's rows in place without copying, copies that view to make a standalone
 * image, and reads any QImage back into a 24-bit bitmap row by row.
 */
#include "ui/qt_pictures.h"

#include <QPainter>
#include <cstring>

namespace velloria {

namespace {

QImage::Format QtFormatOf(const Bitmap& bitmap) {
  // Any format other than Bgr24 is read as 32-bit ARGB.
  return bitmap.format() == PixelFormat::Bgr24 ? QImage::Format_BGR888 : QImage::Format_ARGB32;
}

}  // namespace

QImage ViewAsQImage(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  return QImage(bitmap.row(0), bitmap.width(), bitmap.height(),
                static_cast<qsizetype>(bitmap.stride()), QtFormatOf(bitmap));
}

QImage ToQImage(const Bitmap& bitmap) { return ViewAsQImage(bitmap).copy(); }

Bitmap FromQImage(const QImage& image) {
  if (image.isNull()) return {};
  QImage rgb;
  // Alpha is flattened onto white rather than dropped, so transparent pixels come out white
  // instead of taking whatever colour they hide.
  if (image.hasAlphaChannel()) {
    rgb = QImage(image.size(), QImage::Format_BGR888);
    rgb.fill(Qt::white);
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
  } else {
    rgb = image.convertToFormat(QImage::Format_BGR888);
  }
  Bitmap out(rgb.width(), rgb.height(), PixelFormat::Bgr24);
  // Each row copies only width × 3 bytes, because a QImage's scan lines may carry padding beyond
  // the pixels.
  const size_t bytes = static_cast<size_t>(rgb.width()) * 3;
  for (int y = 0; y < rgb.height(); ++y) std::memcpy(out.row(y), rgb.constScanLine(y), bytes);
  return out;
}

}  // namespace velloria
