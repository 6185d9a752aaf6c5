// The sample source picture: a small painted lake landscape (sky with clouds and sun,
// two mountain ranges, wooded hills, a house on the shore, a sailing boat, reflections in
// the water and a grassy bank with flowers). Shapes have clean anti-aliased edges and
// textured fills, so every drawing style finds edges, flat areas and detail.
#include <array>
#include <cmath>

#include "assets/artwork.h"
#include "assets/procedural.h"

namespace velloria {

namespace {

using art::Plane;
using art::SmoothStep;
using art::Uniform;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Rows are painted at twice the resolution and averaged in pairs; spans are covered
// exactly along each row, so edges are smooth both ways.
constexpr int kRowSamples = 2;
constexpr float kShore = 268.0f;  // the far shoreline, where the water starts

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Colour samples: kWidth columns by kHeight * kRowSamples rows.
class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight * kRowSamples) {}

  Rgb& at(int x, int row) { return pixels_[static_cast<size_t>(row) * kWidth + x]; }
  const Rgb& at(int x, int row) const { return pixels_[static_cast<size_t>(row) * kWidth + x]; }

  // The y coordinate (picture rows) of the centre of sample row `row`.
  static float RowY(int row) { return (row + 0.5f) / kRowSamples; }

  // Covers [x0, x1) of sample row `row` with paint at `opacity`; the end pixels get their
  // exact fraction.
  // A paint is any callable (x, y) -> Rgb, taking picture coordinates of a sample.
  template <class Paint>
  void Span(int row, float x0, float x1, const Paint& paint, float opacity = 1.0f) {
    x0 = std::max(x0, 0.0f);
    x1 = std::min(x1, static_cast<float>(kWidth));
    if (x1 <= x0) return;
    const float y = RowY(row);
    for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) {
      const float cover = std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x));
      if (cover <= 0.0f) continue;
      Rgb& p = at(x, row);
      p = Mix(p, paint(x + 0.5f, y), cover * opacity);
    }
  }

  // Fills a polygon (even-odd rule).
  template <class Paint>
  void Polygon(const std::vector<std::array<float, 2>>& pts, const Paint& paint,
               float opacity = 1.0f) {
    float top = 1e9f, bottom = -1e9f;
    for (const auto& p : pts) {
      top = std::min(top, p[1]);
      bottom = std::max(bottom, p[1]);
    }
    const int r0 = std::max(0, static_cast<int>(top * kRowSamples));
    const int r1 = std::min(kHeight * kRowSamples - 1, static_cast<int>(bottom * kRowSamples) + 1);
    std::vector<float> xs;
    for (int row = r0; row <= r1; ++row) {
      const float y = RowY(row);
      xs.clear();
      for (size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        if ((a[1] <= y && b[1] > y) || (b[1] <= y && a[1] > y))
          xs.push_back(a[0] + (y - a[1]) / (b[1] - a[1]) * (b[0] - a[0]));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) Span(row, xs[i], xs[i + 1], paint, opacity);
    }
  }

  // Fills an ellipse.
  template <class Paint>
  void Ellipse(float cx, float cy, float rx, float ry, const Paint& paint, float opacity = 1.0f) {
    const int r0 = std::max(0, static_cast<int>((cy - ry) * kRowSamples));
    const int r1 =
        std::min(kHeight * kRowSamples - 1, static_cast<int>((cy + ry) * kRowSamples) + 1);
    for (int row = r0; row <= r1; ++row) {
      const float v = (RowY(row) - cy) / ry;
      if (std::abs(v) >= 1.0f) continue;
      const float half = rx * std::sqrt(1.0f - v * v);
      Span(row, cx - half, cx + half, paint, opacity);
    }
  }

  // Every sample row from `y0` to `y1` (picture rows) painted by `paint` over the full width.
  template <class Paint>
  void Fill(float y0, float y1, const Paint& paint) {
    const int r0 = std::max(0, static_cast<int>(y0 * kRowSamples));
    const int r1 = std::min(kHeight * kRowSamples, static_cast<int>(std::ceil(y1 * kRowSamples)));
    for (int row = r0; row < r1; ++row)
      for (int x = 0; x < kWidth; ++x) at(x, row) = paint(x + 0.5f, RowY(row));
  }

  Bitmap ToBitmap() const {
    Bitmap out(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      uint8_t* p = out.row(y);
      for (int x = 0; x < kWidth; ++x, p += 3) {
        Rgb sum{0, 0, 0};
        for (int k = 0; k < kRowSamples; ++k) {
          const Rgb& c = at(x, y * kRowSamples + k);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
        const float n = 1.0f / kRowSamples;
        p[2] = static_cast<uint8_t>(std::clamp(sum.r * n, 0.0f, 255.0f) + 0.5f);
        p[1] = static_cast<uint8_t>(std::clamp(sum.g * n, 0.0f, 255.0f) + 0.5f);
        p[0] = static_cast<uint8_t>(std::clamp(sum.b * n, 0.0f, 255.0f) + 0.5f);
      }
    }
    return out;
  }

 private:
  std::vector<Rgb> pixels_;
};

// Noise planes over the picture, sampled bilinearly by the paints.
struct Textures {
  Plane clouds;  // large soft shapes
  Plane detail;  // small-scale variation for foliage, grass and walls
  Plane ripple;  // horizontal streaks for the water

  // The planes repeat with the picture's size, so coordinates wrap (paints sample them
  // at stretched scales).
  static float Sample(const Plane& p, float x, float y) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const int x0 = art::Wrap(ix, p.width), x1 = art::Wrap(ix + 1, p.width);
    const int y0 = art::Wrap(iy, p.height), y1 = art::Wrap(iy + 1, p.height);
    const float a = p.at(x0, y0), b = p.at(x1, y0);
    const float c = p.at(x0, y1), d = p.at(x1, y1);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
  }
};

// A ridge line across the picture: height above `base` at each column, fractal.
std::vector<float> Ridge(float base, float amplitude, int cells, RandomGenerator& random) {
  Plane line(kWidth, 1);
  art::AddFractalNoise(line, cells, 1, 5, 0.5f, 1.0f, random);
  std::vector<float> ys(kWidth + 1);
  for (int x = 0; x <= kWidth; ++x) ys[x] = base - amplitude * line.at(std::min(x, kWidth - 1), 0);
  return ys;
}

// The polygon under a ridge line down to `bottom`.
std::vector<std::array<float, 2>> UnderRidge(const std::vector<float>& ridge, float bottom) {
  std::vector<std::array<float, 2>> pts;
  for (int x = 0; x <= kWidth; x += 2) pts.push_back({static_cast<float>(x), ridge[x]});
  pts.push_back({static_cast<float>(kWidth), bottom});
  pts.push_back({0.0f, bottom});
  return pts;
}

constexpr float kSunX = 505.0f, kSunY = 92.0f;

void PaintSky(Canvas& c, const Textures& t) {
  const Rgb zenith{58, 108, 178}, horizon{226, 222, 205};
  float rowY = -1.0f, rowGradient = 0.0f;  // the gradient only changes from row to row
  c.Fill(0, kShore + 1, [&](float x, float y) {
    if (y != rowY) {
      rowY = y;
      rowGradient = std::pow(std::clamp(y / kShore, 0.0f, 1.0f), 1.4f);
    }
    Rgb sky = Mix(zenith, horizon, rowGradient);
    // Warm glow around the sun.
    const float d = std::hypot(x - kSunX, y - kSunY);
    sky = Mix(sky, Rgb{255, 240, 200}, 0.55f * std::exp(-d / 70.0f));
    // Cumulus clouds: denser noise becomes white cloud, lit from the sun, grey beneath.
    const float n = Textures::Sample(t.clouds, x, y) + 0.35f * (1.0f - y / 200.0f) - 0.25f;
    const float cloud = SmoothStep(0.08f, 0.3f, n) * SmoothStep(230.0f, 150.0f, y);
    const float shade =
        std::clamp(0.5f + 2.0f * (Textures::Sample(t.clouds, x + 3, y - 4) - n), 0.0f, 1.0f);
    const Rgb cloudColour = Mix(Rgb{178, 182, 196}, Rgb{252, 250, 244}, shade);
    return Mix(sky, cloudColour, cloud);
  });
  c.Ellipse(kSunX, kSunY, 21, 21, [](float, float) { return Rgb{255, 248, 222}; });
}

void PaintMountains(Canvas& c, const Textures& t, RandomGenerator& random) {
  const std::vector<float> far = Ridge(188, 40, 3, random);
  c.Polygon(UnderRidge(far, kShore + 2), [&](float x, float y) {
    const float haze = SmoothStep(170, kShore, y);
    const float snow = SmoothStep(far[static_cast<int>(x)] + 16, far[static_cast<int>(x)] + 2, y) *
                       SmoothStep(185, 160, y);
    Rgb rock = Mix(Rgb{118, 136, 168}, Rgb{176, 186, 200}, haze);
    rock = Scale(rock, 1.0f + 0.06f * Textures::Sample(t.detail, x * 0.5f, y));
    return Mix(rock, Rgb{236, 240, 246}, snow);
  });
  const std::vector<float> near = Ridge(232, 26, 5, random);
  c.Polygon(UnderRidge(near, kShore + 2), [&](float x, float y) {
    const float haze = SmoothStep(205, kShore, y);
    const Rgb base = Mix(Rgb{70, 104, 98}, Rgb{128, 150, 150}, haze);
    return Scale(base, 1.0f + 0.1f * Textures::Sample(t.detail, x, y));
  });
}

Rgb Foliage(const Textures& t, float x, float y, Rgb dark, Rgb light, float lit) {
  const float n = Textures::Sample(t.detail, x * 1.6f, y * 1.6f);
  return Mix(dark, light, std::clamp(lit + 0.8f * n, 0.0f, 1.0f));
}

// A conifer: stacked jagged tiers, lit on the side facing the sun.
void Conifer(Canvas& c, const Textures& t, float x, float base, float height, float width) {
  c.Polygon({{x - 1.5f, base},
             {x + 1.5f, base},
             {x + 1.5f, base - height * 0.2f},
             {x - 1.5f, base - height * 0.2f}},
            [](float, float) {
              return Rgb{72, 50, 34};
            });
  constexpr int kTiers = 5;
  for (int k = 0; k < kTiers; ++k) {
    const float top = base - height + k * height * 0.16f;
    const float bottom = top + height * 0.34f;
    const float half = width * (0.3f + 0.7f * (k + 1) / kTiers) * 0.5f;
    c.Polygon({{x, top},
               {x + half, bottom},
               {x + half * 0.3f, bottom - 3},
               {x - half * 0.3f, bottom - 3},
               {x - half, bottom}},
              [&, x](float px, float py) {
                return Foliage(t, px, py, Rgb{22, 52, 34}, Rgb{70, 116, 62},
                               0.25f + 0.5f * (px - x) / width);
              });
  }
}

// A round broad-leaved tree: a trunk and a crown of overlapping clumps.
void LeafyTree(Canvas& c, const Textures& t, float x, float base, float size,
               RandomGenerator& random) {
  c.Polygon({{x - 4, base},
             {x + 4, base},
             {x + 2.5f, base - size * 0.9f},
             {x - 2.5f, base - size * 0.9f}},
            [](float, float) {
              return Rgb{86, 62, 40};
            });
  const float cy = base - size * 1.1f;
  for (int k = 0; k < 9; ++k) {
    const float a = Uniform(random, 0.0f, 6.283f);
    const float d = Uniform(random, 0.0f, size * 0.45f);
    const float bx = x + d * std::cos(a), by = cy + d * std::sin(a) * 0.8f;
    const float r = size * Uniform(random, 0.32f, 0.5f);
    c.Ellipse(bx, by, r, r * 0.9f, [&, bx, by, r](float px, float py) {
      // Lit from the upper right: lighter toward the sun side of each clump.
      const float lit = 0.45f + 0.45f * ((px - bx) - (py - by)) / (2.0f * r);
      return Foliage(t, px, py, Rgb{34, 70, 30}, Rgb{128, 168, 72}, lit);
    });
  }
}

void PaintHills(Canvas& c, const Textures& t, RandomGenerator& random) {
  // Wooded hill on the left, falling to the shore.
  std::vector<std::array<float, 2>> hill;
  for (int x = 0; x <= 300; x += 4) {
    const float u = x / 300.0f;
    hill.push_back({static_cast<float>(x), 200.0f + 70.0f * u * u + 4.0f * std::sin(x * 0.09f)});
  }
  hill.push_back({300.0f, kShore + 2});
  hill.push_back({0.0f, kShore + 2});
  c.Polygon(hill, [&](float x, float y) {
    return Foliage(t, x, y, Rgb{46, 84, 40}, Rgb{98, 136, 62}, 0.45f - 0.3f * (y - 220) / 50.0f);
  });
  for (int k = 0; k < 16; ++k) {
    const float x = 8.0f + k * 16.5f + Uniform(random, -5.0f, 5.0f);
    const float u = x / 300.0f;
    const float ground = 204.0f + 70.0f * u * u;
    const float width = Uniform(random, 18.0f, 26.0f);  // drawn before the height
    Conifer(c, t, x, ground + 6, Uniform(random, 38.0f, 62.0f) * (1.0f - 0.4f * u), width);
  }
  // Meadow on the right bank where the house stands.
  std::vector<std::array<float, 2>> bank = {
      {400, kShore + 2}, {430, 254}, {520, 248}, {640, 244}, {640, kShore + 2}};
  c.Polygon(bank, [&](float x, float y) {
    return Foliage(t, x, y, Rgb{84, 124, 50}, Rgb{150, 176, 84}, 0.6f);
  });
}

void PaintHouse(Canvas& c) {
  const float left = 468, right = 548, base = 262, eaves = 218;
  const Rgb wall{232, 220, 196}, shadowWall{188, 172, 150};
  // Gable wall in light with faint weatherboards, side wall in shadow.
  c.Polygon({{left, base}, {right, base}, {right, eaves}, {left, eaves}}, [&](float, float y) {
    return Mix(wall, shadowWall, 0.15f + 0.02f * std::sin(y * 1.3f));
  });
  c.Polygon({{right, base}, {right + 34, base - 6}, {right + 34, eaves - 6}, {right, eaves}},
            [&](float, float) { return shadowWall; });
  // Roof: rows of tiles on the gable end, the long side in shade.
  c.Polygon({{left - 8, eaves + 2}, {(left + right) / 2, eaves - 36}, {right + 8, eaves + 2}},
            [](float, float y) {
              return Mix(Rgb{150, 56, 40}, Rgb{112, 38, 30}, 0.5f + 0.15f * std::sin(y * 1.6f));
            });
  c.Polygon({{(left + right) / 2, eaves - 36},
             {(left + right) / 2 + 34, eaves - 42},
             {right + 42, eaves - 4},
             {right + 8, eaves + 2}},
            [](float, float) {
              return Rgb{124, 46, 34};
            });
  c.Polygon({{528, eaves - 32}, {538, eaves - 32}, {538, eaves - 12}, {528, eaves - 18}},
            [](float, float) {
              return Rgb{110, 90, 80};
            });
  // Door and windows with white frames.
  auto window = [&](float x0, float y0, float w, float h) {
    c.Polygon(
        {{x0 - 2, y0 - 2}, {x0 + w + 2, y0 - 2}, {x0 + w + 2, y0 + h + 2}, {x0 - 2, y0 + h + 2}},
        [](float, float) {
          return Rgb{246, 244, 238};
        });
    c.Polygon({{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}, [&](float, float y) {
      return Mix(Rgb{60, 88, 124}, Rgb{34, 48, 72}, (y - y0) / h);
    });
  };
  window(478, 228, 14, 14);
  window(522, 228, 14, 14);
  c.Polygon({{500, base}, {514, base}, {514, 238}, {500, 238}}, [](float, float) {
    return Rgb{96, 60, 36};
  });
  window(right + 10, 228, 12, 13);
}

void PaintSailboat(Canvas& c, float x, float water, bool reflected) {
  // Drawn upright or mirrored about the waterline.
  const float s = reflected ? -1.0f : 1.0f;
  auto Y = [&](float dy) { return water - s * dy; };
  // The reflection is darker and lets the rippled water show through.
  const float opacity = reflected ? 0.6f : 1.0f;
  const Rgb waterTint{40, 72, 96};
  auto col = [&](Rgb c0) { return reflected ? Mix(c0, waterTint, 0.35f) : c0; };
  const Rgb hull = col(Rgb{150, 40, 36}), stripe = col(Rgb{240, 236, 226});
  const Rgb sailLit = col(Rgb{250, 246, 236}), sailShade = col(Rgb{204, 202, 196});
  const Rgb mast = col(Rgb{90, 70, 50});
  c.Polygon(
      {{x - 34, Y(9)}, {x + 38, Y(9)}, {x + 28, Y(-2)}, {x - 26, Y(-2)}},
      [&](float, float) { return hull; }, opacity);
  c.Polygon(
      {{x - 34, Y(9)}, {x + 38, Y(9)}, {x + 37, Y(6.5f)}, {x - 33, Y(6.5f)}},
      [&](float, float) { return stripe; }, opacity);
  c.Polygon(
      {{x - 1, Y(9)}, {x + 1.5f, Y(9)}, {x + 1.5f, Y(86)}, {x - 1, Y(86)}},
      [&](float, float) { return mast; }, opacity);
  c.Polygon(
      {{x + 3, Y(84)}, {x + 3, Y(13)}, {x + 40, Y(13)}},
      [&](float px, float) {
        return Mix(sailShade, sailLit, std::clamp((px - x) / 40.0f + 0.3f, 0.0f, 1.0f));
      },
      opacity);
  c.Polygon(
      {{x - 3, Y(76)}, {x - 3, Y(14)}, {x - 30, Y(14)}}, [&](float, float) { return sailShade; },
      opacity);
}

// The lake: every water row mirrors the scene above the shore, rippled sideways and
// tinted with the water's own colour, darker toward the viewer.
void PaintWater(Canvas& c, const Textures& t, float bottom) {
  const Rgb deep{40, 72, 96};
  const int r0 = static_cast<int>(kShore * kRowSamples);
  const int r1 = static_cast<int>(bottom * kRowSamples);
  std::vector<Rgb> line(kWidth);
  for (int row = r0; row < r1; ++row) {
    const float y = Canvas::RowY(row);
    const float depth = (y - kShore) / (bottom - kShore);  // 0 at the shore
    const int mirror = std::clamp(2 * r0 - row - 1, 0, r0 - 1);
    for (int x = 0; x < kWidth; ++x) {
      const float wave = Textures::Sample(t.ripple, x + 0.5f, y);
      const int sx = std::clamp(static_cast<int>(x + wave * (2.0f + 10.0f * depth)), 0, kWidth - 1);
      const Rgb reflected = c.at(sx, mirror);
      Rgb w = Mix(reflected, deep, 0.25f + 0.45f * depth);
      // Ripples catching the sky.
      const float glint = SmoothStep(0.3f, 0.5f, wave) * (0.25f + 0.3f * (1.0f - depth));
      w = Mix(w, Rgb{214, 226, 236}, glint);
      line[x] = w;
    }
    for (int x = 0; x < kWidth; ++x) c.at(x, row) = line[x];
  }
}

void PaintForeground(Canvas& c, const Textures& t, RandomGenerator& random) {
  // Grassy bank, its upper edge uneven.
  std::vector<std::array<float, 2>> bank;
  for (int x = 0; x <= kWidth; x += 4)
    bank.push_back({static_cast<float>(x),
                    392.0f + 10.0f * std::sin(x * 0.013f + 1.0f) + 3.0f * std::sin(x * 0.11f)});
  bank.push_back({static_cast<float>(kWidth), kHeight + 1.0f});
  bank.push_back({0.0f, kHeight + 1.0f});
  c.Polygon(bank, [&](float x, float y) {
    const float blades = Textures::Sample(t.detail, x * 3.0f, y * 0.6f);
    const float near = SmoothStep(390, kHeight, y);
    return Mix(Mix(Rgb{96, 140, 56}, Rgb{60, 100, 36}, near), Rgb{160, 190, 90},
               std::clamp(0.35f + blades, 0.0f, 1.0f) * 0.6f);
  });
  // Rocks at the water's edge.
  for (int k = 0; k < 5; ++k) {
    const float rx = 340 + k * 46 + Uniform(random, -10.0f, 10.0f);
    const float ry = 398 + Uniform(random, -3.0f, 4.0f);
    const float w = Uniform(random, 14.0f, 26.0f), h = w * Uniform(random, 0.45f, 0.65f);
    c.Ellipse(rx, ry, w, h, [&, rx, ry, w, h](float px, float py) {
      const float lit = std::clamp(0.55f + 0.5f * ((px - rx) / w - (py - ry) / h), 0.0f, 1.0f);
      return Scale(Mix(Rgb{84, 82, 78}, Rgb{178, 172, 160}, lit),
                   1.0f + 0.08f * Textures::Sample(t.detail, px * 2, py * 2));
    });
  }
  // Wild flowers.
  const std::array<Rgb, 4> petals = {
      {{236, 200, 60}, {240, 240, 236}, {208, 76, 90}, {150, 110, 200}}};
  for (int k = 0; k < 140; ++k) {
    const float fx = Uniform(random, 0.0f, kWidth);
    const float fy = Uniform(random, 412.0f, kHeight - 4.0f);
    const float r = 1.2f + 2.2f * (fy - 412.0f) / (kHeight - 412.0f);
    const Rgb p = petals[random.Random(static_cast<int>(petals.size()))];
    c.Ellipse(fx, fy, r, r * 0.8f, [p](float, float) { return p; });
  }
}

}  // namespace

Bitmap MakeSampleSource() {
  RandomGenerator random(2024);
  Textures t;
  t.clouds = art::FractalNoise(kWidth, kHeight, 5, 4, 5, 0.55f, random);
  t.detail = art::FractalNoise(kWidth, kHeight, 80, 60, 3, 0.6f, random);
  // Long thin cells: horizontal streaks about 40 px long and 2.5 px high.
  t.ripple = art::FractalNoise(kWidth, kHeight, 16, 192, 2, 0.5f, random);

  Canvas c;
  PaintSky(c, t);
  PaintMountains(c, t, random);
  PaintHills(c, t, random);
  PaintHouse(c);
  LeafyTree(c, t, 600, 252, 34, random);
  LeafyTree(c, t, 446, 258, 22, random);
  PaintWater(c, t, 410.0f);
  PaintSailboat(c, 230, 330, true);
  PaintSailboat(c, 230, 330, false);
  PaintForeground(c, t, random);
  return c.ToBitmap();
}

}  // namespace velloria
