// The two pencil-stroke pictures of the new pencil sketch: a graphite stroke across the
// middle of a white square. The style turns them about the centre by every angle and
// shrinks them to short strokes, so the stroke lies within a circle round the centre
// and is thick enough to survive the shrinking.
#include "assets/brush_art.h"
#include "assets/brush_procedural.h"

namespace velloria {

namespace {

using brushart::BristleStroke;
using brushart::CoverageMap;

constexpr int kSide = 100;

// Renders the stroke: paper white (255), graphite down to `darkest` where fully covered.
Bitmap GraphiteOnPaper(const BristleStroke& stroke, int darkest) {
  CoverageMap map(kSide, kSide);
  brushart::PaintBristleStroke(map, stroke);
  Bitmap picture = Bitmap::Filled(kSide, kSide, RgbColour(255, 255, 255));
  for (int y = 0; y < kSide; ++y) {
    uint8_t* row = picture.row(y);
    for (int x = 0; x < kSide; ++x) {
      const float cover = std::min(1.0f, map.at(x, y));
      const int grey = 255 - static_cast<int>(cover * static_cast<float>(255 - darkest) + 0.5f);
      row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = static_cast<uint8_t>(grey);
    }
  }
  return picture;
}

// A stroke of a sharpened pencil drawn left to right through the centre: pressed in,
// pulled, lifted; the grooves are the pencil's point wearing, the grain the paper.
BristleStroke PencilLine(float length, float width) {
  BristleStroke s;
  s.cx = 0.5f * kSide;
  s.cy = 0.5f * kSide;
  s.length = length;
  s.width = width;
  s.startTaper = 0.5f;
  s.endTaper = 0.3f;
  s.capRound = 1.0f;
  s.streaks = 0.35f;
  s.bristles = 6.0f;
  s.ragged = 0.02f;
  s.edgeRoughness = 0.1f;
  s.softEdge = 0.3f;
  s.taperFade = 0.8f;
  s.grain = 0.8f;
  s.grainSize = 1.2f;
  return s;
}

}  // namespace

Bitmap MakeStraightPencilStroke() {
  BristleStroke s = PencilLine(90.0f, 10.0f);
  s.seed = 2301;
  return GraphiteOnPaper(s, 45);
}

Bitmap MakeCurvedPencilStroke() {
  BristleStroke s = PencilLine(84.0f, 8.0f);
  s.bend = 0.04f;
  s.grain = 0.9f;
  s.seed = 2302;
  return GraphiteOnPaper(s, 80);
}

}  // namespace velloria
