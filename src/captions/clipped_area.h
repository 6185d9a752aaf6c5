// The part of a rectangle that lies inside a picture, safe for rectangles far outside it.
#pragma once

#include <algorithm>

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

}  // namespace velloria
