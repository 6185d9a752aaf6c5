// Small procedural-drawing helpers the artwork generators share: float planes, periodic
// value noise, anti-aliased ribbons (strokes along one axis) and conversion to bitmaps.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/pixel_store.h"
#include "imaging/random.h"

namespace velloria::art {

// A width x height plane of floats, row-major. Used for ink coverage (0 = paper,
// 1 = full ink), heights and grey levels alike. Its store is a PixelStore, so a large plane
// costs a few huge-page faults rather than thousands of small ones.
class Plane {
 public:
  Plane() = default;
  Plane(int w, int h, float value = 0.0f)
      : width(w), height(h), store_(static_cast<size_t>(w) * h * sizeof(float)) {
    if (value != 0.0f) std::fill(begin(), end(), value);
  }

  float& at(int x, int y) { return data()[static_cast<size_t>(y) * width + x]; }
  float at(int x, int y) const { return data()[static_cast<size_t>(y) * width + x]; }
  float* row(int y) { return data() + static_cast<size_t>(y) * width; }
  const float* row(int y) const { return data() + static_cast<size_t>(y) * width; }

  // All values in row order.
  float* data() { return reinterpret_cast<float*>(store_.data()); }
  const float* data() const { return reinterpret_cast<const float*>(store_.data()); }
  size_t size() const { return static_cast<size_t>(width) * height; }
  float& operator[](size_t i) { return data()[i]; }
  float operator[](size_t i) const { return data()[i]; }
  float* begin() { return data(); }
  float* end() { return data() + size(); }
  const float* begin() const { return data(); }
  const float* end() const { return data() + size(); }

  int width = 0;
  int height = 0;

 private:
  PixelStore store_;  // zero-initialised bytes
};

// i mod n in 0 .. n - 1 for any sign of i.
inline int Wrap(int i, int n) {
  const int r = i % n;
  return r < 0 ? r + n : r;
}

// The pixel whose centre is nearest to coordinate v, for v > -4096: a shifted truncation,
// much cheaper than a rounding call in hot loops.
inline int NearestPixel(float v) { return static_cast<int>(v + 4096.5f) - 4096; }

// 0 below e0, 1 above e1, a smooth cubic step between.
inline float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A uniform draw in [lo, hi) from the generator.
inline float Uniform(RandomGenerator& random, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(random.RandomFloat());
}

// Smooth value noise on a lattice of cellsX x cellsY random values in [-1, 1] that wraps in
// both directions, so a picture sampling exactly one lattice period repeats seamlessly.
class PeriodicNoise {
 public:
  PeriodicNoise(int cellsX, int cellsY, RandomGenerator& random);
  // (u, v) in lattice units; any value, wrapped. Quintic-smoothed bilinear interpolation.
  float at(float u, float v) const;

 private:
  int cellsX_;
  int cellsY_;
  std::vector<float> lattice_;
};

// Fractal (summed-octave) value noise over a width x height picture. Octave k has
// cellsX * 2^k by cellsY * 2^k lattice cells across the picture and weight gain^k; the sum
// is divided by the total weight, so values stay in [-1, 1]. The result repeats with the
// picture's size: tiled copies join without a seam.
Plane FractalNoise(int width, int height, int cellsX, int cellsY, int octaves, float gain,
                   RandomGenerator& random);
// The same noise, times `amplitude`, added to an existing plane (no new picture-sized
// buffer: large fresh allocations are slow to fault in).
void AddFractalNoise(Plane& plane, int cellsX, int cellsY, int octaves, float gain, float amplitude,
                     RandomGenerator& random);

// Adds uniform noise in [-amplitude, amplitude] to every value.
void AddWhiteNoise(Plane& plane, float amplitude, RandomGenerator& random);

// How strokes combine with what is already on a plane: the larger value, ink laid over
// ink (coverages multiply their gaps), or a plain sum (heights).
enum class Blend { Max, Over, Add };

inline void Deposit(float& target, float amount, Blend blend) {
  switch (blend) {
    case Blend::Max:
      target = std::max(target, amount);
      break;
    case Blend::Over:
      target = 1.0f - (1.0f - target) * (1.0f - amount);
      break;
    case Blend::Add:
      target += amount;
      break;
  }
}

// What a ribbon looks like at one step along its axis: the centre and half-width across
// the axis, in pixels, and the ink amount (0..1) at full coverage; with Blend::Add the
// amount may be negative (a lighter mark).
struct RibbonSample {
  float centre;
  float halfWidth;
  float amount;
};

enum class Axis { X, Y };

// Draws a stroke that runs along `axis` from position `from` to `to` (inclusive): each
// step asks sample(position) for a RibbonSample and covers the pixels across the axis by
// their exact overlap with [centre - halfWidth, centre + halfWidth] (anti-aliased edges).
// With `wrap` the coordinates wrap around the plane (seamless tiles); otherwise pixels
// outside are skipped. Each pixel is visited once per step, so a ribbon never darkens
// itself at joints.
template <class Sampler>
void DrawRibbon(Plane& plane, Axis axis, int from, int to, Sampler&& sample, bool wrap,
                Blend blend) {
  const int alongSize = axis == Axis::X ? plane.width : plane.height;
  const int acrossSize = axis == Axis::X ? plane.height : plane.width;
  for (int p = from; p <= to; ++p) {
    const RibbonSample s = sample(p);
    if (s.amount == 0.0f || s.halfWidth <= 0.0f) continue;
    const float lo = s.centre - s.halfWidth;
    const float hi = s.centre + s.halfWidth;
    const int a = wrap ? Wrap(p, alongSize) : p;
    if (!wrap && (a < 0 || a >= alongSize)) continue;
    for (int q = static_cast<int>(std::floor(lo + 0.5f));
         q <= static_cast<int>(std::floor(hi + 0.5f)); ++q) {
      const float cover = std::min(q + 0.5f, hi) - std::max(q - 0.5f, lo);
      if (cover <= 0.0f) continue;
      const int c = wrap ? Wrap(q, acrossSize) : q;
      if (!wrap && (c < 0 || c >= acrossSize)) continue;
      float& target = axis == Axis::X ? plane.at(a, c) : plane.at(c, a);
      Deposit(target, s.amount * std::min(cover, 1.0f), blend);
    }
  }
}

// Adds a soft round spot: amount at the centre falling smoothly to 0 at `radius`. With
// `wrap` the spot wraps around the plane's edges (seamless tiles), else it is clipped.
void SoftSpot(Plane& plane, float cx, float cy, float radius, float amount, Blend blend,
              bool wrap = false);

// 3 x 3 box blur, `passes` times; borders repeat the edge pixels, or wrap with `wrap`.
void BoxBlur3(Plane& plane, int passes, bool wrap);

// A grey 24-bit bitmap from a plane of grey levels (rounded and clamped to 0..255).
Bitmap GreyBitmap(const Plane& grey);

// A grey plane from ink coverage: paper where the ink is 0, `inkGrey` where it is 1.
Plane InkToGrey(const Plane& ink, float paperGrey, float inkGrey);

// Mean and standard deviation of all values.
double Mean(const Plane& plane);
double Deviation(const Plane& plane);

// Rescales the values so their mean and standard deviation become the given ones.
void Normalise(Plane& plane, float mean, float deviation);

// Light falling from the top left onto a height field: for each pixel the height of its
// bottom-right neighbour minus that of its top-left one (wrapping with `wrap`, else
// repeating the edge). Slopes that face the light come out positive, slopes turned away
// negative, flat ground 0.
Plane Relief(const Plane& height, bool wrap);

}  // namespace velloria::art
