// The three brush sheets of Painting 11: 256 x 256 tiles, 8 per row, each holding one
// brush mark in the alpha channel of black pixels. The painting shrinks a tile to the
// stamp size, turns it by any angle and recolours it, so every mark sits in the middle
// of its tile with a transparent border, and the angle it is drawn at does not matter.
#include <cmath>

#include "assets/brush_art.h"
#include "assets/brush_procedural.h"
#include "imaging/random.h"

namespace velloria {

namespace {

using brushart::BristleStroke;
using brushart::CoverageMap;

constexpr float kPi = 3.14159265f;
constexpr float kTileCentre = 0.5f * kBrushSheetTile;
// Marks stay within this distance of the tile's centre (in x and in y) ...
constexpr float kReach = 110.0f;
// ... and, as a safeguard, the outermost pixels of a tile are cleared and the next
// ones faded in, so a stamp never shows the tile's edge.
constexpr int kClearBorder = 8;
constexpr int kFadeBorder = 8;
// The densest 5 % of a mark's pixels become fully opaque, so every tile stamps at full
// strength where it is most loaded, whatever its texture.
constexpr float kLevelShare = 0.95f;

float Uniform(RandomGenerator& rng, float low, float high) {
  return low + (high - low) * static_cast<float>(rng.RandomFloat());
}

// Shrinks a stroke about the tile centre until its box lies within kReach.
void FitStroke(BristleStroke& s) {
  const float ca = std::fabs(std::cos(s.angle)), sa = std::fabs(std::sin(s.angle));
  const float along = 0.5f * s.length;
  const float across = 0.5f * s.width * (1.0f + s.edgeRoughness) + std::fabs(s.bend) * s.length;
  const float ex = std::fabs(s.cx - kTileCentre) + ca * along + sa * across;
  const float ey = std::fabs(s.cy - kTileCentre) + sa * along + ca * across;
  const float worst = std::max(ex, ey);
  if (worst <= kReach) return;
  const float k = kReach / worst;
  s.length *= k;
  s.width *= k;
  s.cx = kTileCentre + (s.cx - kTileCentre) * k;
  s.cy = kTileCentre + (s.cy - kTileCentre) * k;
}

void Lay(CoverageMap& tile, BristleStroke s) {
  FitStroke(s);
  brushart::PaintBristleStroke(tile, s);
}

// A bristle stroke through the tile centre at a random angle, its look left to the caller.
BristleStroke CentralStroke(RandomGenerator& rng, float length, float width) {
  BristleStroke s;
  s.cx = kTileCentre + Uniform(rng, -6.0f, 6.0f);
  s.cy = kTileCentre + Uniform(rng, -6.0f, 6.0f);
  // Near the tile's axes, where a long mark fits best; the painting turns it anyway.
  const float tilt = Uniform(rng, -0.3f, 0.3f);
  s.angle = tilt + (rng.Random(2) ? 0.5f * kPi : 0.0f);
  s.length = length;
  s.width = width;
  s.seed = rng.next();
  return s;
}

void FadeBorder(CoverageMap& tile) {
  for (int y = 0; y < tile.height(); ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      const int edge =
          std::min(std::min(x, y), std::min(tile.width() - 1 - x, tile.height() - 1 - y));
      if (edge >= kClearBorder + kFadeBorder) continue;
      const float keep = edge < kClearBorder
                             ? 0.0f
                             : static_cast<float>(edge - kClearBorder + 1) / (kFadeBorder + 1);
      tile.at(x, y) *= keep;
    }
  }
}

// --- Default brushes: varied painterly marks --------------------------------------------

void FlatStroke(CoverageMap& tile, RandomGenerator& rng) {
  const float width = Uniform(rng, 70.0f, 115.0f);  // drawn before the length
  BristleStroke s = CentralStroke(rng, Uniform(rng, 190.0f, 240.0f), width);
  s.startTaper = Uniform(rng, 0.7f, 0.95f);
  s.endTaper = Uniform(rng, 0.55f, 0.9f);
  s.capRound = Uniform(rng, 0.1f, 0.4f);
  s.streaks = Uniform(rng, 0.4f, 0.65f);
  s.bristles = Uniform(rng, 60.0f, 110.0f);
  s.ragged = Uniform(rng, 0.04f, 0.1f);
  s.dryness = Uniform(rng, 0.1f, 0.4f);
  s.bend = Uniform(rng, -0.04f, 0.04f);
  Lay(tile, s);
}

void RoundDab(CoverageMap& tile, RandomGenerator& rng) {
  // A round brush pressed down and pulled a little: about as long as it is wide.
  const float width = Uniform(rng, 150.0f, 190.0f);
  BristleStroke s = CentralStroke(rng, width * Uniform(rng, 1.1f, 1.3f), width);
  s.startTaper = Uniform(rng, 0.8f, 0.95f);
  s.endTaper = Uniform(rng, 0.7f, 0.9f);
  s.capRound = Uniform(rng, 0.6f, 0.8f);
  s.streaks = Uniform(rng, 0.35f, 0.55f);
  s.bristles = Uniform(rng, 70.0f, 110.0f);
  s.ragged = Uniform(rng, 0.06f, 0.1f);
  s.dryness = Uniform(rng, 0.1f, 0.3f);
  s.edgeRoughness = Uniform(rng, 0.1f, 0.15f);
  Lay(tile, s);
}

void CommaStroke(CoverageMap& tile, RandomGenerator& rng) {
  const float width = Uniform(rng, 70.0f, 100.0f);  // drawn before the length
  BristleStroke s = CentralStroke(rng, Uniform(rng, 200.0f, 240.0f), width);
  s.startTaper = Uniform(rng, 0.85f, 1.0f);
  s.endTaper = Uniform(rng, 0.1f, 0.3f);
  s.capRound = 1.0f;
  s.streaks = Uniform(rng, 0.35f, 0.55f);
  s.bristles = Uniform(rng, 50.0f, 80.0f);
  s.ragged = Uniform(rng, 0.02f, 0.05f);
  const float side = rng.Random(2) ? 1.0f : -1.0f;
  s.bend = side * Uniform(rng, 0.08f, 0.14f);
  Lay(tile, s);
}

void OverlappingStrokes(CoverageMap& tile, RandomGenerator& rng) {
  const int count = 2 + rng.Random(2);
  const float base = Uniform(rng, -kPi, kPi);
  for (int i = 0; i < count; ++i) {
    const float width = Uniform(rng, 45.0f, 70.0f);  // drawn before the length
    BristleStroke s = CentralStroke(rng, Uniform(rng, 130.0f, 190.0f), width);
    s.angle = base + Uniform(rng, -0.5f, 0.5f);
    const float offset = (static_cast<float>(i) - 0.5f * (count - 1)) * Uniform(rng, 30.0f, 42.0f);
    s.cx = kTileCentre - std::sin(s.angle) * offset + Uniform(rng, -15.0f, 15.0f);
    s.cy = kTileCentre + std::cos(s.angle) * offset + Uniform(rng, -15.0f, 15.0f);
    s.startTaper = Uniform(rng, 0.6f, 0.9f);
    s.endTaper = Uniform(rng, 0.4f, 0.8f);
    s.capRound = Uniform(rng, 0.2f, 0.6f);
    s.streaks = Uniform(rng, 0.4f, 0.6f);
    s.bristles = Uniform(rng, 35.0f, 60.0f);
    s.ragged = Uniform(rng, 0.04f, 0.09f);
    s.dryness = Uniform(rng, 0.1f, 0.5f);
    s.opacity = Uniform(rng, 0.85f, 1.0f);
    Lay(tile, s);
  }
}

void DryScumble(CoverageMap& tile, RandomGenerator& rng) {
  const float width = Uniform(rng, 90.0f, 130.0f);  // drawn before the length
  BristleStroke s = CentralStroke(rng, Uniform(rng, 200.0f, 240.0f), width);
  s.startTaper = Uniform(rng, 0.8f, 1.0f);
  s.endTaper = Uniform(rng, 0.7f, 1.0f);
  s.capRound = Uniform(rng, 0.1f, 0.3f);
  s.streaks = Uniform(rng, 0.55f, 0.75f);
  s.bristles = Uniform(rng, 80.0f, 120.0f);
  s.ragged = Uniform(rng, 0.08f, 0.14f);
  s.dryness = Uniform(rng, 0.7f, 0.9f);
  s.grain = Uniform(rng, 0.2f, 0.4f);
  s.grainSize = 2.0f;
  Lay(tile, s);
}

void KnifeStroke(CoverageMap& tile, RandomGenerator& rng) {
  // A palette-knife drag: smooth and sharp-edged, scratched by a few grooves, thinning out
  // where the knife lifts.
  const float width = Uniform(rng, 90.0f, 130.0f);  // drawn before the length
  BristleStroke s = CentralStroke(rng, Uniform(rng, 190.0f, 220.0f), width);
  s.startTaper = Uniform(rng, 0.75f, 0.9f);
  s.endTaper = Uniform(rng, 0.8f, 1.0f);
  s.capRound = Uniform(rng, 0.2f, 0.35f);
  s.streaks = Uniform(rng, 0.15f, 0.3f);
  s.bristles = Uniform(rng, 10.0f, 16.0f);
  s.ragged = Uniform(rng, 0.04f, 0.07f);
  s.dryness = Uniform(rng, 0.5f, 0.65f);
  s.edgeRoughness = Uniform(rng, 0.02f, 0.04f);
  Lay(tile, s);
}

void Flicks(CoverageMap& tile, RandomGenerator& rng) {
  // Three or four quick strokes side by side, each flicked off to a point.
  const int count = 3 + rng.Random(2);
  const float heading = Uniform(rng, -0.3f, 0.3f);
  const float gap = Uniform(rng, 38.0f, 48.0f);
  for (int i = 0; i < count; ++i) {
    const float offset = (static_cast<float>(i) - 0.5f * (count - 1)) * gap;
    BristleStroke s;
    s.angle = heading + Uniform(rng, -0.12f, 0.12f);
    s.length = Uniform(rng, 170.0f, 215.0f);
    s.width = Uniform(rng, 34.0f, 48.0f);
    s.cx = kTileCentre - std::sin(heading) * offset + Uniform(rng, -12.0f, 12.0f);
    s.cy = kTileCentre + std::cos(heading) * offset;
    s.startTaper = Uniform(rng, 0.75f, 0.95f);
    s.endTaper = Uniform(rng, 0.05f, 0.2f);
    s.capRound = 0.8f;
    s.streaks = Uniform(rng, 0.35f, 0.55f);
    s.bristles = Uniform(rng, 25.0f, 40.0f);
    s.ragged = Uniform(rng, 0.03f, 0.06f);
    s.dryness = Uniform(rng, 0.2f, 0.45f);
    s.bend = Uniform(rng, -0.05f, 0.05f);
    s.seed = rng.next();
    Lay(tile, s);
  }
}

void PaintDefaultTile(CoverageMap& tile, RandomGenerator& rng, int order) {
  using Painter = void (*)(CoverageMap&, RandomGenerator&);
  static constexpr Painter kKinds[] = {FlatStroke, RoundDab,    CommaStroke, OverlappingStrokes,
                                       DryScumble, KnifeStroke, Flicks};
  kKinds[order % std::size(kKinds)](tile, rng);
}

// --- Crosshatch brushes: hatched pen strokes ---------------------------------------------

// One pen line of a hatching set: thin, slightly bowed, pressed harder in its middle.
BristleStroke PenLine(RandomGenerator& rng, float cx, float cy, float angle, float length,
                      float width) {
  BristleStroke s;
  s.cx = cx;
  s.cy = cy;
  s.angle = angle;
  s.length = length;
  s.width = width;
  s.bend = Uniform(rng, -0.02f, 0.02f);
  s.startTaper = Uniform(rng, 0.5f, 0.8f);
  s.endTaper = Uniform(rng, 0.25f, 0.5f);
  s.capRound = 1.0f;
  s.streaks = 0.15f;
  s.bristles = 4.0f;
  s.ragged = 0.0f;
  s.edgeRoughness = 0.12f;
  s.seed = rng.next();
  return s;
}

// A patch of hatching: sets of parallel lines at one to three angles, all cut by the
// same wobbly oval outline.
void HatchPatch(CoverageMap& tile, RandomGenerator& rng, int order) {
  const int sets = 1 + order % 3;
  const float radius = Uniform(rng, 88.0f, 104.0f);
  const float aspect = Uniform(rng, 0.65f, 1.0f);
  const float tilt = Uniform(rng, -kPi, kPi);
  const float spacing = Uniform(rng, 13.0f, 24.0f);
  const float pen = Uniform(rng, 4.5f, 8.0f);
  const float base = Uniform(rng, -kPi, kPi);
  const float turn = sets == 2 ? Uniform(rng, 0.9f, 1.6f) : Uniform(rng, 0.85f, 1.15f);
  const float ct = std::cos(tilt), st = std::sin(tilt);
  for (int set = 0; set < sets; ++set) {
    const float angle = base + turn * static_cast<float>(set);
    const float ca = std::cos(angle), sa = std::sin(angle);
    // Lines run along (ca, sa); they are spaced along the normal (-sa, ca).
    const int lines = static_cast<int>(2.0f * radius / spacing);
    for (int i = 0; i <= lines; ++i) {
      const float offset =
          -radius + (static_cast<float>(i) + 0.5f) * spacing + Uniform(rng, -2.0f, 2.0f);
      // Where this line meets the oval: solve |p| = 1 in the oval's own frame for p on the line.
      const float ox = -sa * offset, oy = ca * offset;
      const float px = (ox * ct + oy * st), py = (-ox * st + oy * ct) / aspect;
      const float dx = (ca * ct + sa * st), dy = (-ca * st + sa * ct) / aspect;
      const float qa = dx * dx + dy * dy, qb = 2.0f * (px * dx + py * dy),
                  qc = px * px + py * py - radius * radius;
      const float disc = qb * qb - 4.0f * qa * qc;
      if (disc <= 0.0f) continue;
      const float root = std::sqrt(disc);
      float t0 = (-qb - root) / (2.0f * qa) + Uniform(rng, -10.0f, 10.0f);
      float t1 = (-qb + root) / (2.0f * qa) + Uniform(rng, -10.0f, 10.0f);
      if (t1 - t0 < 3.0f * pen) continue;
      const float mid = 0.5f * (t0 + t1);
      const float penWidth = pen * Uniform(rng, 0.85f, 1.15f);  // drawn before the wobble
      BristleStroke s = PenLine(rng, kTileCentre + ox + ca * mid, kTileCentre + oy + sa * mid,
                                angle + Uniform(rng, -0.04f, 0.04f), t1 - t0, penWidth);
      s.opacity = set == 0 ? 1.0f : Uniform(rng, 0.85f, 1.0f);
      Lay(tile, s);
    }
  }
}

void PaintCrosshatchTile(CoverageMap& tile, RandomGenerator& rng, int order) {
  HatchPatch(tile, rng, order);
}

// --- Pastel brushes: soft chalk on toothed paper ----------------------------------------

BristleStroke ChalkStroke(RandomGenerator& rng, float length, float width) {
  BristleStroke s = CentralStroke(rng, length, width);
  s.startTaper = Uniform(rng, 0.6f, 0.9f);
  s.endTaper = Uniform(rng, 0.5f, 0.8f);
  s.capRound = Uniform(rng, 0.3f, 0.7f);
  s.streaks = Uniform(rng, 0.2f, 0.35f);
  s.bristles = Uniform(rng, 20.0f, 35.0f);
  s.ragged = Uniform(rng, 0.04f, 0.08f);
  s.edgeRoughness = Uniform(rng, 0.12f, 0.2f);
  s.softEdge = Uniform(rng, 0.3f, 0.5f);
  s.grain = Uniform(rng, 0.7f, 0.85f);
  s.grainSize = Uniform(rng, 2.5f, 3.5f);
  s.opacity = Uniform(rng, 0.8f, 0.95f);
  return s;
}

void PaintPastelTile(CoverageMap& tile, RandomGenerator& rng, int order) {
  switch (order % 3) {
    case 0: {  // one broad stroke with the side of the stick
      const float width = Uniform(rng, 70.0f, 100.0f);  // drawn before the length
      Lay(tile, ChalkStroke(rng, Uniform(rng, 190.0f, 230.0f), width));
      break;
    }
    case 1: {  // a few parallel strokes laid side by side
      const int count = 3 + rng.Random(2);
      const float angle = Uniform(rng, -kPi, kPi);
      for (int i = 0; i < count; ++i) {
        const float width = Uniform(rng, 28.0f, 40.0f);  // drawn before the length
        BristleStroke s = ChalkStroke(rng, Uniform(rng, 150.0f, 200.0f), width);
        const float offset = (static_cast<float>(i) - 0.5f * (count - 1)) * 30.0f;
        s.angle = angle + Uniform(rng, -0.08f, 0.08f);
        s.cx = kTileCentre - std::sin(angle) * offset + Uniform(rng, -10.0f, 10.0f);
        s.cy = kTileCentre + std::cos(angle) * offset;
        Lay(tile, s);
      }
      break;
    }
    default: {  // a patch of short strokes, laid loosely over each other
      const int count = 5 + rng.Random(3);
      const float angle = Uniform(rng, -kPi, kPi);
      for (int i = 0; i < count; ++i) {
        const float width = Uniform(rng, 32.0f, 46.0f);  // drawn before the length
        BristleStroke s = ChalkStroke(rng, Uniform(rng, 90.0f, 130.0f), width);
        s.angle = angle + Uniform(rng, -0.3f, 0.3f);
        s.cx = kTileCentre + Uniform(rng, -45.0f, 45.0f);
        s.cy = kTileCentre + Uniform(rng, -45.0f, 45.0f);
        Lay(tile, s);
      }
      break;
    }
  }
}

// Fills the slots the painting reaches, in reading order; `order` counts the filled
// slots so the kinds of mark take turns.
using TilePainter = void (*)(CoverageMap&, RandomGenerator&, int);

Bitmap MakeSheet(int width, int height, int tileNumbers, uint32_t seed, TilePainter paint) {
  Bitmap sheet(width, height, PixelFormat::Bgra32);
  CoverageMap tile(kBrushSheetTile, kBrushSheetTile);
  int order = 0;
  for (int row = 0; row < height / kBrushSheetTile; ++row) {
    for (int column = 0; column < kBrushSheetColumns; ++column) {
      if (!BrushSheetSlotReached(tileNumbers, column, row)) continue;
      tile.clear();
      RandomGenerator rng(seed + static_cast<uint32_t>(row * kBrushSheetColumns + column));
      paint(tile, rng, order++);
      brushart::LevelCoverage(tile, kLevelShare);
      FadeBorder(tile);
      brushart::WriteAlpha(tile, sheet, column * kBrushSheetTile, row * kBrushSheetTile);
    }
  }
  return sheet;
}

}  // namespace

Bitmap MakeDefaultBrushes() {
  return MakeSheet(2048, 1536, kDefaultBrushesTileNumbers, 11000, PaintDefaultTile);
}

Bitmap MakeCrosshatchBrushes() {
  return MakeSheet(2048, 1024, kCrosshatchBrushesTileNumbers, 12000, PaintCrosshatchTile);
}

Bitmap MakePastelBrushes() {
  return MakeSheet(2048, 512, kPastelBrushesTileNumbers, 13000, PaintPastelTile);
}

}  // namespace velloria
