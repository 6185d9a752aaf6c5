// Grey brush marks on white (darker = more paint): the forty-mark brush sheet and the
// default custom brush. A mark is a swept bristle brush: a cubic centre line, a width that
// may taper, a paint load that runs out along the stroke, and bristle streaks that break
// up into dry-brush texture where the paint gets thin.
#include <array>
#include <cmath>

#include "assets/artwork.h"
#include "assets/procedural.h"

namespace velloria {

namespace {

using art::Plane;
using art::SmoothStep;
using art::Uniform;

struct Point {
  float x;
  float y;
};

enum class MarkKind { Bristle, Flat, Dab, Tapered, DryBrush, Comma, Splayed };

struct BrushStroke {
  std::array<Point, 4> path;  // cubic Bezier centre line
  float width;                // full width where the stroke is widest
  float taperIn;              // fraction of the length over which the width grows
  float taperOut;             // fraction of the length over which it narrows
  bool roundEnds;             // ends shaped like half ellipses (dabs)
  float loadStart;            // paint load at the start and the end (0..1)
  float loadEnd;
  float dryness;        // 0: paint covers fully, 1: mostly broken streaks
  float bristleScale;   // width of one bristle streak, in pixels
  float splay;          // how far the bristles fan out toward the end (0: none)
  float edgeRoughness;  // ragged edge amplitude, fraction of the half-width
  float raggedEnd;      // how much shorter than the stroke the shortest bristle is
};

// Grey of full paint; paper is white.
constexpr float kPaintGrey = 12.0f;
// Paint never reaches past this radius from the tile centre, so a mark turned by any angle
// inside its square keeps a white margin.
constexpr float kMarkRadiusFraction = 0.45f;

Point Bezier(const std::array<Point, 4>& p, float t) {
  const float u = 1.0f - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
          a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// Centre-line samples 0.5 px apart by arc length, with unit normals.
struct Sweep {
  std::vector<Point> centre;
  std::vector<Point> normal;
};

Sweep SampleCentreLine(const std::array<Point, 4>& path) {
  constexpr int kFine = 2000;
  std::vector<Point> fine(kFine + 1);
  std::vector<float> length(kFine + 1, 0.0f);
  for (int i = 0; i <= kFine; ++i) {
    fine[i] = Bezier(path, static_cast<float>(i) / kFine);
    if (i > 0)
      length[i] = length[i - 1] + std::hypot(fine[i].x - fine[i - 1].x, fine[i].y - fine[i - 1].y);
  }
  Sweep sweep;
  const float step = 0.5f;
  int j = 0;
  for (float s = 0.0f; s <= length[kFine]; s += step) {
    while (j < kFine - 1 && length[j + 1] < s) ++j;
    const float seg = std::max(length[j + 1] - length[j], 1e-6f);
    const float f = (s - length[j]) / seg;
    const Point a = fine[j], b = fine[j + 1];
    sweep.centre.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float n = std::max(std::hypot(dx, dy), 1e-6f);
    sweep.normal.push_back({-dy / n, dx / n});
  }
  return sweep;
}

// Paints one stroke into `paint` (0..1, combined by maximum).
void PaintStroke(Plane& paint, const BrushStroke& stroke, RandomGenerator& random) {
  const Sweep sweep = SampleCentreLine(stroke.path);
  const int steps = static_cast<int>(sweep.centre.size());
  if (steps < 2) return;
  const float length = 0.5f * (steps - 1);
  const float halfWidth = 0.5f * stroke.width;
  const float acrossOrigin = halfWidth * (1.0f + stroke.splay) + 2.0f;
  // Noise in stroke coordinates: s along (pixels), t across (pixels from the centre line).
  // Bristle streaks are long along the stroke and one bristle wide across it.
  const int alongCells = static_cast<int>(length / 28.0f) + 3;
  const int acrossCells =
      static_cast<int>(stroke.width * (1.0f + stroke.splay) / stroke.bristleScale) + 3;
  const art::PeriodicNoise streaks(alongCells, acrossCells, random);
  const art::PeriodicNoise fineStreaks(alongCells * 2, acrossCells * 2, random);
  // Where each bristle ends, as a fraction of the length, tabulated across the fanned width.
  const art::PeriodicNoise bristleEnds(2, acrossCells, random);
  constexpr float kEndTableStep = 0.25f;
  std::vector<float> bristleEnd(static_cast<size_t>(2.0f * acrossOrigin / kEndTableStep) + 2);
  for (size_t i = 0; i < bristleEnd.size(); ++i)
    bristleEnd[i] =
        1.0f - stroke.raggedEnd *
                   (0.5f + 0.5f * bristleEnds.at(0.5f, i * kEndTableStep / stroke.bristleScale));
  const art::PeriodicNoise edge(static_cast<int>(length / 12.0f) + 3, 2, random);

  // The streak pattern changes slowly along the stroke (over 14 px and more), so a value
  // computed for one quarter-pixel band across the stroke is reused for the next few
  // steps along it.
  constexpr int kReuseSteps = 3;
  constexpr float kBandsPerPixel = 4.0f;
  const size_t bands = static_cast<size_t>(2.0f * acrossOrigin * kBandsPerPixel) + 2;
  std::vector<float> streakCache(bands, 0.0f);
  std::vector<int> cachedAt(bands, -kReuseSteps);

  for (int i = 0; i < steps; ++i) {
    const float s = 0.5f * i;
    const float u = s / length;  // 0..1 along the stroke
    float widthScale = 1.0f;
    if (stroke.roundEnds) {
      const float e = std::min(u, 1.0f - u) * length / std::max(halfWidth, 1.0f);
      widthScale = e >= 1.0f ? 1.0f : std::sqrt(std::max(0.0f, e * (2.0f - e)));
    } else {
      if (stroke.taperIn > 0.0f && u < stroke.taperIn)
        widthScale = std::min(widthScale, 0.12f + 0.88f * std::sqrt(u / stroke.taperIn));
      if (stroke.taperOut > 0.0f && u > 1.0f - stroke.taperOut)
        widthScale = std::min(widthScale, 0.05f + 0.95f * std::sqrt((1.0f - u) / stroke.taperOut));
    }
    const float fan = 1.0f + stroke.splay * u * u;
    const float load = stroke.loadStart + (stroke.loadEnd - stroke.loadStart) * u;
    // Paint left on the brush: the dry-brush breakup grows as the load falls.
    const float dry = stroke.dryness * (0.35f + 0.65f * u);
    const float w = halfWidth * widthScale * fan;
    const float raggedLeft = w * (1.0f + stroke.edgeRoughness * edge.at(s / 12.0f, 0.3f));
    const float raggedRight = w * (1.0f + stroke.edgeRoughness * edge.at(s / 12.0f, 1.3f));
    const Point c = sweep.centre[i];
    const Point n = sweep.normal[i];
    for (float d = -raggedLeft - 0.5f; d <= raggedRight + 0.5f; d += 0.5f) {
      // Bristle coordinate: fanned bristles keep their streak as they spread.
      const float t = d / fan + acrossOrigin;
      const size_t band =
          std::min(bands - 1, static_cast<size_t>(std::max(t, 0.0f) * kBandsPerPixel));
      if (i - cachedAt[band] >= kReuseSteps) {
        streakCache[band] = 0.6f * streaks.at(s / 28.0f, t / stroke.bristleScale) +
                            0.4f * fineStreaks.at(s / 14.0f, t * 2.0f / stroke.bristleScale);
        cachedAt[band] = i;
      }
      const float streak = streakCache[band];
      // Where the brush is dry only the ridges of the bristle pattern leave paint.
      float cover = SmoothStep(dry - 0.12f, dry + 0.08f, 0.5f * (streak + 1.0f));
      // Bristles of different lengths leave a ragged end.
      const float end = bristleEnd[std::min(
          bristleEnd.size() - 1, static_cast<size_t>(std::max(t, 0.0f) / kEndTableStep))];
      cover *= std::clamp((end - u) * length / 3.0f, 0.0f, 1.0f);
      const float body = 0.86f + 0.14f * streak;
      const float rim = d < 0 ? raggedLeft : raggedRight;
      const float edgeCover = std::clamp(rim + 0.5f - std::abs(d), 0.0f, 1.0f);
      const float value = load * body * cover * edgeCover;
      const int px = art::NearestPixel(c.x + n.x * d);
      const int py = art::NearestPixel(c.y + n.y * d);
      if (px < 0 || py < 0 || px >= paint.width || py >= paint.height) continue;
      float& target = paint.at(px, py);
      target = std::max(target, value);
    }
  }
}

// A stroke of the given kind centred in a square of `size` pixels, in a random direction.
BrushStroke DesignStroke(MarkKind kind, float size, RandomGenerator& random) {
  BrushStroke s{};
  float length = 0.0f;
  float bend = Uniform(random, -0.18f, 0.18f);  // sideways bow, fraction of the length
  s.taperIn = 0.0f;
  s.taperOut = 0.0f;
  s.roundEnds = false;
  s.loadStart = Uniform(random, 0.92f, 1.0f);
  s.loadEnd = Uniform(random, 0.55f, 0.8f);
  s.dryness = Uniform(random, 0.1f, 0.3f);
  s.bristleScale = Uniform(random, 3.0f, 5.5f);
  s.splay = 0.0f;
  s.edgeRoughness = Uniform(random, 0.03f, 0.08f);
  s.raggedEnd = Uniform(random, 0.06f, 0.14f);
  switch (kind) {
    case MarkKind::Bristle:
      length = size * Uniform(random, 0.62f, 0.78f);
      s.width = size * Uniform(random, 0.18f, 0.28f);
      s.taperIn = Uniform(random, 0.05f, 0.12f);
      s.taperOut = Uniform(random, 0.15f, 0.3f);
      break;
    case MarkKind::Flat:
      length = size * Uniform(random, 0.4f, 0.55f);
      s.width = size * Uniform(random, 0.3f, 0.38f);
      s.dryness = Uniform(random, 0.3f, 0.5f);
      s.bristleScale = Uniform(random, 2.5f, 4.0f);
      s.edgeRoughness = Uniform(random, 0.01f, 0.03f);
      s.raggedEnd = Uniform(random, 0.15f, 0.3f);
      bend *= 0.3f;
      break;
    case MarkKind::Dab:
      length = size * Uniform(random, 0.42f, 0.6f);
      s.width = size * Uniform(random, 0.3f, 0.4f);
      s.roundEnds = true;
      s.loadEnd = Uniform(random, 0.8f, 0.95f);
      s.dryness = Uniform(random, 0.05f, 0.25f);
      s.edgeRoughness = Uniform(random, 0.1f, 0.18f);
      s.raggedEnd = 0.0f;
      bend *= 0.5f;
      break;
    case MarkKind::Tapered:
      length = size * Uniform(random, 0.65f, 0.8f);
      s.width = size * Uniform(random, 0.12f, 0.2f);
      s.taperIn = Uniform(random, 0.2f, 0.35f);
      s.taperOut = Uniform(random, 0.35f, 0.5f);
      s.dryness = Uniform(random, 0.05f, 0.2f);
      s.raggedEnd = Uniform(random, 0.0f, 0.04f);
      break;
    case MarkKind::DryBrush:
      length = size * Uniform(random, 0.62f, 0.78f);
      s.width = size * Uniform(random, 0.2f, 0.3f);
      s.taperOut = Uniform(random, 0.1f, 0.2f);
      s.loadStart = Uniform(random, 0.75f, 0.9f);
      s.loadEnd = Uniform(random, 0.4f, 0.6f);
      s.dryness = Uniform(random, 0.55f, 0.7f);
      s.raggedEnd = Uniform(random, 0.1f, 0.25f);
      s.bristleScale = Uniform(random, 2.2f, 3.5f);
      break;
    case MarkKind::Comma:
      length = size * Uniform(random, 0.55f, 0.7f);
      s.width = size * Uniform(random, 0.16f, 0.24f);
      s.taperOut = Uniform(random, 0.5f, 0.7f);
      s.taperIn = Uniform(random, 0.04f, 0.1f);
      bend = (bend < 0 ? -1.0f : 1.0f) * Uniform(random, 0.3f, 0.42f);
      break;
    case MarkKind::Splayed:
      length = size * Uniform(random, 0.5f, 0.62f);
      s.width = size * Uniform(random, 0.15f, 0.22f);
      s.splay = Uniform(random, 0.5f, 0.9f);
      s.dryness = Uniform(random, 0.35f, 0.55f);
      s.loadEnd = Uniform(random, 0.45f, 0.65f);
      break;
  }
  const float angle = Uniform(random, 0.0f, 6.2832f);
  const float ca = std::cos(angle), sa = std::sin(angle);
  const float c = 0.5f * size;
  // Control points along the stroke's axis, bowed to one side by `bend`.
  const std::array<Point, 4> local = {{{-0.5f * length, 0.0f},
                                       {-0.17f * length, bend * length * 1.3f},
                                       {0.17f * length, bend * length * 1.3f},
                                       {0.5f * length, 0.0f}}};
  // The bow shifts the middle sideways; move it back so the mark sits centred.
  const float shift = -0.5f * bend * length;
  for (int i = 0; i < 4; ++i) {
    const float lx = local[i].x, ly = local[i].y + shift;
    s.path[i] = {c + lx * ca - ly * sa, c + lx * sa + ly * ca};
  }
  return s;
}

// The furthest any painted pixel can lie from the square's centre.
float Reach(const BrushStroke& s, float size) {
  const float c = 0.5f * size;
  float reach = 0.0f;
  for (int i = 0; i <= 64; ++i) {
    const Point p = Bezier(s.path, i / 64.0f);
    reach = std::max(reach, std::hypot(p.x - c, p.y - c));
  }
  return reach + 0.5f * s.width * (1.0f + s.splay) * (1.0f + s.edgeRoughness) + 1.5f;
}

// Shrinks the stroke about the square's centre until it fits the mark circle.
void FitInside(BrushStroke& s, float size) {
  const float limit = kMarkRadiusFraction * size;
  const float reach = Reach(s, size);
  if (reach <= limit) return;
  const float k = limit / reach;
  const float c = 0.5f * size;
  for (Point& p : s.path) p = {c + (p.x - c) * k, c + (p.y - c) * k};
  s.width *= k;
  s.bristleScale = std::max(1.5f, s.bristleScale * k);
}

// One mark of the given kind on a white square of `size` pixels.
Plane MakeMark(MarkKind kind, int size, RandomGenerator& random) {
  Plane paint(size, size);
  BrushStroke stroke = DesignStroke(kind, static_cast<float>(size), random);
  FitInside(stroke, static_cast<float>(size));
  PaintStroke(paint, stroke, random);
  // Soften the sampling steps of the sweep; the blur cannot reach the tile border because
  // the paint stays inside the mark circle.
  art::BoxBlur3(paint, 1, false);
  return art::InkToGrey(paint, 255.0f, kPaintGrey);
}

// The marks of the sheet in order. Mark 0 (the first mark a random-strokes run uses), mark
// 11 and mark 36 (the marks of the two stroke-engine passes) are long bristle strokes whose
// direction is clear, so the engine's ten orientations differ.
constexpr std::array<MarkKind, 7> kKindCycle = {
    MarkKind::Bristle,  MarkKind::Flat,  MarkKind::Dab,    MarkKind::Tapered,
    MarkKind::DryBrush, MarkKind::Comma, MarkKind::Splayed};

MarkKind KindOfMark(int k) {
  if (k == 0 || k == 11) return MarkKind::Bristle;
  if (k == 36) return MarkKind::Tapered;
  return kKindCycle[k % kKindCycle.size()];
}

}  // namespace

Bitmap MakeBrushSheet() {
  Bitmap sheet(kBrushColumns * kBrushTileSize, kBrushRows * kBrushTileSize);
  RandomGenerator random(4207);
  for (int k = 0; k < kBrushColumns * kBrushRows; ++k) {
    const Bitmap mark = art::GreyBitmap(MakeMark(KindOfMark(k), kBrushTileSize, random));
    const int left = (k % kBrushColumns) * kBrushTileSize;
    const int top = (k / kBrushColumns) * kBrushTileSize;
    for (int y = 0; y < kBrushTileSize; ++y)
      std::copy(mark.row(y), mark.row(y) + 3 * kBrushTileSize, sheet.pixel(left, top + y));
  }
  return sheet;
}

Bitmap MakeCustomBrush() {
  // Painted at four times the size and reduced by 4 x 4 averaging, so the small mark keeps
  // its bristle streaks and gets smooth edges.
  constexpr int kSize = 64;
  constexpr int kScale = 4;
  RandomGenerator random(6400);
  const Plane large = MakeMark(MarkKind::Bristle, kSize * kScale, random);
  Plane grey(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float sum = 0.0f;
      for (int j = 0; j < kScale; ++j)
        for (int i = 0; i < kScale; ++i) sum += large.at(x * kScale + i, y * kScale + j);
      grey.at(x, y) = sum / (kScale * kScale);
    }
  return art::GreyBitmap(grey);
}

}  // namespace velloria
