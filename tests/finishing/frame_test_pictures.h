// Small pictures the frame tests work on.
#pragma once

#include "imaging/bitmap.h"

namespace velloria::frametest {

// Every pixel a different colour: red = x * 7, green = y * 11, blue = x + y (mod 256).
inline ColourValue Marked(int x, int y) { return RgbColour(x * 7, y * 11, x + y); }

inline Bitmap MarkedPicture(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, Marked(x, y));
  return b;
}

}  // namespace velloria::frametest
