/*
 * Implements Bitmap's storage: setSize derives the padded stride and replaces the pixel store,
 * while pixel access, filling, format conversion and comparison reach rows through row().
 */
#include "imaging/bitmap.h"

#include <algorithm>
#include <cstring>

namespace velloria {

size_t Bitmap::StrideFor(int width, PixelFormat format) {
  const size_t bytes =
      static_cast<size_t>(std::max(width, 0)) * (format == PixelFormat::Bgr24 ? 3 : 4);
  // Rounds up to a multiple of 4: a 24-bit row of 5 pixels has 15 bytes and gets stride 16.
  return (bytes + 3) & ~static_cast<size_t>(3);
}

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) {
  setSize(width, height);
}

Bitmap Bitmap::Filled(int width, int height, ColourValue colour, PixelFormat format) {
  Bitmap b(width, height, format);
  b.fill(colour);
  return b;
}

void Bitmap::setSize(int width, int height) {
  // Negative sizes are clamped to 0, giving an empty picture with stride 0.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  stride_ = StrideFor(width_, format_);
  data_ = PixelStore(stride_ * static_cast<size_t>(height_));
}

ColourValue Bitmap::colourAt(int x, int y) const {
  const uint8_t* p = pixel(x, y);
  // Bytes are stored blue, green, red, so they reach RgbColour reversed; alpha is ignored.
  return RgbColour(p[2], p[1], p[0]);
}

void Bitmap::setColour(int x, int y, ColourValue colour) {
  uint8_t* p = pixel(x, y);
  p[0] = static_cast<uint8_t>(BlueOf(colour));
  p[1] = static_cast<uint8_t>(GreenOf(colour));
  p[2] = static_cast<uint8_t>(RedOf(colour));
  if (format_ == PixelFormat::Bgra32) p[3] = 255;
}

void Bitmap::fill(ColourValue colour) {
  if (empty()) return;
  const int bpp = bytesPerPixel();
  // Only the first row is filled pixel by pixel; every other row is a byte copy of it, padding
  // included.
  uint8_t* first = row(0);
  for (int x = 0; x < width_; ++x) {
    uint8_t* p = first + x * bpp;
    p[0] = static_cast<uint8_t>(BlueOf(colour));
    p[1] = static_cast<uint8_t>(GreenOf(colour));
    p[2] = static_cast<uint8_t>(RedOf(colour));
    if (bpp == 4) p[3] = 255;
  }
  for (int y = 1; y < height_; ++y) std::memcpy(row(y), first, stride_);
}

void Bitmap::setFormat(PixelFormat format) {
  if (format == format_) return;
  // Copies the three colour bytes of each pixel; going to 24-bit, the alpha byte is never read.
  Bitmap converted(width_, height_, format);
  const int from = bytesPerPixel();
  const int to = converted.bytesPerPixel();
  for (int y = 0; y < height_; ++y) {
    const uint8_t* s = row(y);
    uint8_t* d = converted.row(y);
    for (int x = 0; x < width_; ++x, s += from, d += to) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      if (to == 4) d[3] = 255;
    }
  }
  *this = std::move(converted);
}

bool Bitmap::operator==(const Bitmap& other) const {
  if (!sameSize(other) || format_ != other.format_) return false;
  // Only the pixel bytes of each row are compared, so differing padding leaves pictures equal.
  const size_t used = static_cast<size_t>(width_) * bytesPerPixel();
  for (int y = 0; y < height_; ++y)
    if (std::memcmp(row(y), other.row(y), used) != 0) return false;
  return true;
}

}  // namespace velloria
