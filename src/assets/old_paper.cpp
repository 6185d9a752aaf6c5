// Old paper: a yellowed sheet with cloudy tone, fibres, water and coffee stains with
// darker tide lines, foxing spots, worn darker edges and a few creases.
//
// The vintage style reads only the red channel and turns it into a stain of (190 - red):
// the clean body of the sheet sits a little above 190 (the photograph darkens slightly),
// while stains, foxing and worn edges fall well below it (the photograph fades there).
#include <array>
#include <cmath>

#include "assets/artwork.h"
#include "assets/procedural.h"

namespace velloria {

namespace {

using art::Plane;
using art::SmoothStep;
using art::Uniform;

constexpr int kWidth = 1452;
constexpr int kHeight = 1032;

struct Rgb {
  float r, g, b;
};
// The clean yellowed sheet, and the brown that stains, spots and wear take it towards.
constexpr Rgb kPaper = {216.0f, 195.0f, 150.0f};
constexpr Rgb kStain = {150.0f, 104.0f, 58.0f};

struct Stain {
  float cx, cy;          // centre
  float rx, ry;          // radii of its outline before the noise bends it
  float ca, sa;          // orientation
  float fill;            // tint inside
  float rim;             // strength of the darker tide line at the outline
  float x0, x1, y0, y1;  // bounding box
};

std::vector<Stain> DesignStains(RandomGenerator& random) {
  std::vector<Stain> stains;
  constexpr int kStains = 9;
  for (int k = 0; k < kStains; ++k) {
    Stain s{};
    s.cx = Uniform(random, 0.0f, kWidth);
    s.cy = Uniform(random, 0.0f, kHeight);
    s.rx = Uniform(random, 50.0f, 230.0f);
    s.ry = s.rx * Uniform(random, 0.5f, 1.0f);
    const float angle = Uniform(random, 0.0f, 3.1416f);
    s.ca = std::cos(angle);
    s.sa = std::sin(angle);
    s.fill = Uniform(random, 0.1f, 0.3f);
    // Coffee and water stains dry with a darker tide line; some blotches have none.
    s.rim = random.Random(3) == 0 ? 0.0f : Uniform(random, 0.08f, 0.3f);
    const float reach = std::max(s.rx, s.ry) * 1.5f;
    s.x0 = s.cx - reach;
    s.x1 = s.cx + reach;
    s.y0 = s.cy - reach;
    s.y1 = s.cy + reach;
    stains.push_back(s);
  }
  return stains;
}

// A crease: a nearly straight line across the sheet, a + t * (b - a), with a slight wobble.
struct Crease {
  float ax, ay, nx, ny;  // a point on it and its unit normal
  float depth;
};

std::vector<Crease> DesignCreases(RandomGenerator& random) {
  std::vector<Crease> creases;
  // A fold across the middle, one down it, and a corner turned over.
  const std::array<std::array<float, 4>, 3> lines = {{
      {0.0f, kHeight * Uniform(random, 0.45f, 0.55f), kWidth,
       kHeight * Uniform(random, 0.45f, 0.55f)},
      {kWidth * Uniform(random, 0.4f, 0.6f), 0.0f, kWidth * Uniform(random, 0.4f, 0.6f), kHeight},
      {kWidth * Uniform(random, 0.75f, 0.85f), 0.0f, kWidth, kHeight * Uniform(random, 0.2f, 0.3f)},
  }};
  for (const auto& l : lines) {
    const float dx = l[2] - l[0], dy = l[3] - l[1];
    const float len = std::hypot(dx, dy);
    creases.push_back({l[0], l[1], -dy / len, dx / len, Uniform(random, 0.6f, 1.0f)});
  }
  return creases;
}

// How far in from the border the sheet is browned by wear.
constexpr float kWearWidth = 110.0f;

// Calls fn(x, y, d) for the pixels of row y within `band` of the crease (d the signed
// distance), by solving the crease's line equation for the row's column range.
template <class Fn>
void ForRowNearCrease(const Crease& c, int y, float band, Fn&& fn) {
  const float rowPart = (y - c.ay) * c.ny;
  int x0 = 0, x1 = kWidth - 1;
  if (std::abs(c.nx) > 1e-6f) {
    const float a = c.ax + (-band - rowPart) / c.nx;
    const float b = c.ax + (band - rowPart) / c.nx;
    x0 = std::max(0, static_cast<int>(std::floor(std::min(a, b))));
    x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max(a, b))));
  } else if (std::abs(rowPart) > band) {
    return;
  }
  for (int x = x0; x <= x1; ++x) {
    const float d = (x - c.ax) * c.nx + rowPart;
    if (std::abs(d) <= band) fn(x, d);
  }
}

// Stains, worn edges and crease dirt; `noise` holds cloudy noise in about -1..1 on entry
// and the brown amount (0..1) on return.
void StainAmounts(Plane& noise, const std::vector<Stain>& stains,
                  const std::vector<Crease>& creases) {
  std::vector<const Stain*> active;
  for (int y = 0; y < kHeight; ++y) {
    active.clear();
    for (const Stain& s : stains)
      if (y >= s.y0 && y <= s.y1) active.push_back(&s);
    float* row = noise.row(y);
    for (int x = 0; x < kWidth; ++x) {
      const float n = row[x];
      float clean = 1.0f;  // how much of the sheet no stain has covered
      for (const Stain* s : active) {
        if (x < s->x0 || x > s->x1) continue;
        const float dx = x - s->cx, dy = y - s->cy;
        const float u = (dx * s->ca + dy * s->sa) / s->rx;
        const float v = (-dx * s->sa + dy * s->ca) / s->ry;
        // Outline: where the bent envelope crosses zero; inside is positive.
        const float e = 1.0f - (u * u + v * v) + 0.55f * n;
        if (e < -0.08f) continue;
        // The tint is uneven inside (darker where the liquid pooled) and the tide line
        // comes and goes along the outline.
        const float inside = SmoothStep(-0.02f, 0.12f, e) * (0.55f + 0.9f * std::max(0.0f, n));
        const float fromTide = e - 0.02f;  // the tide line is a few hundredths wide
        const float tide = std::abs(fromTide) < 0.15f
                               ? std::exp(-fromTide * fromTide / 0.0015f) * (0.5f + n)
                               : 0.0f;
        const float amount = std::clamp(inside * s->fill + tide * s->rim, 0.0f, 1.0f);
        clean *= 1.0f - amount;
      }
      // Worn edges: browner towards the border, with a frayed darker rim.
      const float border = std::min({x, y, kWidth - 1 - x, kHeight - 1 - y}) + 22.0f * n;
      if (border < kWearWidth) {
        const float wear = 0.42f * (1.0f - SmoothStep(0.0f, kWearWidth, border)) +
                           0.3f * (1.0f - SmoothStep(0.0f, 7.0f, border));
        clean *= 1.0f - std::min(wear, 0.9f);
      }
      row[x] = 1.0f - clean;
    }
    // Dirt caught along the creases.
    for (const Crease& c : creases)
      ForRowNearCrease(c, y, 14.0f, [&](int x, float d) {
        row[x] = 1.0f - (1.0f - row[x]) * (1.0f - 0.12f * c.depth * std::exp(-d * d / 30.0f));
      });
  }
}

// Foxing: clusters of small rust spots with soft halos.
void AddFoxing(Plane& stain, RandomGenerator& random) {
  constexpr int kClusters = 14;
  for (int c = 0; c < kClusters; ++c) {
    const float cx = Uniform(random, 0.0f, kWidth), cy = Uniform(random, 0.0f, kHeight);
    const float spread = Uniform(random, 15.0f, 90.0f);
    const int spots = 3 + random.Random(12);
    for (int k = 0; k < spots; ++k) {
      const float x = cx + spread * Uniform(random, -1.0f, 1.0f);
      const float y = cy + spread * Uniform(random, -1.0f, 1.0f);
      const float r = Uniform(random, 1.5f, 6.0f);
      art::SoftSpot(stain, x, y, r * 2.8f, Uniform(random, 0.08f, 0.2f), art::Blend::Over);
      art::SoftSpot(stain, x, y, r, Uniform(random, 0.35f, 0.75f), art::Blend::Over);
    }
  }
}

// Lightness changes of the sheet itself: clouds, fibres, grain and the folds' ridges.
Plane SheetTone(const std::vector<Crease>& creases, RandomGenerator& random) {
  Plane tone(kWidth, kHeight);
  art::AddFractalNoise(tone, 6, 4, 4, 0.55f, 0.17f, random);
  art::AddWhiteNoise(tone, 0.018f, random);
  constexpr int kFibres = 3500;
  for (int f = 0; f < kFibres; ++f) {
    const float length = Uniform(random, 8.0f, 45.0f);
    const float slope = Uniform(random, -1.0f, 1.0f);
    const float bend = Uniform(random, -5.0f, 5.0f);
    const bool alongX = random.Random(2) == 0;
    const float start = Uniform(random, 0.0f, alongX ? kWidth : kHeight);
    const float centre = Uniform(random, 0.0f, alongX ? kHeight : kWidth);
    const float half = Uniform(random, 0.25f, 0.55f);
    const float sign = random.Random(3) == 0 ? 1.0f : -1.0f;
    const float amount = sign * Uniform(random, 0.015f, 0.045f);
    auto sample = [&](int p) {
      const float u = (p - start) / length;
      return art::RibbonSample{centre + slope * (p - start) + bend * u * u, half, amount};
    };
    art::DrawRibbon(tone, alongX ? art::Axis::X : art::Axis::Y, static_cast<int>(start),
                    static_cast<int>(start + length), sample, false, art::Blend::Add);
  }
  // Each crease: a thin dark fold line with a lit ridge beside it, broken in places.
  const art::PeriodicNoise breaks(64, 1, random);
  for (const Crease& c : creases) {
    for (int y = 0; y < kHeight; ++y) {
      float* row = tone.row(y);
      ForRowNearCrease(c, y, 8.0f, [&](int x, float d) {
        const float along = (x - c.ax) * c.ny - (y - c.ay) * c.nx;
        const float strength = c.depth * (0.6f + 0.4f * breaks.at(along / 40.0f, 0.0f));
        row[x] += strength * (-0.12f * std::exp(-d * d / 1.2f) +
                              0.05f * std::exp(-(d - 2.5f) * (d - 2.5f) / 3.0f));
      });
    }
  }
  return tone;
}

}  // namespace

Bitmap MakeOldPaper() {
  RandomGenerator random(1897);
  const std::vector<Stain> stains = DesignStains(random);
  const std::vector<Crease> creases = DesignCreases(random);
  Plane stain = art::FractalNoise(kWidth, kHeight, 12, 9, 4, 0.55f, random);
  StainAmounts(stain, stains, creases);
  AddFoxing(stain, random);
  const Plane tone = SheetTone(creases, random);

  Bitmap out(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float* s = stain.row(y);
    const float* t = tone.row(y);
    uint8_t* p = out.row(y);
    for (int x = 0; x < kWidth; ++x, p += 3) {
      const float a = std::clamp(s[x], 0.0f, 1.0f);
      const float light = 1.0f + t[x];
      p[2] = static_cast<uint8_t>(
          std::clamp((kPaper.r + (kStain.r - kPaper.r) * a) * light, 0.0f, 255.0f) + 0.5f);
      p[1] = static_cast<uint8_t>(
          std::clamp((kPaper.g + (kStain.g - kPaper.g) * a) * light, 0.0f, 255.0f) + 0.5f);
      p[0] = static_cast<uint8_t>(
          std::clamp((kPaper.b + (kStain.b - kPaper.b) * a) * light, 0.0f, 255.0f) + 0.5f);
    }
  }
  return out;
}

}  // namespace velloria
