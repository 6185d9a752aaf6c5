// The alpha brush pictures of Painting 2 and Painting 10: round brushes seen pressed
// onto the paper. Painting 2 drags a dab one pixel at a time along a curve, so the
// bristle clumps of the dab draw the streaks of the stroke; Painting 10 reads the
// middle of its round brush, so the clumps there must hold paint.
#include "assets/brush_art.h"
#include "assets/brush_procedural.h"

namespace velloria {

namespace {

using brushart::BristleDab;
using brushart::CoverageMap;

// A dab centred in a picture of the given size.
BristleDab CentredDab(int width, int height, float radius) {
  BristleDab d;
  d.cx = 0.5f * static_cast<float>(width);
  d.cy = 0.5f * static_cast<float>(height);
  d.radius = radius;
  return d;
}

}  // namespace

Bitmap MakeRoundStampBrush() {
  // A large soft round dab with bristle clumps.
  BristleDab d = CentredDab(80, 80, 34.0f);
  d.aspect = 0.92f;
  d.angle = 0.4f;
  d.rimRoughness = 0.12f;
  d.softness = 0.35f;
  d.clumps = 0.55f;
  d.clumpSize = 4.0f;
  d.seed = 2201;
  CoverageMap map(80, 80);
  brushart::PaintBristleDab(map, d);
  return brushart::BlackAlphaPicture(map);
}

Bitmap MakeFlatStampBrush() {
  // A hard-edged dab: the coverage cut at one half, so the alpha is only 0 or 255 and
  // the gaps between clumps stay open.
  BristleDab d = CentredDab(54, 56, 24.0f);
  d.aspect = 0.95f;
  d.angle = 1.2f;
  d.rimRoughness = 0.14f;
  d.softness = 0.2f;
  d.clumps = 0.7f;
  d.clumpSize = 4.0f;
  d.seed = 2202;
  CoverageMap map(54, 56);
  brushart::PaintBristleDab(map, d);
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width(); ++x) map.at(x, y) = map.at(x, y) >= 0.5f ? 1.0f : 0.0f;
  }
  return brushart::BlackAlphaPicture(map);
}

Bitmap MakeSmallStampBrush() {
  // A small soft dab for the fine strokes of the last rounds.
  BristleDab d = CentredDab(38, 39, 16.0f);
  d.aspect = 0.9f;
  d.angle = -0.6f;
  d.rimRoughness = 0.1f;
  d.softness = 0.4f;
  d.clumps = 0.45f;
  d.clumpSize = 3.0f;
  d.seed = 2203;
  CoverageMap map(38, 39);
  brushart::PaintBristleDab(map, d);
  return brushart::BlackAlphaPicture(map);
}

Bitmap MakeReliefStampBrush() {
  // A round bristle brush whose clumps are domes: full paint in their middles, thin
  // (lighter in Painting 10's mix) on their lit flanks, bare between them.
  BristleDab d = CentredDab(94, 95, 44.0f);
  d.rimRoughness = 0.08f;
  d.softness = 0.12f;
  d.clumps = 0.9f;
  d.clumpSize = 7.0f;
  d.dome = 1.0f;
  d.seed = 2204;
  CoverageMap map(94, 95);
  brushart::PaintBristleDab(map, d);
  // Painting 10 paints its thinnest strokes from the few pixels round the middle; a
  // soft core keeps them loaded whatever the clumps do there.
  BristleDab core = CentredDab(94, 95, 9.0f);
  core.rimRoughness = 0.0f;
  core.softness = 0.6f;
  core.clumps = 0.0f;
  core.opacity = 0.6f;
  core.seed = 2205;
  brushart::PaintBristleDab(map, core);
  return brushart::BlackAlphaPicture(map);
}

}  // namespace velloria
