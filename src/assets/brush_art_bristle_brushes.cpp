// The four brushstroke pictures of Painting 4: one bristle stroke each, travelling left
// to right along the picture's long side and filling most of it, since the style paints
// the picture stretched over the very rectangle it tested.
#include "assets/brush_art.h"
#include "assets/brush_procedural.h"

namespace velloria {

namespace {

using brushart::BristleStroke;
using brushart::CoverageMap;

// Transparent margin kept round each stroke so that the stretched and turned picture
// never shows a cut edge.
constexpr float kMargin = 4.0f;

// A stroke centred in a picture of the given size, filling it up to the margin.
BristleStroke CentredStroke(int width, int height, float widthShare) {
  BristleStroke s;
  s.cx = 0.5f * static_cast<float>(width);
  s.cy = 0.5f * static_cast<float>(height);
  s.length = static_cast<float>(width) - 2.0f * kMargin;
  s.width = (static_cast<float>(height) - 2.0f * kMargin) * widthShare;
  return s;
}

Bitmap Paint(int width, int height, std::initializer_list<BristleStroke> strokes) {
  CoverageMap map(width, height);
  for (const BristleStroke& s : strokes) brushart::PaintBristleStroke(map, s);
  return brushart::BlackAlphaPicture(map);
}

}  // namespace

Bitmap MakeBristleBrush1() {
  // A broad, well loaded flat brush: square-ish ends with ragged bristles, firm grooves.
  BristleStroke body = CentredStroke(255, 180, 0.86f);
  body.startTaper = 0.8f;
  body.endTaper = 0.75f;
  body.capRound = 0.25f;
  body.streaks = 0.55f;
  body.bristles = 110.0f;
  body.ragged = 0.07f;
  body.dryness = 0.3f;
  body.edgeRoughness = 0.06f;
  body.seed = 4101;
  return Paint(255, 180, {body});
}

Bitmap MakeBristleBrush2() {
  // A long stroke that starts full and thins out toward its end.
  BristleStroke body = CentredStroke(354, 114, 0.9f);
  body.startTaper = 0.75f;
  body.endTaper = 0.3f;
  body.capRound = 0.5f;
  body.streaks = 0.5f;
  body.bristles = 80.0f;
  body.ragged = 0.06f;
  body.dryness = 0.25f;
  body.bend = 0.015f;
  body.edgeRoughness = 0.07f;
  body.seed = 4102;
  return Paint(354, 114, {body});
}

Bitmap MakeBristleBrush3() {
  // A stroke whose brush runs dry: solid at the start, broken into streaks at the end.
  BristleStroke body = CentredStroke(300, 126, 0.88f);
  body.startTaper = 0.85f;
  body.endTaper = 0.8f;
  body.capRound = 0.2f;
  body.streaks = 0.6f;
  body.bristles = 90.0f;
  body.ragged = 0.1f;
  body.dryness = 0.85f;
  body.edgeRoughness = 0.08f;
  body.seed = 4103;
  return Paint(300, 126, {body});
}

Bitmap MakeBristleBrush4() {
  // A short dab-like stroke with a slight bow and rounded ends.
  BristleStroke body = CentredStroke(223, 115, 0.84f);
  body.startTaper = 0.7f;
  body.endTaper = 0.6f;
  body.capRound = 0.6f;
  body.streaks = 0.45f;
  body.bristles = 70.0f;
  body.ragged = 0.05f;
  body.dryness = 0.2f;
  body.bend = -0.04f;
  body.edgeRoughness = 0.1f;
  body.seed = 4104;
  return Paint(223, 115, {body});
}

}  // namespace velloria
