// Small pictures for the colour-operation tests.
#pragma once

#include <initializer_list>

#include "imaging/bitmap.h"
#include "imaging/random.h"

namespace velloria::test {

// A width x height picture filled row by row from `colours` (red + 256*green + 65536*blue).
inline Bitmap Picture(int width, int height, std::initializer_list<ColourValue> colours,
                      PixelFormat format = PixelFormat::Bgr24) {
  Bitmap b(width, height, format);
  auto it = colours.begin();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width && it != colours.end(); ++x) b.setColour(x, y, *it++);
  return b;
}

// A picture of random colours, with runs of repeated and grey pixels mixed in so that
// code which treats repeats or greys specially is exercised too.
inline Bitmap RandomPicture(int width, int height, uint32_t seed) {
  RandomGenerator random(seed);
  Bitmap b(width, height);
  ColourValue last = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int kind = random.Random(8);
      if (kind == 0) {
        const int v = random.Random(256);
        last = RgbColour(v, v, v);
      } else if (kind > 2) {
        last = RgbColour(random.Random(256), random.Random(256), random.Random(256));
      }
      b.setColour(x, y, last);
    }
  return b;
}

}  // namespace velloria::test
