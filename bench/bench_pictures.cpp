/*
 * Builds the deterministic photo-like test pictures and the default-parameter lookup that the
 * benchmarks share. MakePhotoLike makes each pixel from a vertical gradient, a sine texture, a
 * flat disc and dark stripes near the bottom, then adds noise from a fixed-seed generator.
 * Photo12MP and Preview220 keep their picture in a function-local static, so it is built on the
 * first call only.
 */
#include "bench_pictures.h"

#include <cmath>

#include "engine/parameter_model.h"
#include "imaging/numeric.h"
#include "imaging/random.h"

namespace velloria::bench {

Bitmap MakePhotoLike(int width, int height) {
  Bitmap b(width, height);
  RandomGenerator rng(20261214);
  const double cx = width * 0.62, cy = height * 0.4, radius = std::min(width, height) * 0.22;
  for (int y = 0; y < height; ++y) {
    uint8_t* p = b.row(y);
    // Dividing by max(height - 1, 1) makes fy run from 0 on the top row to exactly 1 on the bottom
    // row, and it avoids a division by zero for a one-row picture.
    const double fy = static_cast<double>(y) / std::max(height - 1, 1);
    for (int x = 0; x < width; ++x, p += 3) {
      const double fx = static_cast<double>(x) / std::max(width - 1, 1);
      // Sky-to-ground light, a textured band, a bright disc with a hard edge, noise.
      double r = 90 + 120 * fy, g = 140 + 60 * (1 - fy), bl = 200 - 150 * fy;
      const double wave = 25 * std::sin(fx * 40 + 8 * std::sin(fy * 9)) * std::sin(fy * 31);
      r += wave;
      g += wave * 0.8;
      bl -= wave * 0.5;
      const double dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy < radius * radius) {
        r = 235;
        g = 205 - 40 * fy;
        bl = 120;
      }
      // The stripes appear only in the lowest 30 percent of the picture: fmod(fx * 23, 1) wraps 23
      // times across the width. With a width of 4000, each period is about 174 pixels and each
      // dark stripe is about 14 pixels wide.
      if (fy > 0.7 && std::fmod(fx * 23, 1.0) < 0.08) {
        r *= 0.4;
        g *= 0.4;
        bl *= 0.4;
      }
      const int noise = rng.Random(21) - 10;
      // The channels are written blue, green, red, and Clamp255 keeps each value plus its noise
      // inside the byte range.
      p[0] = static_cast<uint8_t>(Clamp255(static_cast<int>(bl) + noise));
      p[1] = static_cast<uint8_t>(Clamp255(static_cast<int>(g) + noise));
      p[2] = static_cast<uint8_t>(Clamp255(static_cast<int>(r) + noise));
    }
  }
  return b;
}

const Bitmap& Photo12MP() {
  static const Bitmap picture = MakePhotoLike(4000, 3000);
  return picture;
}

const Bitmap& Preview220() {
  static const Bitmap picture = MakePhotoLike(220, 220);
  return picture;
}

StyleParams DefaultParams(int style) { return ParameterModel::ParamDefaults()[style]; }

}  // namespace velloria::bench
