/*
 * Implements the shared drawing helpers. PeriodicNoise samples a fixed wrapping lattice with
 * quintic-smoothed bilinear interpolation, and AddFractalNoise sums octaves, each with a freshly
 * drawn lattice. The remaining functions are per-value plane operations (spots, blur, relief,
 * statistics) and the conversion to a grey bitmap. All randomness is drawn from the caller's
 * RandomGenerator, so for a given seed the order of calls fixes the output.
 */
#include "assets/procedural.h"

#include <numeric>

namespace velloria::art {

namespace {

// 6t^5 - 15t^4 + 10t^3: zero slope and curvature at the lattice points, so the noise has
// no visible grid.
inline float Quintic(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

PeriodicNoise::PeriodicNoise(int cellsX, int cellsY, RandomGenerator& random)
    : cellsX_(std::max(cellsX, 1)), cellsY_(std::max(cellsY, 1)) {
  lattice_.resize(static_cast<size_t>(cellsX_) * cellsY_);
  for (float& v : lattice_) v = static_cast<float>(random.RandomFloat() * 2.0 - 1.0);
}

float PeriodicNoise::at(float u, float v) const {
  // Floor by truncation and a correction for negative coordinates (no library call).
  int x0 = static_cast<int>(u);
  int y0 = static_cast<int>(v);
  // Truncation rounds toward zero, so negatives need one step down. For example, u = -0.3
  // truncates to 0, drops to -1, and leaves a fraction of 0.7.
  if (u < static_cast<float>(x0)) --x0;
  if (v < static_cast<float>(y0)) --y0;
  const float tx = Quintic(u - static_cast<float>(x0));
  const float ty = Quintic(v - static_cast<float>(y0));
  // Callers mostly stay inside one lattice period, where no division is needed.
  if (static_cast<unsigned>(x0) >= static_cast<unsigned>(cellsX_)) x0 = Wrap(x0, cellsX_);
  if (static_cast<unsigned>(y0) >= static_cast<unsigned>(cellsY_)) y0 = Wrap(y0, cellsY_);
  // The last cell interpolates towards lattice column 0, which is what makes the noise repeat
  // every cellsX_ units.
  const int x1 = x0 + 1 == cellsX_ ? 0 : x0 + 1;
  const int y1 = y0 + 1 == cellsY_ ? 0 : y0 + 1;
  const float* r0 = lattice_.data() + static_cast<size_t>(y0) * cellsX_;
  const float* r1 = lattice_.data() + static_cast<size_t>(y1) * cellsX_;
  const float top = r0[x0] + (r0[x1] - r0[x0]) * tx;
  const float bottom = r1[x0] + (r1[x1] - r1[x0]) * tx;
  return top + (bottom - top) * ty;
}

Plane FractalNoise(int width, int height, int cellsX, int cellsY, int octaves, float gain,
                   RandomGenerator& random) {
  Plane out(width, height);
  AddFractalNoise(out, cellsX, cellsY, octaves, gain, 1.0f, random);
  return out;
}

void AddFractalNoise(Plane& plane, int cellsX, int cellsY, int octaves, float gain, float amplitude,
                     RandomGenerator& random) {
  const int width = plane.width;
  const int height = plane.height;
  float total = 0.0f;
  // The weights sum to gain^0 + ... + gain^(octaves-1); for example, 3 octaves at gain 0.5 give
  // 1.75. With no octaves the total is 0 and the plane is left untouched.
  for (int k = 0; k < octaves; ++k) total += std::pow(gain, static_cast<float>(k));
  if (total <= 0.0f) return;
  // Per-column lattice positions are computed once per octave, and each row first blends
  // the two lattice rows around it into one line; a pixel is then one interpolation.
  std::vector<int> cx0(width), cx1(width);
  std::vector<float> tx(width);
  float weight = amplitude / total;
  for (int k = 0; k < octaves; ++k, weight *= gain) {
    // Each octave doubles the lattice and draws a new one of nx * ny values, so later octaves
    // consume most of the random draws.
    const int nx = cellsX << k;
    const int ny = cellsY << k;
    std::vector<float> lattice(static_cast<size_t>(nx) * ny);
    for (float& v : lattice) v = static_cast<float>(random.RandomFloat() * 2.0 - 1.0);
    for (int x = 0; x < width; ++x) {
      // Since x < width, u lies in [0, nx). For example, width 512 and nx 4 give x = 200 → u =
      // 1.5625, i = 1, tx = Quintic(0.5625); the modulo sends the last cell's right neighbour to
      // column 0, so tiles join.
      const float u = static_cast<float>(x) * nx / width;
      const int i = static_cast<int>(u);
      cx0[x] = i % nx;
      cx1[x] = (i + 1) % nx;
      tx[x] = Quintic(u - i);
    }
    std::vector<float> line(nx);
    for (int y = 0; y < height; ++y) {
      const float v = static_cast<float>(y) * ny / height;
      const int j = static_cast<int>(v);
      const float t = Quintic(v - j);
      const float* r0 = lattice.data() + static_cast<size_t>(j % ny) * nx;
      const float* r1 = lattice.data() + static_cast<size_t>((j + 1) % ny) * nx;
      // The vertical interpolation and the octave weight are applied once per lattice column here,
      // which leaves each pixel a single horizontal interpolation.
      for (int i = 0; i < nx; ++i) line[i] = weight * (r0[i] + (r1[i] - r0[i]) * t);
      float* o = plane.row(y);
      for (int x = 0; x < width; ++x) {
        const float a = line[cx0[x]];
        o[x] += a + (line[cx1[x]] - a) * tx[x];
      }
    }
  }
}

void AddWhiteNoise(Plane& plane, float amplitude, RandomGenerator& random) {
  for (float& v : plane) v += amplitude * static_cast<float>(random.RandomFloat() * 2.0 - 1.0);
}

void SoftSpot(Plane& plane, float cx, float cy, float radius, float amount, Blend blend,
              bool wrap) {
  // The bounding square of the spot; without wrap it is clipped to the plane below.
  int x0 = static_cast<int>(std::floor(cx - radius));
  int x1 = static_cast<int>(std::ceil(cx + radius));
  int y0 = static_cast<int>(std::floor(cy - radius));
  int y1 = static_cast<int>(std::ceil(cy + radius));
  if (!wrap) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, plane.width - 1);
    y1 = std::min(y1, plane.height - 1);
  }
  const float inv = 1.0f / (radius * radius);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) * inv;
      if (d2 >= 1.0f) continue;
      // The weight (1 - d²)² is 1 at the centre and 0 with zero slope at the radius; at half the
      // radius, d2 = 0.25 gives f = 0.5625.
      const float f = (1.0f - d2) * (1.0f - d2);
      float& target = wrap ? plane.at(Wrap(x, plane.width), Wrap(y, plane.height)) : plane.at(x, y);
      Deposit(target, amount * f, blend);
    }
  }
}

void BoxBlur3(Plane& plane, int passes, bool wrap) {
  const int w = plane.width;
  const int h = plane.height;
  if (w == 0 || h == 0) return;
  Plane tmp(w, h);
  // Out-of-range neighbours either wrap or repeat the edge value.
  auto index = [wrap](int i, int n) { return wrap ? Wrap(i, n) : std::clamp(i, 0, n - 1); };
  constexpr float kThird = 1.0f / 3.0f;
  // Each pass is separable: rows are averaged into tmp, then columns of tmp are averaged back into
  // the plane, giving a full 3 x 3 box.
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < h; ++y) {
      const float* src = plane.row(y);
      float* dst = tmp.row(y);
      // The two end columns take their outside neighbour by the border rule.
      dst[0] = (src[index(-1, w)] + src[0] + src[index(1, w)]) * kThird;
      for (int x = 1; x + 1 < w; ++x) dst[x] = (src[x - 1] + src[x] + src[x + 1]) * kThird;
      // With width 1 the only column was already written above by the border rule.
      if (w > 1) dst[w - 1] = (src[w - 2] + src[w - 1] + src[index(w, w)]) * kThird;
    }
    for (int y = 0; y < h; ++y) {
      const float* up = tmp.row(index(y - 1, h));
      const float* mid = tmp.row(y);
      const float* down = tmp.row(index(y + 1, h));
      float* dst = plane.row(y);
      for (int x = 0; x < w; ++x) dst[x] = (up[x] + mid[x] + down[x]) * kThird;
    }
  }
}

Bitmap GreyBitmap(const Plane& grey) {
  Bitmap out(grey.width, grey.height);
  for (int y = 0; y < grey.height; ++y) {
    const float* g = grey.row(y);
    uint8_t* p = out.row(y);
    for (int x = 0; x < grey.width; ++x, p += 3) {
      // Nearest level; the clamp keeps the sum in range for the truncating conversion.
      const uint8_t v = static_cast<uint8_t>(std::clamp(g[x], 0.0f, 255.0f) + 0.5f);
      p[0] = p[1] = p[2] = v;
    }
  }
  return out;
}

Plane InkToGrey(const Plane& ink, float paperGrey, float inkGrey) {
  Plane grey(ink.width, ink.height);
  for (size_t i = 0; i < ink.size(); ++i)
    grey[i] = paperGrey + (inkGrey - paperGrey) * std::clamp(ink[i], 0.0f, 1.0f);
  return grey;
}

double Mean(const Plane& plane) {
  if (plane.size() == 0) return 0.0;
  // The 0.0 initial value makes the sum accumulate in double.
  return std::accumulate(plane.begin(), plane.end(), 0.0) / static_cast<double>(plane.size());
}

double Deviation(const Plane& plane) {
  if (plane.size() == 0) return 0.0;
  const double m = Mean(plane);
  double sq = 0.0;
  for (float v : plane) sq += (v - m) * (v - m);
  return std::sqrt(sq / plane.size());
}

void Normalise(Plane& plane, float mean, float deviation) {
  const double m = Mean(plane);
  const double sd = Deviation(plane);
  // A flat plane has no spread to scale, so k = 0 sets every value to `mean`.
  const float k = sd > 1e-9 ? static_cast<float>(deviation / sd) : 0.0f;
  for (float& v : plane) v = mean + (v - static_cast<float>(m)) * k;
}

Plane Relief(const Plane& height, bool wrap) {
  const int w = height.width;
  const int h = height.height;
  Plane out(w, h);
  auto index = [wrap](int i, int n) { return wrap ? Wrap(i, n) : std::clamp(i, 0, n - 1); };
  for (int y = 0; y < h; ++y) {
    const float* up = height.row(index(y - 1, h));
    const float* down = height.row(index(y + 1, h));
    float* o = out.row(y);
    // Down-right height minus up-left height.
    for (int x = 0; x < w; ++x) o[x] = down[index(x + 1, w)] - up[index(x - 1, w)];
  }
  return out;
}

}  // namespace velloria::art
