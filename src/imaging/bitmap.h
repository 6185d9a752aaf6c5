// Bitmaps: 24-bit BGR and 32-bit BGRA pictures with row access, rows padded to 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/colour.h"
#include "imaging/pixel_store.h"

namespace velloria {

enum class PixelFormat : uint8_t { Bgr24, Bgra32 };

// The largest picture the toolkit accepts. The row tables of the pixel code hold 15001
// rows, so 15000 rows is the tallest picture; the width limit is ours: 20000 columns keeps
// a 24-bit picture (and the few working copies a style makes of it) within a few GiB.
constexpr int kMaxPictureHeight = 15000;
constexpr int kMaxPictureWidth = 20000;

// Whether a picture of this size may enter the program (sources, pastes, downloads).
constexpr bool WithinPictureLimits(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPictureWidth && height <= kMaxPictureHeight;
}

// A picture whose pixels are read and written row by row. Row 0 is the top row; a
// pixel at column x starts at byte 3*x (24-bit: blue, green, red) or 4*x (32-bit: blue,
// green, red, alpha) of its row. Each row is padded to a multiple of 4 bytes. Rows are
// stored top-down and contiguously, but pixel code should reach them through row().
class Bitmap {
 public:
  Bitmap() = default;
  // A new picture with every byte 0 (black; transparent black when 32-bit).
  Bitmap(int width, int height, PixelFormat format = PixelFormat::Bgr24);
  // A new picture filled with one colour (alpha 255 when 32-bit).
  static Bitmap Filled(int width, int height, ColourValue colour,
                       PixelFormat format = PixelFormat::Bgr24);

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == PixelFormat::Bgr24 ? 3 : 4; }
  size_t stride() const { return stride_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  bool sameSize(const Bitmap& other) const {
    return width_ == other.width_ && height_ == other.height_;
  }

  uint8_t* row(int y) { return data_.data() + static_cast<size_t>(y) * stride_; }
  const uint8_t* row(int y) const { return data_.data() + static_cast<size_t>(y) * stride_; }
  uint8_t* pixel(int x, int y) { return row(y) + static_cast<size_t>(x) * bytesPerPixel(); }
  const uint8_t* pixel(int x, int y) const {
    return row(y) + static_cast<size_t>(x) * bytesPerPixel();
  }
  // The whole pixel store, rows top-down, stride() bytes apart.
  uint8_t* data() { return data_.data(); }
  const uint8_t* data() const { return data_.data(); }
  size_t byteSize() const { return data_.size(); }

  // Pixel access in colour-value form (red + 256*green + 65536*blue); x, y must be inside.
  ColourValue colourAt(int x, int y) const;
  void setColour(int x, int y, ColourValue colour);
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Gives the picture a new size; all pixels become black (transparent black when 32-bit).
  void setSize(int width, int height);
  // Converts between 24-bit and 32-bit in place. 24 -> 32 makes every pixel opaque
  // (alpha 255); 32 -> 24 drops alpha without blending.
  void setFormat(PixelFormat format);
  // Fills every pixel with one colour (alpha 255 when 32-bit).
  void fill(ColourValue colour);

  // Two pictures are equal when size, format and every pixel byte agree (padding ignored).
  bool operator==(const Bitmap& other) const;

 private:
  static size_t StrideFor(int width, PixelFormat format);

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::Bgr24;
  size_t stride_ = 0;
  PixelStore data_;
};

}  // namespace velloria
