// Paper and canvas textures: the ten-texture sheet of the texture option, the watercolour
// paper and the impasto relief. Every texture is periodic over its own size, so repeated
// tiles join without a seam.
//
// The texture option lays a tile over a drawing as v + s - t * s / 128 (s the strength),
// which leaves a pixel unchanged where the tile is 128 and lightens or darkens it by the
// tile's difference from 128. The tiles therefore sit a little above that middle grey
// (mean kTileMean) with a moderate spread: a drawing keeps its brightness (a light, even
// veil at most) and gains the texture's relief. The watercolour and impasto pictures are
// read relative to their own mean, so they are drawn as light paper.
#include <array>
#include <cmath>

#include "assets/artwork.h"
#include "assets/procedural.h"

namespace velloria {

namespace {

using art::Plane;
using art::Uniform;

constexpr int kTile = kTextureTileSize;
constexpr float kTileMean = 140.0f;

void AddScaled(Plane& to, const Plane& from, float k) {
  for (size_t i = 0; i < to.size(); ++i) to[i] += k * from[i];
}

// Fine paper grain: white noise softened once.
Plane Grain(int w, int h, RandomGenerator& random) {
  Plane g(w, h);
  art::AddWhiteNoise(g, 1.0f, random);
  art::BoxBlur3(g, 1, true);
  return g;
}

// A woven cloth's height: vertical warp and horizontal weft threads `period` pixels apart
// in plain weave (each thread passes over one crossing and under the next). `slub` makes
// threads thicker and thinner along their length; `tone` makes some threads stand higher
// (and so lighter) than others. Repeats with the picture's size when `period` divides it.
Plane Weave(int width, int height, int period, float slub, float tone, RandomGenerator& random) {
  const int warps = width / period;
  const int wefts = height / period;
  const art::PeriodicNoise warpSlub(warps, height / 16, random);
  const art::PeriodicNoise weftSlub(wefts, width / 16, random);
  std::vector<float> warpTone(warps), weftTone(wefts);
  for (float& v : warpTone) v = 1.0f + tone * Uniform(random, -1.0f, 1.0f);
  for (float& v : weftTone) v = 1.0f + tone * Uniform(random, -1.0f, 1.0f);
  // A thread's rounded cross-section and its arch over a crossing, one value per pixel of
  // the period.
  std::vector<float> arch(period);
  for (int k = 0; k < period; ++k) arch[k] = std::sin(3.14159265f * (k + 0.5f) / period);
  // Thickness of each weft thread along the current row and each warp thread across it.
  std::vector<float> weftThick(width), warpThick(warps);
  Plane h(width, height);
  for (int y = 0; y < height; ++y) {
    const int j = y / period;
    const int fy = y % period;
    if (fy == 0)
      for (int x = 0; x < width; ++x) weftThick[x] = 1.0f + slub * weftSlub.at(j + 0.5f, x / 16.0f);
    for (int i = 0; i < warps; ++i) warpThick[i] = 1.0f + slub * warpSlub.at(i + 0.5f, y / 16.0f);
    float* row = h.row(y);
    for (int x = 0; x < width; ++x) {
      const int i = x / period;
      const int fx = x % period;
      const float sign = ((i + j) & 1) == 0 ? 1.0f : -1.0f;  // warp over or under here
      // A thicker thread is flatter on top: its section saturates sooner.
      const float warp =
          warpTone[i] * std::min(1.0f, arch[fx] * warpThick[i]) * (0.55f + 0.45f * sign * arch[fy]);
      const float weft =
          weftTone[j] * std::min(1.0f, arch[fy] * weftThick[x]) * (0.55f - 0.45f * sign * arch[fx]);
      row[x] = std::max(warp, weft);
    }
  }
  return h;
}

// A relief picture: the lit height field plus a little of the height itself.
Plane Lit(const Plane& height, float light, float tone) {
  Plane out = art::Relief(height, true);
  for (size_t i = 0; i < out.size(); ++i) out[i] = light * out[i] + tone * height[i];
  return out;
}

Plane FineGrain(RandomGenerator& random) {
  Plane t = Grain(kTile, kTile, random);
  art::AddFractalNoise(t, 8, 8, 3, 0.5f, 0.25f, random);
  art::Normalise(t, kTileMean, 12.0f);
  return t;
}

Plane RoughWatercolour(RandomGenerator& random) {
  Plane h = art::FractalNoise(kTile, kTile, 16, 16, 4, 0.55f, random);
  art::AddFractalNoise(h, 4, 4, 2, 0.5f, 0.5f, random);
  Plane t = Lit(h, 6.0f, 0.6f);
  AddScaled(t, Grain(kTile, kTile, random), 0.08f);
  art::Normalise(t, kTileMean, 20.0f);
  return t;
}

Plane Canvas(RandomGenerator& random) {
  const Plane h = Weave(kTile, kTile, 8, 0.25f, 0.08f, random);
  Plane t = Lit(h, 1.0f, 0.8f);
  AddScaled(t, Grain(kTile, kTile, random), 0.1f);
  art::Normalise(t, kTileMean, 22.0f);
  return t;
}

Plane LaidPaper(RandomGenerator& random) {
  Plane t = Grain(kTile, kTile, random);
  art::BoxBlur3(t, 1, true);
  const art::PeriodicNoise wobble(8, 8, random);
  constexpr float kLaidPeriod = 4.0f;  // the fine wires of the mould
  constexpr int kChainSpacing = 32;    // the coarse chain wires across them
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float laid =
          std::cos(6.2832f * (y + 0.6f * wobble.at(x / 32.0f, y / 32.0f)) / kLaidPeriod);
      const int dx = std::abs(((x + 16) % kChainSpacing) - 16);
      const float chain = dx < 3 ? (3 - dx) / 3.0f : 0.0f;
      t.at(x, y) += 0.5f * laid - 0.45f * chain;
    }
  art::AddFractalNoise(t, 2, 2, 4, 0.5f, 0.35f, random);
  art::Normalise(t, kTileMean, 14.0f);
  return t;
}

// A crumpled sheet's height at one scale: a grid of `cells` x `cells` random heights, each
// grid square split into two triangles along a random diagonal, the height linear inside
// each triangle. The grid is bent by a smooth wrapping warp so creases are not aligned.
// Heights are in pixels, so slopes keep their steepness at every scale.
Plane Folds(int cells, RandomGenerator& random) {
  const float cell = static_cast<float>(kTile) / cells;
  std::vector<float> z(static_cast<size_t>(cells) * cells);
  std::vector<uint8_t> diagonal(z.size());
  for (size_t i = 0; i < z.size(); ++i) {
    z[i] = Uniform(random, 0.0f, 0.6f) * cell;
    diagonal[i] = static_cast<uint8_t>(random.Random(2));
  }
  const art::PeriodicNoise warpU(4, 4, random), warpV(4, 4, random);
  auto height = [&](int i, int j) { return z[art::Wrap(j, cells) * cells + art::Wrap(i, cells)]; };
  Plane h(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float wu = x * 4.0f / kTile, wv = y * 4.0f / kTile;
      const float u = x / cell + 0.35f * warpU.at(wu, wv) + cells;
      const float v = y / cell + 0.35f * warpV.at(wu, wv) + cells;
      const int i = static_cast<int>(u), j = static_cast<int>(v);
      const float fu = u - i, fv = v - j;
      const float z00 = height(i, j), z10 = height(i + 1, j);
      const float z01 = height(i, j + 1), z11 = height(i + 1, j + 1);
      float value;
      if (diagonal[art::Wrap(j, cells) * cells + art::Wrap(i, cells)] == 0) {
        value = fu > fv ? z00 + (z10 - z00) * fu + (z11 - z10) * fv
                        : z00 + (z11 - z01) * fu + (z01 - z00) * fv;
      } else {
        value = fu + fv < 1.0f ? z00 + (z10 - z00) * fu + (z01 - z00) * fv
                               : z11 + (z01 - z11) * (1.0f - fu) + (z10 - z11) * (1.0f - fv);
      }
      h.at(x, y) = value;
    }
  return h;
}

// Crumpled paper: facets at three scales, lit from the top left, meeting along creases.
Plane Crumpled(RandomGenerator& random) {
  Plane h = Folds(4, random);
  AddScaled(h, Folds(8, random), 0.8f);
  AddScaled(h, Folds(16, random), 0.6f);
  Plane t = Lit(h, 1.0f, 0.0f);
  AddScaled(t, Grain(kTile, kTile, random), 0.05f);
  art::Normalise(t, kTileMean, 22.0f);
  return t;
}

// Thin curved fibres wrapped around the tile, each darker or lighter than the paper.
void AddFibres(Plane& t, int count, float strength, RandomGenerator& random) {
  Plane dark(kTile, kTile), light(kTile, kTile);
  for (int f = 0; f < count; ++f) {
    const float length = Uniform(random, 10.0f, 40.0f);
    const float slope = Uniform(random, -1.0f, 1.0f);
    const float bend = Uniform(random, -8.0f, 8.0f);
    const bool alongX = random.Random(2) == 0;
    const float start = Uniform(random, 0.0f, kTile);
    const float centre = Uniform(random, 0.0f, kTile);
    const float half = Uniform(random, 0.3f, 0.6f);
    const float amount = Uniform(random, 0.4f, 1.0f);
    Plane& target = random.Random(3) == 0 ? light : dark;
    auto sample = [&](int p) {
      const float u = (p - start) / length;
      return art::RibbonSample{centre + slope * (p - start) + bend * u * u, half, amount};
    };
    art::DrawRibbon(target, alongX ? art::Axis::X : art::Axis::Y, static_cast<int>(start),
                    static_cast<int>(start + length), sample, true, art::Blend::Max);
  }
  for (size_t i = 0; i < t.size(); ++i) t[i] += strength * (light[i] - dark[i]);
}

Plane Fibrous(RandomGenerator& random) {
  Plane t = Grain(kTile, kTile, random);
  art::AddFractalNoise(t, 4, 4, 3, 0.5f, 0.3f, random);
  AddFibres(t, 320, 0.55f, random);
  art::Normalise(t, kTileMean, 16.0f);
  return t;
}

Plane Parchment(RandomGenerator& random) {
  Plane t = art::FractalNoise(kTile, kTile, 2, 2, 6, 0.62f, random);
  AddScaled(t, Grain(kTile, kTile, random), 0.12f);
  AddFibres(t, 60, 0.15f, random);
  art::Normalise(t, kTileMean, 16.0f);
  return t;
}

Plane Sand(RandomGenerator& random) {
  Plane h(kTile, kTile);
  for (int g = 0; g < 6000; ++g) {
    // Drawn from the last to the first, the order the grains have always been made in.
    const float amount = Uniform(random, 0.3f, 1.0f);
    const float radius = Uniform(random, 0.9f, 2.4f);
    const float cy = Uniform(random, 0.0f, kTile);
    const float cx = Uniform(random, 0.0f, kTile);
    art::SoftSpot(h, cx, cy, radius, amount, art::Blend::Max, true);
  }
  Plane t = Lit(h, 1.0f, 0.25f);
  AddScaled(t, Grain(kTile, kTile, random), 0.2f);
  art::Normalise(t, kTileMean, 22.0f);
  return t;
}

Plane Linen(RandomGenerator& random) {
  const Plane h = Weave(kTile, kTile, 4, 0.7f, 0.3f, random);
  Plane t = Lit(h, 0.8f, 0.9f);
  art::AddFractalNoise(t, 4, 4, 2, 0.5f, 0.2f, random);
  AddScaled(t, Grain(kTile, kTile, random), 0.12f);
  art::Normalise(t, kTileMean, 18.0f);
  return t;
}

Plane Cardboard(RandomGenerator& random) {
  // Flutes of the corrugation show faintly through the liner as horizontal bands.
  constexpr int kFlute = 32;
  Plane h(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) h.at(x, y) = 0.5f + 0.5f * std::cos(6.2832f * y / kFlute);
  Plane t = Lit(h, 0.6f, 0.4f);
  art::AddFractalNoise(t, 4, 4, 4, 0.6f, 0.45f, random);
  AddScaled(t, Grain(kTile, kTile, random), 0.25f);
  AddFibres(t, 250, 0.35f, random);
  art::Normalise(t, kTileMean, 18.0f);
  return t;
}

using TextureMaker = Plane (*)(RandomGenerator&);

// Texture n of the sheet, in order.
constexpr std::array<TextureMaker, 10> kTextures = {
    FineGrain, RoughWatercolour, Canvas, LaidPaper, Crumpled,
    Fibrous,   Parchment,        Sand,   Linen,     Cardboard};

// Thick paint: overlapping strokes, each with grooves left by the bristles along it,
// paint pushed up at its sides and piled where the brush lifted; later strokes lie over
// earlier ones. Coordinates wrap, so the relief repeats with the picture's size.
void PaintImpastoStrokes(Plane& height, RandomGenerator& random) {
  const int w = height.width;
  const int h = height.height;
  constexpr int kStrokes = 650;
  constexpr int kSamples = 64;  // samples of a stroke's cross profile and of its edges
  std::array<float, kSamples> profile{};
  std::array<float, kSamples> edgeNoise{};
  for (int s = 0; s < kStrokes; ++s) {
    const float cx = Uniform(random, 0.0f, static_cast<float>(w));
    const float cy = Uniform(random, 0.0f, static_cast<float>(h));
    const float tilt = Uniform(random, -0.7f, 0.7f);
    const float angle = tilt + (random.Random(3) == 0 ? 1.5708f : 0.0f);
    const float halfLength = Uniform(random, 25.0f, 70.0f);
    const float halfWidth = Uniform(random, 10.0f, 24.0f);
    const float bend = Uniform(random, -0.25f, 0.25f);
    const float thickness = Uniform(random, 0.6f, 1.0f);
    // Bristle grooves: random heights across the stroke, smoothed to a couple of samples,
    // and raised rims at the sides.
    std::array<float, kSamples> grooves{};
    for (float& g : grooves) g = Uniform(random, -1.0f, 1.0f);
    for (int i = 0; i < kSamples; ++i) {
      const float b = (i + 0.5f) / kSamples * 2.0f - 1.0f;  // -1..1 across
      const float g = 0.25f * grooves[std::max(i - 1, 0)] + 0.5f * grooves[i] +
                      0.25f * grooves[std::min(i + 1, kSamples - 1)];
      profile[i] = thickness * (0.6f + 0.12f * g + 0.3f * b * b * b * b);
    }
    // Ragged sides: the width along the stroke, kept as its reciprocal for the pixel loop.
    const art::PeriodicNoise ragged(8, 1, random);
    for (int i = 0; i < kSamples; ++i)
      edgeNoise[i] = 1.0f / (1.0f + 0.15f * ragged.at(i * 8.0f / kSamples, 0.0f));

    const float ca = std::cos(angle), sa = std::sin(angle);
    const float wide = halfWidth * 1.2f + std::abs(bend) * halfWidth;
    const int ey = static_cast<int>(std::abs(halfLength * sa) + std::abs(wide * ca)) + 2;
    const int y0 = static_cast<int>(cy) - ey, y1 = static_cast<int>(cy) + ey;
    for (int y = y0; y <= y1; ++y) {
      const float dy = y - cy;
      // Columns where the pixel can be inside: |along| < halfLength and |across| < wide,
      // both linear in x, so the row's span is the overlap of two intervals.
      float lo = -1e9f, hi = 1e9f;
      auto clip = [&](float k, float c, float limit) {  // |k * dx + c| < limit
        if (std::abs(k) < 1e-6f) {
          if (std::abs(c) >= limit) hi = lo - 1.0f;
          return;
        }
        const float a = (-limit - c) / k, b = (limit - c) / k;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
      };
      clip(ca, dy * sa, halfLength);
      clip(-sa, dy * ca, wide);
      if (hi < lo) continue;
      float* row = height.row(art::Wrap(y, h));
      const int xFirst = static_cast<int>(std::floor(cx + lo));
      const int xLast = static_cast<int>(std::ceil(cx + hi));
      // Along (a) and across (straight, before the bend) coordinates, stepped per column.
      const float invLength = 1.0f / halfLength, invWidth = 1.0f / halfWidth;
      float a = ((xFirst - cx) * ca + dy * sa) * invLength;
      float straight = (-(xFirst - cx) * sa + dy * ca) * invWidth;
      const float aStep = ca * invLength, straightStep = -sa * invWidth;
      for (int x = xFirst; x <= xLast; ++x, a += aStep, straight += straightStep) {
        if (std::abs(a) >= 1.0f) continue;
        const int ai = std::min(kSamples - 1, static_cast<int>((a + 1.0f) * (0.5f * kSamples)));
        // Across, measured from the bent centre line and scaled by the ragged width.
        const float b = (straight - bend * (a * a - 0.3f)) * edgeNoise[ai];
        if (std::abs(b) >= 1.0f) continue;
        // Rounded ends and a soft edge.
        const float a2 = a * a;
        const float inside = 1.0f - (a2 * a2 * a2 + b * b);
        if (inside <= 0.0f) continue;
        const float edge = std::min(1.0f, inside * halfWidth / 4.0f);
        // Paint thins along the stroke and piles up where the brush lifted.
        const float lift = std::max(0.0f, a - 0.8f) * 5.0f * (1.0f - a) * 5.0f;
        const float along = 1.0f - 0.15f * (a + 1.0f) + 0.5f * lift;
        const float value =
            profile[std::min(kSamples - 1, static_cast<int>((b + 1.0f) * (0.5f * kSamples)))] *
            along;
        const int wx = x < 0 ? x + w : (x >= w ? x - w : x);
        float& target = row[wx];
        target += (value - target) * edge;
      }
    }
  }
}

}  // namespace

Bitmap MakeTextureSheet() {
  Bitmap sheet(kTextureColumns * kTile, kTextureRows * kTile);
  RandomGenerator random(5309);
  for (int n = 0; n < kTextureColumns * kTextureRows; ++n) {
    const Bitmap tile = art::GreyBitmap(kTextures[n](random));
    const int left = (n % kTextureColumns) * kTile;
    const int top = (n / kTextureColumns) * kTile;
    for (int y = 0; y < kTile; ++y)
      std::copy(tile.row(y), tile.row(y) + 3 * kTile, sheet.pixel(left, top + y));
  }
  return sheet;
}

Bitmap MakeWatercolorTexture() {
  constexpr int w = kPaperPictureWidth, h = kPaperPictureHeight;
  RandomGenerator random(7711);
  // Cold-press grain: rounded bumps about a dozen pixels across, lit from the top left,
  // over soft mottling of the sheet's sizing (about half as strong as the grain).
  const Plane bumps = art::FractalNoise(w, h, 64, 48, 3, 0.45f, random);
  Plane paper = Lit(bumps, 4.0f, 0.3f);
  const float grain = static_cast<float>(art::Deviation(paper));
  art::AddFractalNoise(paper, 4, 3, 5, 0.55f, 2.2f * grain, random);
  art::AddWhiteNoise(paper, 0.35f * grain, random);
  art::Normalise(paper, 205.0f, 11.0f);
  return art::GreyBitmap(paper);
}

Bitmap MakeImpastoTexture() {
  constexpr int w = kPaperPictureWidth, h = kPaperPictureHeight;
  RandomGenerator random(8821);
  // The canvas shows where the strokes leave it bare.
  Plane height = Weave(w, h, 8, 0.2f, 0.05f, random);
  for (float& v : height) v = 0.2f + 0.15f * v;
  PaintImpastoStrokes(height, random);
  art::BoxBlur3(height, 1, true);
  Plane relief = Lit(height, 6.0f, 0.4f);
  art::AddWhiteNoise(relief, 0.03f, random);
  art::Normalise(relief, 195.0f, 22.0f);
  return art::GreyBitmap(relief);
}

}  // namespace velloria
