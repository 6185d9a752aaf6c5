/*
 * Paints a frame picture pixel by pixel from a profile of bands. RenderFrame visits only the ring
 * of moulding pixels. PlaceOf maps each pixel to its distance from the nearest outer edge and its
 * position along that side. Moulding turns that distance into a height from the bands plus any
 * carved ornament. Shade reads height differences as a surface normal, lights it with one fixed
 * light and multiplies by a noise-textured albedo for the band's surface. Every noise tile comes
 * from one RandomGenerator seeded with design.seed.
 */
#include "assets/frame_moulding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/procedural.h"
#include "imaging/random.h"

namespace velloria::art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Light from the top left and somewhat in front; the viewer straight in front.
struct Light {
  float x, y, z;     // towards the light, unit length
  float hx, hy, hz;  // half-way between light and viewer, unit length
};

// Negative x and y point to the top left, as rows run down. The viewer is (0, 0, 1), so the half
// vector is the light direction with 1 added to z, then renormalised. A flat surface gets diffuse
// = 0.75 / 1.135 = 0.66.
Light MakeLight() {
  const float lx = -0.55f, ly = -0.65f, lz = 0.75f;
  const float l = std::sqrt(lx * lx + ly * ly + lz * lz);
  Light light{lx / l, ly / l, lz / l, 0, 0, 0};
  const float hx = light.x, hy = light.y, hz = light.z + 1.0f;
  const float h = std::sqrt(hx * hx + hy * hy + hz * hz);
  light.hx = hx / h;
  light.hy = hy / h;
  light.hz = hz / h;
  return light;
}

// Clamps t, so a mix factor outside 0..1 gives one of the end colours, never an extrapolated one.
Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Where a pixel lies on the moulding.
struct Place {
  float t;       // distance from the outer edge
  float u;       // position along the side
  float nx, ny;  // inwards, across the side
  float ax, ay;  // along the side
  int side;      // 0 top, 1 left, 2 bottom, 3 right
  bool mitre;    // on the diagonal where two sides meet
};

// d holds the pixel centre's distance to the top, left, bottom and right edges. The nearest edge
// wins, and on a tie the lower index wins, so top beats left. At (10, 10) in a 1600 x 1200
// picture, d is 10.5, 10.5, 1189.5, 1589.5: side 0, and the second-nearest edge is equally near,
// so the pixel lies on the mitre.
Place PlaceOf(int x, int y, int w, int h) {
  const float d[4] = {y + 0.5f, x + 0.5f, h - y - 0.5f, w - x - 0.5f};
  int side = 0;
  for (int k = 1; k < 4; ++k)
    if (d[k] < d[side]) side = k;
  float second = 1e9f;
  for (int k = 0; k < 4; ++k)
    if (k != side) second = std::min(second, d[k]);
  Place p{};
  p.t = d[side];
  p.side = side;
  // Pixels within 0.75 px of the corner diagonal are marked; Shade darkens them to 0.8, drawing a
  // thin seam.
  p.mitre = second - d[side] < 0.75f;
  const bool horizontal = side == 0 || side == 2;
  p.u = horizontal ? x + 0.5f : y + 0.5f;
  p.ax = horizontal ? 1.0f : 0.0f;
  p.ay = horizontal ? 0.0f : 1.0f;
  p.nx = side == 1 ? 1.0f : side == 3 ? -1.0f : 0.0f;
  p.ny = side == 0 ? 1.0f : side == 2 ? -1.0f : 0.0f;
  return p;
}

class Moulding {
 public:
  // The noise tiles are built in member order, broad_ then fine_ then carve_, each drawing from
  // random, so reordering the members changes every picture. Band widths are rescaled to sum to
  // the moulding: Oak's 0.15, 0.60 and 0.25 at 170 px give 25.5, 102 and 42.5 px. Only a reference
  // to the design is kept, so the design must outlive the object.
  Moulding(const FrameDesign& design, RandomGenerator& random)
      : design_(design), broad_(48, 48, random), fine_(256, 256, random), carve_(96, 96, random) {
    float total = 0.0f;
    for (const ProfileBand& band : design.bands) total += band.width;
    float start = 0.0f;
    for (const ProfileBand& band : design.bands) {
      starts_.push_back(start);
      widths_.push_back(band.width / total * design.moulding);
      start += widths_.back();
    }
  }

  // Linear scan of the band starts: t before the second start gives band 0, and t past the last
  // start gives the last band.
  int BandAt(float t) const {
    for (size_t k = 0; k + 1 < starts_.size(); ++k)
      if (t < starts_[k + 1]) return static_cast<int>(k);
    return static_cast<int>(starts_.size()) - 1;
  }

  // Height of the carved ornament alone, 0..1 of its full relief.
  float Carving(const ProfileBand& band, float s, float u, float w) const {
    // a is the position within one repeat, centred, from -period/2 to period/2; across runs from
    // -0.5 to 0.5 over the band. Each ornament is a height profile in these two coordinates.
    const float period = band.period;
    const float a = u - std::floor(u / period) * period - period * 0.5f;
    const float across = s - 0.5f;
    switch (band.ornament) {
      case Ornament::None:
        return 0.0f;
      case Ornament::Beads: {
        // Beads are hemispheres of radius 0.46 of the smaller of band width and period, so
        // neighbouring beads nearly touch.
        const float radius = 0.46f * std::min(w, period);
        const float r = std::hypot(a, across * w) / radius;
        return r < 1.0f ? std::sqrt(1.0f - r * r) : 0.0f;
      }
      case Ornament::Rope: {
        // Adding s * w to u shifts the phase across the band, which slants the stripes into a
        // twist; the square-root factor falls to zero at both band edges.
        const float twist = std::cos(2.0f * kPi * (u + s * w) / period);
        return (0.55f + 0.45f * twist) * std::sqrt(std::max(0.0f, 1.0f - 4.0f * across * across));
      }
      case Ornament::EggAndDart: {
        // Eggs are half-ellipsoids reaching 0.38 of the period along the side and 0.42 across.
        // Darts are thin ridges at the ends of each repeat, between the eggs, at 0.6 of full
        // height.
        const float r = std::hypot(a / (0.38f * period), across / 0.42f);
        const float egg = r < 1.0f ? std::sqrt(1.0f - r * r) : 0.0f;
        const float dart =
            std::max(0.0f, 1.0f - std::abs(std::abs(a) - 0.5f * period) / (0.06f * period)) *
            std::max(0.0f, 1.0f - std::abs(across) / 0.35f);
        return std::max(egg, 0.6f * dart);
      }
      case Ornament::Leaves: {
        // Leafy scrolls: ridged noise stretched along the side, swelling in the middle.
        const float n =
            carve_.at(u / period * 1.7f, s * 2.2f + 0.37f * std::sin(2.0f * kPi * u / period));
        // Noise near zero becomes a ridge line, the lobe term swells once per repeat, and the
        // clamp keeps the mix in 0..1.
        const float ridge = 1.0f - std::abs(n) * 1.6f;
        const float lobe = 0.5f + 0.5f * std::sin(2.0f * kPi * u / period + 3.0f * across);
        return std::clamp(0.55f * ridge + 0.45f * lobe, 0.0f, 1.0f) *
               std::sqrt(std::max(0.0f, 1.0f - 4.0f * across * across));
      }
    }
    return 0.0f;
  }

  // The surface height at distance t from the outer edge, position u along the side; the
  // ornament's share is returned in *carved (0..1) when asked.
  float Height(float t, float u, float* carved = nullptr) const {
    // Keeps t inside the moulding, so Shade's half-pixel samples beyond the outer edge or the
    // opening read the outermost or innermost band.
    t = std::clamp(t, 0.0f, static_cast<float>(design_.moulding) - 0.01f);
    const int k = BandAt(t);
    const ProfileBand& band = design_.bands[k];
    const float w = widths_[k];
    const float s = std::clamp((t - starts_[k]) / w, 0.0f, 1.0f);
    // dome is a semicircle over the band: 0 at both sides and 1 in the middle.
    const float dome = std::sqrt(std::max(0.0f, 1.0f - (2.0f * s - 1.0f) * (2.0f * s - 1.0f)));
    float h = band.height;
    switch (band.shape) {
      case Shape::Flat:
        break;
      case Shape::Round:
        h += band.amount * dome;
        break;
      case Shape::Cove:
        h -= band.amount * dome;
        break;
      case Shape::Slope:
        h += (band.amount - band.height) * s;
        break;
    }
    const float carving = Carving(band, s, u, w);
    if (carved != nullptr) *carved = carving;
    // Carved relief is at most 0.32 of the smaller of band width and period. Gilt's egg-and-dart
    // band is 0.22 * 230 = 50.6 px wide with a period of 46, so its eggs stand up to 14.7 px.
    return h + carving * 0.32f * std::min(w, band.period);
  }

  Rgb Albedo(const Finish& f, const Place& p, float carved) const {
    // Each side's position is offset by 797, so the four sides do not show the same texture.
    const float u = p.u + p.side * 797.0f;
    const float t = p.t;
    switch (f.surface) {
      case Surface::Wood: {
        const float warp = broad_.at(u / (420.0f * f.grain), t / 60.0f) * 7.0f;
        const float rings =
            0.5f + 0.5f * std::sin(2.0f * kPi * (t + warp * 3.0f) / (11.0f * f.grain));
        const float pores = fine_.at(u / (28.0f * f.grain), t * 0.6f / f.grain);
        const float figure = broad_.at(u / 150.0f + 9.0f, t / 30.0f);
        return Mix(f.base, f.dark,
                   0.2f + 0.4f * rings * rings * rings + 0.3f * pores + 0.2f * figure);
      }
      case Surface::Paint:
      case Surface::WornPaint: {
        const float brush =
            0.03f * fine_.at(u / 90.0f, t / 2.5f) + 0.02f * fine_.at(u / 5.0f, t / 5.0f);
        Rgb c{f.base.r * (1 + brush), f.base.g * (1 + brush), f.base.b * (1 + brush)};
        if (f.surface == Surface::WornPaint) {
          const float wear = broad_.at(u / 70.0f, t / 25.0f) + 0.6f * fine_.at(u / 9.0f, t / 9.0f);
          c = Mix(c, f.dark, SmoothStep(0.6f, 0.9f, wear));
        }
        return c;
      }
      case Surface::Gilt: {
        const float patina = 0.5f + 0.5f * broad_.at(u / 35.0f, t / 35.0f);
        const float sparkle = 0.06f * fine_.at(u / 2.0f, t / 2.0f);
        // (carved > 0) is 1 only inside an ornament, so only the ornament's low parts darken, most
        // at its rim; plain gilt darkens by patina alone.
        Rgb c = Mix(f.base, f.dark, 0.35f * patina + 0.45f * (1.0f - carved) * (carved > 0.0f));
        return {c.r * (1 + sparkle), c.g * (1 + sparkle), c.b * (1 + sparkle)};
      }
      case Surface::Silver: {
        const float streak = 0.07f * fine_.at(u / 220.0f, t * 0.9f);
        const float tarnish = SmoothStep(0.1f, 0.8f, broad_.at(u / 40.0f, t / 40.0f));
        Rgb c = Mix(f.base, f.dark, 0.3f * tarnish + 0.4f * (1.0f - carved) * (carved > 0.0f));
        return {c.r * (1 + streak), c.g * (1 + streak), c.b * (1 + streak)};
      }
      case Surface::Lacquer: {
        const float n = 0.04f * fine_.at(u / 40.0f, t / 40.0f);
        return {f.base.r * (1 + n), f.base.g * (1 + n), f.base.b * (1 + n)};
      }
      case Surface::Mat: {
        const float fibre = 0.018f * fine_.at(u / 2.2f, t / 2.2f);
        return {f.base.r * (1 + fibre), f.base.g * (1 + fibre), f.base.b * (1 + fibre)};
      }
    }
    return f.base;
  }

  // The shine of a surface: strength and sharpness of its highlight.
  static void Shine(Surface s, float* strength, float* sharpness) {
    switch (s) {
      case Surface::Gilt:
        *strength = 0.75f;
        *sharpness = 14.0f;
        return;
      case Surface::Silver:
        *strength = 0.8f;
        *sharpness = 18.0f;
        return;
      case Surface::Lacquer:
        *strength = 0.55f;
        *sharpness = 50.0f;
        return;
      case Surface::Wood:
        *strength = 0.12f;
        *sharpness = 10.0f;
        return;
      case Surface::Paint:
      case Surface::WornPaint:
        *strength = 0.08f;
        *sharpness = 8.0f;
        return;
      case Surface::Mat:
        *strength = 0.0f;
        *sharpness = 1.0f;
        return;
    }
  }

  // The moulding's colour at a pixel, 0..255 per channel.
  Rgb Shade(const Place& p, const Light& light) const {
    float carved = 0.0f;
    Height(p.t, p.u, &carved);
    // Central differences one pixel apart, clamped to ±4. This keeps the steps between bands, such
    // as Walnut's jump from 0 to 24, steep but bounded, so the normal never turns nearly edge-on.
    const float dt = std::clamp(Height(p.t + 0.5f, p.u) - Height(p.t - 0.5f, p.u), -4.0f, 4.0f);
    const float du = std::clamp(Height(p.t, p.u + 0.5f) - Height(p.t, p.u - 0.5f), -4.0f, 4.0f);
    // dt runs along the inward normal and du along the side, so both are turned back into image x
    // and y before the normal (-gx, -gy, 1) is normalised.
    const float gx = dt * p.nx + du * p.ax;
    const float gy = dt * p.ny + du * p.ay;
    const float len = std::sqrt(gx * gx + gy * gy + 1.0f);
    const float nx = -gx / len, ny = -gy / len, nz = 1.0f / len;
    const float diffuse = std::max(0.0f, nx * light.x + ny * light.y + nz * light.z);
    const float half = std::max(0.0f, nx * light.hx + ny * light.hy + nz * light.hz);

    const int k = BandAt(p.t);
    const ProfileBand& band = design_.bands[k];
    const Finish& finish = design_.finishes[band.finish];
    float strength = 0.0f, sharpness = 1.0f;
    Shine(finish.surface, &strength, &sharpness);
    const float s = (p.t - starts_[k]) / widths_[k];
    float occlusion = 1.0f;
    // Coves darken by up to a quarter in their middle, and ornaments by up to 0.28 in their
    // recesses.
    if (band.shape == Shape::Cove) occlusion -= 0.25f * std::sin(kPi * std::clamp(s, 0.0f, 1.0f));
    if (band.ornament != Ornament::None) occlusion *= 0.72f + 0.28f * carved;
    // A band lower than the one outside it lies in that band's shadow on the lit sides.
    if (k > 0 && (p.side == 0 || p.side == 1)) {
      // drop compares the outer band's height just outside this band's start with this band's base
      // height. The shadow is 45% at the start and fades to none over 0.9 * drop px, so a 10 px
      // drop shades 9 px.
      const float drop = Height(starts_[k] - 0.5f, p.u) - band.height;
      if (drop > 0.0f)
        occlusion *= 1.0f - 0.45f * std::max(0.0f, 1.0f - (p.t - starts_[k]) / (drop * 0.9f));
    }
    if (p.mitre) occlusion *= 0.8f;

    const Rgb albedo = Albedo(finish, p, carved);
    // A flat pixel with no occlusion gets 0.3 + 0.95 * 0.66 = 0.93 of its albedo. Gloss is added
    // on the 0..255 scale, warm-tinted on gilt, and can push a channel past 255, where Byte
    // saturates it.
    const float lit = (0.3f + 0.95f * diffuse) * occlusion;
    const float gloss = strength * std::pow(half, sharpness) * occlusion * 255.0f;
    const Rgb tint =
        finish.surface == Surface::Gilt ? Rgb{1.0f, 0.93f, 0.72f} : Rgb{1.0f, 1.0f, 1.0f};
    return {albedo.r * lit + gloss * tint.r, albedo.g * lit + gloss * tint.g,
            albedo.b * lit + gloss * tint.b};
  }

 private:
  const FrameDesign& design_;
  PeriodicNoise broad_;
  PeriodicNoise fine_;
  PeriodicNoise carve_;
  std::vector<float> starts_;
  std::vector<float> widths_;
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

}  // namespace

Bitmap RenderFrame(const FrameDesign& design, bool transparentOpening) {
  RandomGenerator random(design.seed);
  const Moulding moulding(design, random);
  const Light light = MakeLight();
  const int w = design.width;
  const int h = design.height;
  // Transparent frames start from a fresh 32-bit bitmap and picture frames from white; the opening
  // pixels are never written.
  Bitmap picture =
      transparentOpening ? Bitmap(w, h, PixelFormat::Bgra32) : Bitmap::Filled(w, h, 0xFFFFFF);
  const int bpp = picture.bytesPerPixel();
  for (int y = 0; y < h; ++y) {
    uint8_t* row = picture.row(y);
    const bool bandRow = y < design.moulding || y >= h - design.moulding;
    for (int x = 0; x < w; ++x) {
      if (!bandRow && x >= design.moulding && x < w - design.moulding) {
        // Jumps to the last opening column; the loop's ++x then lands on the first column of the
        // right moulding.
        x = w - design.moulding - 1;  // the opening: keep it as it is
        continue;
      }
      const Place p = PlaceOf(x, y, w, h);
      Rgb c = moulding.Shade(p, light);
      // Picture frames are found by their light opening: keep every moulding pixel darker
      // than the opening test's threshold (blue at most 205), keeping its hue.
      if (!transparentOpening && c.b > 205.0f) {
        // All three channels are scaled by the same factor, so the hue is kept: a blue of 230
        // gives k = 0.891.
        const float k = 205.0f / c.b;
        c = {c.r * k, c.g * k, 205.0f};
      }
      uint8_t* px = row + bpp * x;
      px[0] = Byte(c.b);
      px[1] = Byte(c.g);
      px[2] = Byte(c.r);
      if (transparentOpening) px[3] = 255;
    }
  }
  return picture;
}

}  // namespace velloria::art
