// Shape makers for the brush artwork: a coverage plane, seeded value noise, bristle
// strokes, bristle dabs and clumped bristle tips, and the step that turns coverage
// into the alpha channel of a black brush picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria::brushart {

// A plane of paint coverage, 0 (bare) .. 1 (fully covered), one float per pixel.
// Shapes are laid on it with "over" compositing: c := c + s * (1 - c).
class CoverageMap {
 public:
  CoverageMap(int width, int height)
      : width_(width), height_(height), cells_(static_cast<size_t>(width) * height, 0.0f) {}

  int width() const { return width_; }
  int height() const { return height_; }
  float at(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }
  float& at(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
  void lay(int x, int y, float cover) {
    float& c = at(x, y);
    c += cover * (1.0f - c);
  }
  void clear() { std::fill(cells_.begin(), cells_.end(), 0.0f); }

 private:
  int width_;
  int height_;
  std::vector<float> cells_;
};

// Smooth value noise on a 256-periodic lattice, values 0..1, fixed by its seed.
class LatticeNoise {
 public:
  explicit LatticeNoise(uint32_t seed);

  // Smoothly interpolated noise at (x, y) in lattice units.
  float at(float x, float y) const;
  // One-dimensional noise (a fixed row of the lattice).
  float at(float x) const { return at(x, 0.5f); }
  // Sum of octaves, each twice the frequency and half the weight, scaled to 0..1.
  float fractal(float x, float y, int octaves) const;

 private:
  float lattice(int x, int y) const { return values_[perm_[(perm_[x & 255] + y) & 255]]; }

  uint8_t perm_[256];
  float values_[256];
};

// One stroke of a loaded brush: a band along a gently bowed centre line, grooved by
// bristles, with bristle-by-bristle ragged ends, optional drying toward the end and
// optional paper tooth (chalk, graphite). Lengths are in pixels, the angle in radians
// (0 travels to the right, positive turns clockwise on the screen since rows run down).
struct BristleStroke {
  float cx = 0.0f, cy = 0.0f;   // centre of the stroke
  float angle = 0.0f;           // direction of travel
  float length = 100.0f;        // start to end along the travel direction
  float width = 30.0f;          // across the travel direction, at full pressure
  float bend = 0.0f;            // sideways bow of the centre line at mid-stroke, fraction of length
  float startTaper = 1.0f;      // width at the start as a fraction of the full width
  float endTaper = 1.0f;        // width at the end
  float capRound = 0.0f;        // 0 square-cut ends (flat brush) .. 1 round ends (round tip, pen)
  float streaks = 0.5f;         // depth of the bristle grooves, 0 smooth .. 1 deep
  float bristles = 40.0f;       // how many bristles across the stroke
  float ragged = 0.08f;         // how far the bristle ends scatter, fraction of the length
  float dryness = 0.0f;         // 0 loaded to the end .. 1 the brush runs dry toward the end
  float edgeRoughness = 0.08f;  // wobble of the two edges, fraction of the width
  float softEdge = 0.0f;        // share of the half-width over which the cover fades at the edges
  float taperFade = 0.0f;       // 0 .. 1: how much lighter the tapered ends are (less pressure)
  float grain = 0.0f;           // paper tooth left bare: 0 none .. 1 strong (chalk, graphite)
  float grainSize = 2.0f;       // size of the paper tooth in pixels
  float opacity = 1.0f;         // coverage of a fully loaded bristle
  uint32_t seed = 1;            // fixes the bristles, the ragged ends and the noise
};

// Lays the stroke onto the map (anti-aliased, clipped to the map).
void PaintBristleStroke(CoverageMap& map, const BristleStroke& stroke);

// A dab of a round or oval brush pressed onto the paper: a blob with a wobbling rim
// and a soft fall-off, its body broken up by clumps of bristle tips. With `dome` > 0
// each clump is a small dome (full in its middle, thin at its rim) lit from the top
// left, so the alpha itself carries a raised, three-dimensional look.
struct BristleDab {
  float cx = 0.0f, cy = 0.0f;  // centre
  float radius = 30.0f;        // radius along the dab's long axis
  float aspect = 1.0f;         // short axis / long axis
  float angle = 0.0f;          // direction of the long axis
  float rimRoughness = 0.12f;  // wobble of the rim, fraction of the radius
  float softness = 0.2f;       // width of the fall-off at the rim, fraction of the radius
  float clumps = 0.5f;         // depth of the gaps between bristle clumps, 0 .. 1
  float clumpSize = 4.0f;      // spacing of the bristle clumps in pixels
  float dome = 0.0f;           // 0 flat clumps .. 1 fully domed clumps
  float opacity = 1.0f;
  uint32_t seed = 1;
};

void PaintBristleDab(CoverageMap& map, const BristleDab& dab);

// Scales the coverage up so that the given share of the covered pixels (cover > 0) is
// at or below full cover and the rest is full: a mark's densest paint becomes opaque.
// Never scales down.
void LevelCoverage(CoverageMap& map, float share);

// Writes the map into a 32-bit picture at (left, top): blue, green and red 0, alpha the
// coverage scaled to 0..255 and rounded. Pixels outside the picture are skipped.
void WriteAlpha(const CoverageMap& map, Bitmap& picture, int left, int top);

// A black brush picture of the map's size with the coverage as its alpha.
Bitmap BlackAlphaPicture(const CoverageMap& map);

}  // namespace velloria::brushart
