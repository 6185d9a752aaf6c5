/*
 * Darkens bands along the top and left edges of a block of a 24-bit picture, and gives the picture
 * frames their shadow by also blurring the top-left corner. The first loop covers the 11 top rows,
 * where either band may apply. The second loop covers the rows below, where only the 11 left
 * columns change.
 */
#include "finishing/edge_shading.h"

#include <algorithm>
#include <cstring>

#include "imaging/filters.h"

namespace velloria {

void DarkenTopLeftEdges(Bitmap& picture, int left, int top, int width, int height) {
  const int x1 = std::min(picture.width(), left + width);
  const int y1 = std::min(picture.height(), top + height);
  for (int y = std::max(0, top); y < std::min(y1, top + 11); ++y) {
    uint8_t* row = picture.row(y);
    const int dy = y - top;
    for (int x = std::max(0, left); x < x1; ++x) {
      const int dx = x - left;
      int loss = 0;
      // The diagonal dy == dx falls to the left band. Example: dx = 3, dy = 5 loses (10 - 3) * 8 =
      // 56; the corner (0, 0) loses 80.
      if (dy <= 10 && dy < dx)
        loss = (10 - dy) * 8;
      else if (dx <= 10 && dy >= dx)
        loss = (10 - dx) * 8;
      // The max keeps each channel from going below 0 instead of wrapping.
      for (int c = 0; c < 3; ++c)
        row[3 * x + c] = static_cast<uint8_t>(std::max(0, row[3 * x + c] - loss));
    }
  }
  // Rows below the top band: only the left band darkens them.
  for (int y = std::max(std::max(0, top), top + 11); y < y1; ++y) {
    uint8_t* row = picture.row(y);
    for (int x = std::max(0, left); x < std::min(x1, left + 11); ++x) {
      const int loss = (10 - (x - left)) * 8;
      for (int c = 0; c < 3; ++c)
        row[3 * x + c] = static_cast<uint8_t>(std::max(0, row[3 * x + c] - loss));
    }
  }
}

void EdgeShadow(Bitmap& picture) {
  DarkenTopLeftEdges(picture, 0, 0, picture.width(), picture.height());
  const int w = std::min(10, picture.width());
  const int h = std::min(10, picture.height());
  // An empty picture returns here, after the darkening, which has already done nothing for it.
  if (w <= 0 || h <= 0) return;
  // The blur works on a copy that holds only the corner, so it reads and changes no pixel outside
  // those 10 x 10.
  Bitmap corner(w, h);
  for (int y = 0; y < h; ++y) std::memcpy(corner.row(y), picture.row(y), 3 * w);
  BlurImage(corner);
  for (int y = 0; y < h; ++y) std::memcpy(picture.row(y), corner.row(y), 3 * w);
}

}  // namespace velloria
