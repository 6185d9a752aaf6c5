// What the two emergence styles share: the edge map (how far each pixel stands out from
// its eight neighbours) and the search for the point where the next shape starts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/random.h"

namespace velloria {

// One byte per pixel (row-major, width x height): for every pixel not on the outer border,
// (dR + dG + dB) div 3 with d = |value - (sum of the eight neighbours' values) shr 3| per
// channel; 0 on the border (and everywhere in pictures narrower or shorter than 3 pixels).
std::vector<uint8_t> NeighbourContrastMap(const Bitmap& picture);

// |dB| + |dG| + |dR| of two pixels.
inline int ColourDistance3(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The starting point of the next shape: up to 76 random points (column drawn, then row),
// stopping at the first whose colour distance between `source` and `drawing` plus its
// edge-map value exceeds `threshold`. True with (x, y) when such a point came within the
// first 74 draws; a point found at draw 75 or 76 starts no shape.
bool FindShapeStart(RandomGenerator& rng, const Bitmap& source, const Bitmap& drawing,
                    const std::vector<uint8_t>& edges, int threshold, int& x, int& y);

// The points FindShapeStart draws at most, and the generator draws it makes when it finds
// nothing: a column and a row for each point.
constexpr int kShapeStartPoints = 76;
constexpr int64_t kFailedShapeStartDraws = 2 * kShapeStartPoints;

// Leaves `rng` where `draws` more draws would leave it, in about log2(draws) steps: a run
// that knows its remaining draws change nothing ends without making them.
void SkipDraws(RandomGenerator& rng, uint64_t draws);

// Tells a run when every later FindShapeStart is bound to fail. Both emergence styles
// change the drawing only after a start was found, and their threshold never falls as the
// run goes on; so once no pixel's error (colour distance plus edge value) exceeds the
// threshold, no later search finds a start and the drawing is final. Without this, a
// picture with nothing left to offer (a flat or one-pixel-wide picture, high thresholds)
// keeps drawing points for as many steps as the parameters ask. The whole picture is
// looked at only after a run of failed searches that drew several times as many points as
// it has pixels, so the look costs a fraction of the searches that led to it, and ordinary
// runs, whose searches keep finding starts, never end early.
class ShapeStartExhaustion {
 public:
  ShapeStartExhaustion(const Bitmap& source, const Bitmap& drawing,
                       const std::vector<uint8_t>& edges);
  // After each search, with what it returned and the threshold it was given (never lower
  // than the one before): true when no later search can find a start.
  bool Exhausted(bool found, int threshold);

 private:
  int LargestError() const;

  const Bitmap& source_;
  const Bitmap& drawing_;
  const std::vector<uint8_t>& edges_;
  int64_t missesBeforeLook_;
  int64_t misses_ = 0;
  int largest_ = 0;
  bool largestKnown_ = false;  // largest_ holds for the drawing as it is now
};

}  // namespace velloria
