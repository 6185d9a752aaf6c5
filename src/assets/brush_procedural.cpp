#include "assets/brush_procedural.h"

#include <cmath>

#include "imaging/random.h"

namespace velloria::brushart {

namespace {

// The paper's tooth is the same under every stroke of a picture (chalk and graphite
// skip the same pits wherever they pass), so it has one fixed seed.
constexpr uint32_t kPaperToothSeed = 0x70617065u;

// Samples across a stroke in the bristle tables.
constexpr int kAcrossSamples = 512;

inline int FastFloor(float v) {
  const int i = static_cast<int>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// 0 at edge0, 1 at edge1, smooth in between (edge0 may be above edge1).
inline float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

const LatticeNoise& PaperTooth() {
  static const LatticeNoise tooth(kPaperToothSeed);
  return tooth;
}

// Width of a stroke along its length, as a fraction of the full width: the brush
// touches down narrow over the first quarter and lifts off over the last 40 %.
float TaperAt(float s, float startTaper, float endTaper) {
  if (s < -0.5f) return startTaper + (1.0f - startTaper) * SmoothStep(-1.0f, -0.5f, s);
  if (s > 0.2f) return 1.0f + (endTaper - 1.0f) * SmoothStep(0.2f, 1.0f, s);
  return 1.0f;
}

// What each position across a stroke carries: how much paint its bristles hold, and
// how far short of the stroke's nominal start and end its bristle touches down and lifts.
struct BristleTables {
  std::vector<float> load;
  std::vector<float> startShort;
  std::vector<float> endShort;
};

// Adds `count` bumps of paint across the stroke (0..1), each with its own place, load
// and spread.
void AddBristleBumps(std::vector<float>& load, int count, float weight, RandomGenerator& rng) {
  for (int i = 0; i < count; ++i) {
    const float centre =
        (static_cast<float>(i) + 0.5f + (static_cast<float>(rng.RandomFloat()) - 0.5f) * 0.9f) /
        count;
    const float amount = weight * (0.3f + 0.7f * static_cast<float>(rng.RandomFloat()));
    const float spread = (0.2f + 0.3f * static_cast<float>(rng.RandomFloat())) / count;
    const int from = std::max(0, static_cast<int>((centre - 3.0f * spread) * kAcrossSamples));
    const int to =
        std::min(kAcrossSamples - 1, static_cast<int>((centre + 3.0f * spread) * kAcrossSamples));
    for (int j = from; j <= to; ++j) {
      const float d = ((static_cast<float>(j) + 0.5f) / kAcrossSamples - centre) / spread;
      load[j] += amount * std::exp(-0.5f * d * d);
    }
  }
}

BristleTables MakeBristleTables(const BristleStroke& s, RandomGenerator& rng,
                                const LatticeNoise& noise) {
  BristleTables t;
  t.load.assign(kAcrossSamples, 0.0f);
  t.startShort.assign(kAcrossSamples, 0.0f);
  t.endShort.assign(kAcrossSamples, 0.0f);
  const int count = std::max(1, static_cast<int>(s.bristles + 0.5f));
  // Fine single bristles over broader bundles, so the grooves come in several sizes.
  AddBristleBumps(t.load, count, 0.75f, rng);
  AddBristleBumps(t.load, std::max(1, count / 6), 0.6f, rng);
  std::vector<float> startJitter(count), endJitter(count);
  for (int i = 0; i < count; ++i) {
    startJitter[i] = static_cast<float>(rng.RandomFloat());
    endJitter[i] = static_cast<float>(rng.RandomFloat());
  }
  for (int j = 0; j < kAcrossSamples; ++j) {
    const float b = (static_cast<float>(j) + 0.5f) / kAcrossSamples;
    t.load[j] = Clamp01(t.load[j]);
    // Ends follow a slow, irregular contour across the brush; a few bristles stop short.
    const int bristle = std::min(count - 1, static_cast<int>(b * count));
    const float sj = startJitter[bristle], ej = endJitter[bristle];
    t.startShort[j] = s.ragged * (0.6f * noise.fractal(b * 4.0f, 11.5f, 2) + 0.4f * sj * sj * sj);
    t.endShort[j] = s.ragged * (0.6f * noise.fractal(b * 4.0f, 23.5f, 2) + 0.4f * ej * ej * ej);
  }
  return t;
}

// Clumps of bristle tips on a jittered grid: each clump has a centre, a radius and a
// height; a point takes the highest clump over it.
class ClumpField {
 public:
  ClumpField(float left, float top, float right, float bottom, float spacing, RandomGenerator& rng)
      : left_(left), top_(top), spacing_(std::max(1.0f, spacing)) {
    columns_ = static_cast<int>((right - left) / spacing_) + 2;
    rows_ = static_cast<int>((bottom - top) / spacing_) + 2;
    clumps_.resize(static_cast<size_t>(columns_) * rows_);
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        Clump& k = clumps_[static_cast<size_t>(r) * columns_ + c];
        k.x = left_ + (c + 0.15f + 0.7f * static_cast<float>(rng.RandomFloat())) * spacing_;
        k.y = top_ + (r + 0.15f + 0.7f * static_cast<float>(rng.RandomFloat())) * spacing_;
        k.radius = spacing_ * (0.5f + 0.35f * static_cast<float>(rng.RandomFloat()));
        k.height = 0.55f + 0.45f * static_cast<float>(rng.RandomFloat());
      }
    }
  }

  // Height of the clumps at (x, y), 0..1. `dome` 0 gives flat-topped clumps, 1 domes;
  // domes lean toward the bottom right, so their top-left flank is thinner (lit).
  float at(float x, float y, float dome) const {
    const int c0 = FastFloor((x - left_) / spacing_);
    const int r0 = FastFloor((y - top_) / spacing_);
    float best = 0.0f;
    for (int r = r0 - 1; r <= r0 + 1; ++r) {
      if (r < 0 || r >= rows_) continue;
      for (int c = c0 - 1; c <= c0 + 1; ++c) {
        if (c < 0 || c >= columns_) continue;
        const Clump& k = clumps_[static_cast<size_t>(r) * columns_ + c];
        const float dx = (x - k.x) / k.radius;
        const float dy = (y - k.y) / k.radius;
        const float q2 = dx * dx + dy * dy;
        if (q2 >= 1.0f) continue;
        const float flat = SmoothStep(1.0f, 0.7f, std::sqrt(q2));
        const float domed = Clamp01((1.0f - q2) * (0.8f + 0.25f * (dx + dy)));
        const float v = k.height * (flat + dome * (domed - flat));
        best = std::max(best, v);
      }
    }
    return best;
  }

 private:
  struct Clump {
    float x, y, radius, height;
  };
  float left_, top_, spacing_;
  int columns_ = 0, rows_ = 0;
  std::vector<Clump> clumps_;
};

// Pixel bounds of a shape's box, clipped to the map; false when nothing is left.
bool ClipBox(const CoverageMap& map, float left, float top, float right, float bottom, int& x0,
             int& y0, int& x1, int& y1) {
  x0 = std::max(0, FastFloor(left));
  y0 = std::max(0, FastFloor(top));
  x1 = std::min(map.width() - 1, FastFloor(right) + 1);
  y1 = std::min(map.height() - 1, FastFloor(bottom) + 1);
  return x0 <= x1 && y0 <= y1;
}

// Narrows the columns [from, to] of a row to those whose pixel centres x + 0.5 satisfy
// |slope * (x + 0.5 - centre) + offset| <= limit, with a pixel to spare on each side.
void NarrowRow(float slope, float offset, float limit, float centre, int& from, int& to) {
  if (std::fabs(slope) < 1e-6f) {
    if (std::fabs(offset) > limit) to = from - 1;
    return;
  }
  float a = (-limit - offset) / slope, b = (limit - offset) / slope;
  if (a > b) std::swap(a, b);
  from = std::max(from, FastFloor(a + centre - 0.5f) - 1);
  to = std::min(to, FastFloor(b + centre - 0.5f) + 1);
}

}  // namespace

LatticeNoise::LatticeNoise(uint32_t seed) {
  RandomGenerator rng(seed);
  for (int i = 0; i < 256; ++i) {
    perm_[i] = static_cast<uint8_t>(i);
    values_[i] = static_cast<float>(rng.RandomFloat());
  }
  for (int i = 255; i > 0; --i) std::swap(perm_[i], perm_[rng.Random(i + 1)]);
}

float LatticeNoise::at(float x, float y) const {
  const int xi = FastFloor(x);
  const int yi = FastFloor(y);
  const float fx = x - static_cast<float>(xi);
  const float fy = y - static_cast<float>(yi);
  const float sx = fx * fx * (3.0f - 2.0f * fx);
  const float sy = fy * fy * (3.0f - 2.0f * fy);
  const float v00 = lattice(xi, yi), v10 = lattice(xi + 1, yi);
  const float v01 = lattice(xi, yi + 1), v11 = lattice(xi + 1, yi + 1);
  const float top = v00 + (v10 - v00) * sx;
  const float bottom = v01 + (v11 - v01) * sx;
  return top + (bottom - top) * sy;
}

float LatticeNoise::fractal(float x, float y, int octaves) const {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // Each octave is shifted so the lattice points of the octaves do not line up.
    sum += weight * at(x + 37.1f * o, y + 71.3f * o);
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    weight *= 0.5f;
  }
  return sum / total;
}

void PaintBristleStroke(CoverageMap& map, const BristleStroke& s) {
  if (s.length <= 0.0f || s.width <= 0.0f || s.opacity <= 0.0f) return;
  RandomGenerator rng(s.seed);
  const LatticeNoise noise(rng.next());
  const BristleTables tables = MakeBristleTables(s, rng, noise);
  const LatticeNoise& tooth = PaperTooth();

  const float ca = std::cos(s.angle), sa = std::sin(s.angle);
  const float half = 0.5f * s.length;
  const float halfWidth = 0.5f * s.width;
  const float bow = s.bend * s.length;
  // Scales of the noise: edge wobble about one width long, bristle wander and drying
  // patches a fraction of the length.
  const float wobbleScale = 1.0f / std::max(4.0f, 0.6f * s.width);
  const float wanderScale = 1.0f / std::max(8.0f, 0.15f * s.length);
  const float dryScale = 1.0f / std::max(6.0f, 0.2f * s.length);
  const float toothScale = 1.0f / std::max(0.5f, s.grainSize);

  // Box: the rectangle along the stroke, widened by the bow and the edge wobble.
  const float across = halfWidth * (1.0f + s.edgeRoughness) + std::fabs(bow) + 2.0f;
  const float along = half + 2.0f;
  const float ex = std::fabs(ca) * along + std::fabs(sa) * across;
  const float ey = std::fabs(sa) * along + std::fabs(ca) * across;
  int x0, y0, x1, y1;
  if (!ClipBox(map, s.cx - ex, s.cy - ey, s.cx + ex, s.cy + ey, x0, y0, x1, y1)) return;

  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - s.cy;
    // Only the columns where the row crosses the stroke's rectangle need a look.
    int from = x0, to = x1;
    NarrowRow(ca, py * sa, along, s.cx, from, to);
    NarrowRow(-sa, py * ca, across, s.cx, from, to);
    for (int x = from; x <= to; ++x) {
      const float px = static_cast<float>(x) + 0.5f - s.cx;
      const float u = px * ca + py * sa;
      const float sAlong = u / half;
      if (sAlong < -1.02f || sAlong > 1.02f) continue;
      const float v = (-px * sa + py * ca) - bow * (1.0f - sAlong * sAlong);
      const float side = v >= 0.0f ? 3.5f : 9.5f;
      const float wobble =
          2.0f * s.edgeRoughness * (noise.at(u * wobbleScale + 17.3f, side) - 0.5f);
      const float taper = TaperAt(sAlong, s.startTaper, s.endTaper);
      const float hw = halfWidth * taper * (1.0f + wobble);
      const float av = std::fabs(v);
      if (hw <= 0.0f || av > hw + 1.0f) continue;
      float edgeCover = Clamp01(hw - av + 0.5f);
      if (s.softEdge > 0.0f) edgeCover *= SmoothStep(hw, hw * (1.0f - s.softEdge), av);

      const float t = std::max(-1.0f, std::min(1.0f, v / hw));
      const float b = 0.5f * (t + 1.0f);
      const int j = std::min(kAcrossSamples - 1, static_cast<int>(b * kAcrossSamples));
      float capDepth = 0.0f;
      if (s.capRound > 0.0f)
        capDepth = s.capRound * hw * (1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)));
      const float endAt = half - tables.endShort[j] * s.length - capDepth;
      const float startAt = -half + tables.startShort[j] * s.length + capDepth;
      const float endCover = Clamp01(endAt - u + 0.5f) * Clamp01(u - startAt + 0.5f);
      if (endCover <= 0.0f) continue;

      // Bristle grooves, wandering and breaking a little along the stroke.
      const float wander = noise.at(u * wanderScale, b * s.bristles * 0.5f + 40.0f);
      const float load = Clamp01(tables.load[j] * (0.6f + 0.8f * wander));
      float cover = s.opacity * edgeCover * endCover * (1.0f - s.streaks * (1.0f - load));
      if (s.taperFade > 0.0f) cover *= 1.0f - s.taperFade * (1.0f - taper);

      if (s.dryness > 0.0f) {
        // The further along, the more bristles have run out of paint.
        const float progress = (u + half) / s.length;
        const float need = s.dryness * SmoothStep(0.2f, 1.0f, progress);
        const float paint =
            0.5f * noise.at(u * dryScale, b * s.bristles * 0.5f + 80.0f) + 0.5f * load;
        cover *= SmoothStep(need - 0.08f, need + 0.08f, paint);
      }
      if (s.grain > 0.0f) {
        // Chalk and graphite catch on the tooth's peaks and skip its pits; a heavier
        // deposit reaches further down.
        const float peak = tooth.fractal(static_cast<float>(x) * toothScale,
                                         static_cast<float>(y) * toothScale, 2);
        const float floor = 0.25f + 0.45f * s.grain - 0.3f * cover;
        cover *= (1.0f - s.grain) + s.grain * SmoothStep(floor - 0.1f, floor + 0.1f, peak);
      }
      if (cover > 0.0f) map.lay(x, y, cover);
    }
  }
}

void PaintBristleDab(CoverageMap& map, const BristleDab& d) {
  if (d.radius <= 0.0f || d.opacity <= 0.0f) return;
  RandomGenerator rng(d.seed);
  const LatticeNoise noise(rng.next());
  const float reach = d.radius * (1.0f + d.rimRoughness) + 2.0f;
  int x0, y0, x1, y1;
  if (!ClipBox(map, d.cx - reach, d.cy - reach, d.cx + reach, d.cy + reach, x0, y0, x1, y1)) return;
  const ClumpField clumps(static_cast<float>(x0), static_cast<float>(y0),
                          static_cast<float>(x1 + 1), static_cast<float>(y1 + 1), d.clumpSize, rng);
  const float ca = std::cos(d.angle), sa = std::sin(d.angle);
  const float aspect = std::max(0.05f, d.aspect);
  const float soft = std::max(0.02f, d.softness);
  // The rim wobbles with the direction: noise read round a circle is periodic.
  constexpr float kRimLobes = 1.6f;

  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - d.cy;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f - d.cx;
      const float along = px * ca + py * sa;
      const float across = (-px * sa + py * ca) / aspect;
      const float len = std::sqrt(along * along + across * across);
      const float r = len / d.radius;
      if (r > 1.0f + d.rimRoughness) continue;
      float cosT = 1.0f, sinT = 0.0f;
      if (len > 0.0f) {
        cosT = along / len;
        sinT = across / len;
      }
      const float rim =
          1.0f + 2.0f * d.rimRoughness *
                     (noise.fractal(cosT * kRimLobes + 50.0f, sinT * kRimLobes + 50.0f, 2) - 0.5f);
      const float rimCover = SmoothStep(rim, rim - soft, r);
      if (rimCover <= 0.0f) continue;
      const float clump =
          clumps.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, d.dome);
      const float cover = d.opacity * rimCover * (1.0f - d.clumps * (1.0f - clump));
      if (cover > 0.0f) map.lay(x, y, cover);
    }
  }
}

void LevelCoverage(CoverageMap& map, float share) {
  std::vector<float> covered;
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) {
      if (map.at(x, y) > 0.0f) covered.push_back(map.at(x, y));
    }
  }
  if (covered.empty()) return;
  const size_t rank =
      std::min(covered.size() - 1, static_cast<size_t>(share * static_cast<float>(covered.size())));
  std::nth_element(covered.begin(), covered.begin() + static_cast<std::ptrdiff_t>(rank),
                   covered.end());
  const float top = covered[rank];
  if (top <= 0.0f || top >= 1.0f) return;
  const float gain = 1.0f / top;
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) map.at(x, y) = std::min(1.0f, map.at(x, y) * gain);
  }
}

void WriteAlpha(const CoverageMap& map, Bitmap& picture, int left, int top) {
  for (int y = 0; y < map.height(); ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= picture.height()) continue;
    uint8_t* row = picture.row(ty);
    for (int x = 0; x < map.width(); ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= picture.width()) continue;
      uint8_t* p = row + 4 * static_cast<size_t>(tx);
      p[0] = p[1] = p[2] = 0;
      p[3] = static_cast<uint8_t>(Clamp01(map.at(x, y)) * 255.0f + 0.5f);
    }
  }
}

Bitmap BlackAlphaPicture(const CoverageMap& map) {
  Bitmap picture(map.width(), map.height(), PixelFormat::Bgra32);
  WriteAlpha(map, picture, 0, 0);
  return picture;
}

}  // namespace velloria::brushart
