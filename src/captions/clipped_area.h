// The part of a rectangle that lies inside a picture, safe for rectangles far outside it,
// and copies of the pixels there.
#pragma once

#include <algorithm>
#include <cstring>

#include "imaging/bitmap.h"

namespace velloria {

struct ClippedArea {
  int left, top, right, bottom;  // right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return left >= right || top >= bottom; }
};

inline ClippedArea ClipToPicture(const Bitmap& picture, int left, int top, int width, int height) {
  return {
      std::max(left, 0), std::max(top, 0),
      static_cast<int>(std::min<long long>(static_cast<long long>(left) + width, picture.width())),
      static_cast<int>(
          std::min<long long>(static_cast<long long>(top) + height, picture.height()))};
}

// A copy of the area's pixels, in the picture's format.
inline Bitmap CopyArea(const Bitmap& picture, const ClippedArea& area) {
  Bitmap copy(area.width(), area.height(), picture.format());
  const size_t bytes = static_cast<size_t>(copy.width()) * picture.bytesPerPixel();
  for (int i = 0; i < copy.height(); ++i) {
    std::memcpy(copy.row(i), picture.pixel(area.left, area.top + i), bytes);
  }
  return copy;
}

// Writes `copy` (made by CopyArea from a picture of the same format) back into the area.
inline void PasteArea(Bitmap& picture, const ClippedArea& area, const Bitmap& copy) {
  const size_t bytes = static_cast<size_t>(copy.width()) * picture.bytesPerPixel();
  for (int i = 0; i < copy.height(); ++i) {
    std::memcpy(picture.pixel(area.left, area.top + i), copy.row(i), bytes);
  }
}

// True when the area of the picture holds exactly the pixels of `copy`.
inline bool AreaHolds(const Bitmap& picture, const ClippedArea& area, const Bitmap& copy) {
  if (picture.format() != copy.format() || area.width() != copy.width() ||
      area.height() != copy.height() || area.right > picture.width() ||
      area.bottom > picture.height()) {
    return false;
  }
  const size_t bytes = static_cast<size_t>(copy.width()) * picture.bytesPerPixel();
  for (int i = 0; i < copy.height(); ++i) {
    if (std::memcmp(picture.pixel(area.left, area.top + i), copy.row(i), bytes) != 0) return false;
  }
  return true;
}

}  // namespace velloria
