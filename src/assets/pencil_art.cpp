// Graphite and pastel on paper: the pencil texture of the slanted pencil style and the
// oil-pastel stroke mark.
#include <cmath>

#include "assets/artwork.h"
#include "assets/procedural.h"

namespace velloria {

namespace {

using art::Plane;
using art::SmoothStep;
using art::Uniform;

// Pencil texture. The slanted pencil style reads row r of the texture at column 2 * g for a
// pixel of grey g, so the texture is a shading swatch: heavy graphite at the left, clean
// paper at the right, built from horizontal strokes (each texture row is a strip of
// strokes that the style repeats along the picture's rows).
constexpr int kPencilWidth = 512;
constexpr int kPencilHeight = 166;
// Mean grey of a column at the left and right ends of the swatch.
constexpr float kDarkestGrey = 52.0f;
constexpr float kLightestGrey = 248.0f;
// Grey of fully covered graphite, paper tooth filled.
constexpr float kGraphiteGrey = 38.0f;

float TargetGrey(int column) {
  return kDarkestGrey + (kLightestGrey - kDarkestGrey) * column / (kPencilWidth - 1.0f);
}

// Graphite catches on the peaks of the paper's tooth (tooth near 1): light pressure marks
// only the peaks, heavy pressure fills the valleys too. `softness` widens the transition.
float GraphiteCover(float pressure, float tooth, float softness) {
  return SmoothStep(1.0f - pressure - softness, 1.0f - pressure + softness, tooth);
}

}  // namespace

Bitmap MakePencilTexture() {
  RandomGenerator random(1969);
  // Paper tooth in 0..1: fine bumps a few pixels across.
  Plane tooth(kPencilWidth, kPencilHeight);
  const art::PeriodicNoise fine(kPencilWidth / 3, kPencilHeight / 3, random);
  for (int y = 0; y < kPencilHeight; ++y)
    for (int x = 0; x < kPencilWidth; ++x)
      tooth.at(x, y) = 0.5f + 0.35f * fine.at(x / 3.0f, y / 3.0f) +
                       0.15f * static_cast<float>(random.RandomFloat() * 2.0 - 1.0);
  Plane ink(kPencilWidth, kPencilHeight);
  // Lanes of strokes about 1.4 px apart; along each lane, overlapping strokes of varying
  // length and pressure, each slightly tilted and fading in and out at its ends.
  constexpr float kLaneSpacing = 1.4f;
  for (float lane = -2.0f; lane < kPencilHeight + 2.0f;
       lane += kLaneSpacing * Uniform(random, 0.7f, 1.3f)) {
    float x = Uniform(random, -150.0f, 0.0f);
    while (x < kPencilWidth) {
      const float length = Uniform(random, 60.0f, 220.0f);
      const float tilt = Uniform(random, -0.012f, 0.012f);
      const float pressure = Uniform(random, 0.55f, 1.0f);
      const float halfWidth = Uniform(random, 0.7f, 1.3f);
      const float centre = lane + Uniform(random, -0.4f, 0.4f);
      const float start = x;
      auto sample = [&](int p) {
        const float u = (p - start) / length;
        const float ends = std::min(1.0f, std::min(u, 1.0f - u) * 8.0f);
        // The hand presses harder at the dark end of the swatch.
        const float ramp = 1.0f - static_cast<float>(p) / kPencilWidth;
        return art::RibbonSample{centre + tilt * (p - start), halfWidth,
                                 pressure * ends * (0.22f + 0.78f * ramp * std::sqrt(ramp))};
      };
      // The strokes lay down pressure; the paper's tooth then decides what graphite stays.
      art::DrawRibbon(ink, art::Axis::X, std::max(0, static_cast<int>(start)),
                      std::min(kPencilWidth - 1, static_cast<int>(start + length)), sample, false,
                      art::Blend::Over);
      x += length * Uniform(random, 0.45f, 0.9f);
    }
  }
  Plane grey(kPencilWidth, kPencilHeight);
  for (int y = 0; y < kPencilHeight; ++y)
    for (int x = 0; x < kPencilWidth; ++x) {
      const float pressure = ink.at(x, y);
      const float cover = GraphiteCover(pressure, tooth.at(x, y), 0.3f);
      grey.at(x, y) = 255.0f - (255.0f - kGraphiteGrey) * cover * pressure;
    }
  // Calibrate each column's mean to the swatch's ramp by scaling its darkness, with the
  // scale smoothed over neighbouring columns so strokes keep their shape.
  std::vector<float> scale(kPencilWidth);
  for (int x = 0; x < kPencilWidth; ++x) {
    float dark = 0.0f;
    for (int y = 0; y < kPencilHeight; ++y) dark += 255.0f - grey.at(x, y);
    dark /= kPencilHeight;
    scale[x] = dark > 0.5f ? (255.0f - TargetGrey(x)) / dark : 1.0f;
  }
  constexpr int kSmooth = 6;
  for (int x = 0; x < kPencilWidth; ++x) {
    float sum = 0.0f;
    int n = 0;
    for (int k = std::max(0, x - kSmooth); k <= std::min(kPencilWidth - 1, x + kSmooth); ++k, ++n)
      sum += scale[k];
    const float s = std::clamp(sum / n, 0.4f, 3.0f);
    for (int y = 0; y < kPencilHeight; ++y)
      grey.at(x, y) = std::max(kGraphiteGrey - 20.0f, 255.0f - (255.0f - grey.at(x, y)) * s);
  }
  return art::GreyBitmap(grey);
}

Bitmap MakeOilPastelStroke() {
  constexpr int kSize = 500;
  constexpr float kCentre = kSize / 2.0f;
  RandomGenerator random(2450);
  // The stroke follows an arc of a large circle; s runs along it, t across it.
  const float length = 360.0f;
  const float halfWidth = 62.0f;
  const float radius = 700.0f;  // of the arc the stroke bends along
  const float turn = length / radius;
  // Arc centre below the mark so the stroke bows upward, centred in the square.
  const float sagitta = radius * (1.0f - std::cos(turn / 2.0f));
  const float ox = kCentre, oy = kCentre + radius - sagitta / 2.0f;
  const float startAngle = -1.5708f - turn / 2.0f;

  const art::PeriodicNoise streaks(24, 60, random);  // the stick's own grooves, along s
  const art::PeriodicNoise edges(40, 2, random);
  const art::PeriodicNoise fineTooth(kSize / 4, kSize / 4, random);
  const art::PeriodicNoise coarseTooth(kSize / 12, kSize / 12, random);
  Plane grey(kSize, kSize, 255.0f);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x - ox, dy = y - oy;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float s = (std::atan2(dy, dx) - startAngle) * radius;
      const float t = r - radius;
      if (s < -halfWidth || s > length + halfWidth || std::abs(t) > halfWidth * 1.3f) continue;
      const float u = std::clamp(s / length, 0.0f, 1.0f);
      // Ragged sides, a blunt rounded start and a tapering, breaking end.
      const float side = t < 0 ? 0.5f : 1.5f;
      const float w =
          halfWidth * (1.0f + 0.06f * edges.at(s / 9.0f, side)) * (1.0f - 0.35f * u * u);
      const float capS = s < 0 ? -s : (s > length ? s - length : 0.0f);
      const float d = std::sqrt(t * t + capS * capS * 4.0f);
      const float edge = std::clamp(w - d + 0.5f, 0.0f, 1.0f);
      if (edge <= 0.0f) continue;
      const float pressure = 0.95f - 0.45f * u;
      const float streak = streaks.at(s / 15.0f, (t + halfWidth * 1.3f) / 2.2f);
      const float tooth = 0.5f + 0.3f * fineTooth.at(x / 4.0f, y / 4.0f) +
                          0.25f * coarseTooth.at(x / 12.0f, y / 12.0f) + 0.15f * streak;
      const float cover = GraphiteCover(pressure, tooth, 0.1f);
      const float value = cover * edge * (0.8f + 0.2f * streak);
      grey.at(x, y) = 255.0f - 215.0f * value;
    }
  }
  return art::GreyBitmap(grey);
}

}  // namespace velloria
