// The hatching sheet: nine tiles of pen-and-ink hatching from dense cross-hatching to a few
// light strokes. Strokes are drawn on a wrapping tile, so a tile repeated over a picture
// shows no seam.
#include <array>
#include <cmath>

#include "assets/artwork.h"
#include "assets/procedural.h"

namespace velloria {

namespace {

using art::Axis;
using art::Plane;
using art::RibbonSample;
using art::Uniform;

// Directions a hatch layer may take. Each one closes on the 100 x 200 tile (a line that
// leaves one side comes back in line with its own family), so regular lanes stay regular
// across the tile edges.
enum class Direction { Horizontal, Vertical, Diagonal, AntiDiagonal, Steep };

struct HatchLayer {
  Direction direction;
  int lanes;        // lines across one period of the tile
  float halfWidth;  // half the pen line's width, perpendicular to the line, in pixels
  float amount;     // ink density of a line (0..1)
};

struct HatchTile {
  std::array<HatchLayer, 5> layers;
  int layerCount;
};

// From the darkest tile to the lightest. Darker tiles add directions and thicken the pen;
// the lightest are single sparse diagonals.
constexpr std::array<HatchTile, 9> kTiles = {{
    {{{{Direction::Diagonal, 50, 1.35f, 1.0f},
       {Direction::AntiDiagonal, 50, 1.35f, 1.0f},
       {Direction::Horizontal, 50, 1.25f, 1.0f},
       {Direction::Vertical, 25, 1.2f, 1.0f},
       {Direction::Steep, 24, 1.0f, 0.95f}}},
     5},
    {{{{Direction::Diagonal, 44, 1.15f, 1.0f},
       {Direction::AntiDiagonal, 44, 1.15f, 1.0f},
       {Direction::Horizontal, 44, 1.05f, 0.97f},
       {Direction::Vertical, 22, 1.0f, 0.97f}}},
     4},
    {{{{Direction::Diagonal, 40, 1.0f, 1.0f},
       {Direction::AntiDiagonal, 40, 0.95f, 0.97f},
       {Direction::Horizontal, 36, 0.9f, 0.95f},
       {Direction::Vertical, 18, 0.85f, 0.92f}}},
     4},
    {{{{Direction::Diagonal, 36, 0.95f, 1.0f},
       {Direction::AntiDiagonal, 36, 0.9f, 0.97f},
       {Direction::Horizontal, 32, 0.85f, 0.92f}}},
     3},
    {{{{Direction::Diagonal, 32, 0.85f, 1.0f},
       {Direction::AntiDiagonal, 30, 0.8f, 0.95f},
       {Direction::Horizontal, 24, 0.7f, 0.9f}}},
     3},
    {{{{Direction::Diagonal, 30, 0.85f, 0.97f}, {Direction::AntiDiagonal, 28, 0.8f, 0.93f}}}, 2},
    {{{{Direction::Diagonal, 26, 0.75f, 0.95f}, {Direction::AntiDiagonal, 20, 0.65f, 0.88f}}}, 2},
    {{{{Direction::Diagonal, 26, 0.75f, 0.92f}}}, 1},
    {{{{Direction::Diagonal, 14, 0.55f, 0.85f}}}, 1},
}};

// Pen ink and paper greys.
constexpr float kPaperGrey = 255.0f;
constexpr float kInkGrey = 18.0f;

// Stroke lengths along the layer's axis, and the gap (negative: overlap) between strokes
// of one lane, where the pen was lifted and set down again.
constexpr float kMinStroke = 28.0f;
constexpr float kMaxStroke = 85.0f;
constexpr float kMinGap = -2.0f;
constexpr float kMaxGap = 3.5f;

struct Geometry {
  Axis axis;
  float slope;  // change of the across coordinate per step along the axis
  int period;   // tile size along the axis
  int across;   // tile size across the axis
};

Geometry GeometryOf(Direction d) {
  switch (d) {
    case Direction::Horizontal:
      return {Axis::X, 0.0f, kHatchTileWidth, kHatchTileHeight};
    case Direction::Vertical:
      return {Axis::Y, 0.0f, kHatchTileHeight, kHatchTileWidth};
    case Direction::Diagonal:
      return {Axis::X, 1.0f, kHatchTileWidth, kHatchTileHeight};
    case Direction::AntiDiagonal:
      return {Axis::X, -1.0f, kHatchTileWidth, kHatchTileHeight};
    case Direction::Steep:
      return {Axis::Y, -0.5f, kHatchTileHeight, kHatchTileWidth};
  }
  return {Axis::X, 0.0f, kHatchTileWidth, kHatchTileHeight};
}

// One pen stroke from `start` for `length` steps along the axis: a slightly tilted, bowed
// and wobbling line whose ends taper where the pen lands and lifts.
void DrawPenStroke(Plane& ink, const Geometry& g, float start, float length, float centre,
                   const HatchLayer& layer, RandomGenerator& random) {
  const float tilt = g.slope + Uniform(random, -0.02f, 0.02f);
  const float bow = Uniform(random, -0.5f, 0.5f);
  const float wobblePhase = Uniform(random, 0.0f, 6.283f);
  const float wobbleRate = Uniform(random, 0.05f, 0.12f);
  const float widthScale = Uniform(random, 0.8f, 1.2f);
  const float amount = layer.amount * Uniform(random, 0.88f, 1.0f);
  // The across-axis half-width of a line of the given perpendicular half-width.
  const float halfWidth = layer.halfWidth * widthScale * std::sqrt(1.0f + tilt * tilt);
  const int first = static_cast<int>(std::lround(start));
  const int last = static_cast<int>(std::lround(start + length));
  auto sample = [&](int p) {
    const float t = (p - start) / length;  // 0..1 along the stroke
    const float offset =
        bow * std::sin(3.14159f * t) + 0.25f * std::sin(wobblePhase + p * wobbleRate);
    const float taper = std::min(1.0f, 0.45f + 0.55f * std::min(p - first, last - p) / 4.0f);
    return RibbonSample{centre + (p - start) * tilt + offset, halfWidth * taper, amount};
  };
  art::DrawRibbon(ink, g.axis, first, last, sample, true, art::Blend::Max);
}

void DrawLayer(Plane& ink, const HatchLayer& layer, RandomGenerator& random) {
  const Geometry g = GeometryOf(layer.direction);
  const float spacing = static_cast<float>(g.across) / layer.lanes;
  for (int lane = 0; lane < layer.lanes; ++lane) {
    const float centre = lane * spacing + Uniform(random, -0.1f, 0.1f) * spacing;
    // Strokes fill one period along the axis from a random start, so the lane closes
    // on itself through the tile edge.
    float pos = Uniform(random, 0.0f, static_cast<float>(g.period));
    const float end = pos + g.period;
    while (pos < end - 2.0f) {
      const float length = std::min(Uniform(random, kMinStroke, kMaxStroke), end - pos);
      const float laneCentre = centre + pos * g.slope;
      DrawPenStroke(ink, g, pos, length, laneCentre, layer, random);
      pos += length + Uniform(random, kMinGap, kMaxGap);
    }
  }
}

}  // namespace

Bitmap MakeHatchingSheet() {
  Bitmap sheet(kHatchColumns * kHatchTileWidth, kHatchRows * kHatchTileHeight);
  RandomGenerator random(3101);
  for (int k = 0; k < kHatchColumns * kHatchRows; ++k) {
    Plane ink(kHatchTileWidth, kHatchTileHeight);
    const HatchTile& tile = kTiles[k];
    for (int i = 0; i < tile.layerCount; ++i) DrawLayer(ink, tile.layers[i], random);
    const Bitmap grey = art::GreyBitmap(art::InkToGrey(ink, kPaperGrey, kInkGrey));
    const int left = (k % kHatchColumns) * kHatchTileWidth;
    const int top = (k / kHatchColumns) * kHatchTileHeight;
    for (int y = 0; y < kHatchTileHeight; ++y)
      std::copy(grey.row(y), grey.row(y) + 3 * kHatchTileWidth, sheet.pixel(left, top + y));
  }
  return sheet;
}

}  // namespace velloria
