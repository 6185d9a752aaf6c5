// The brush-stamp stroke engine (the paintings built on it are in
// painting_engine_styles.h).
//
// The engine places a brush mark where the guide picture has detail, picks among ten
// orientations of one brush mark the one whose mean guide colour under the mark fits the
// guide best, stamps it, and then, block by block, repaints the best-fitting marks last so
// that they end on top.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assets/paper_textures.h"
#include "styles/style_contract.h"

namespace velloria {

// Which brush picture the engine turns into its ten marks. The drivers choose it: the
// user's custom brush when that option is on, else the tiles of the repository's brush
// sheet (column 1, row 2 for pass 1; column 1, row 7 for pass 2).
struct StampBrush {
  const Bitmap* custom = nullptr;  // nullptr: the sheet tile of the pass
  const Bitmap* sheet = nullptr;   // the 1250 x 2000 brush sheet; nullptr: the repository's
};

// What the engine reads from the style that calls it.
struct StampSettings {
  int style = 20;      // 4 or 20: chooses the progress reports and live views
  int parameter2 = 0;  // the caller's P2: the cooldown after a very good fit
  int parameter3 = 0;  // the caller's P3 (0..100): the acceptance threshold
  StampBrush brush;
};

inline constexpr int kStampBrushCount = 10;
inline constexpr int kStampMaxStrokesPerBlock = 2500;
inline constexpr int kStampMaxBrushSide = 256;

// The brush picture of a pass: a copy of the custom brush, or the 250 x 250 sheet tile.
Bitmap StampBrushPicture(const StampBrush& brush, int pass);

// The ten oriented brushes of side `side` (even) made from the brush picture stretched to
// side x side: 0 a quarter turn anticlockwise, 5 a quarter turn clockwise, the others
// turned by 18*j degrees clockwise within the square (white corners).
std::array<Bitmap, kStampBrushCount> OrientedBrushes(const Bitmap& picture, int side);

// The ink of a brush: the sum of 255 - red over its pixels whose red is below 245.
int64_t BrushInk(const Bitmap& brush);

// The edge map: per pixel not on the border, the sum over the three channels of
// |v - (sum of the 8 neighbours) >> 3|, divided by 3; 0 on the border. Row-major values.
std::vector<uint8_t> StrokeEdgeValues(const Bitmap& guide);

// Paints brush marks taken from the guide's colours into the canvas (same size, 24-bit),
// in place. brushSize >= 1 (rounded up to even; at most 256), strokesPerBlock 0..2500,
// chanceRange >= 1, pass 1 or 2. Seeds the program's generator with 1969. Returns at once
// when ctx.StopRequested is set and leaves the marks painted so far on a later stop.
void StampBrushStrokes(const Bitmap& guide, Bitmap& canvas, int brushSize, int strokesPerBlock,
                       int chanceRange, int pass, const StampSettings& settings, RunContext& ctx);

}  // namespace velloria
