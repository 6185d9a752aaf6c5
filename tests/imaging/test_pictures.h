// Small pictures shared by the toolkit tests.
#pragma once

#include "imaging/bitmap.h"

namespace velloria::test_pictures {

// A picture whose every pixel tells where it came from: red = x, green = y, blue = `blue`.
inline Bitmap Numbered(int width, int height, PixelFormat format = PixelFormat::Bgr24,
                       int blue = 77) {
  Bitmap bitmap(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.setColour(x, y, RgbColour(x, y, blue));
  return bitmap;
}

}  // namespace velloria::test_pictures
