// Style 23, "Pencil sketch 4": a coloured-pencil sketch on white paper stamped from short
// pencil strokes, laid along the edges (longer where the edge is stronger) and, elsewhere,
// as hatching whose chance grows with darkness. The strokes are rotated copies of the two
// pencil-stroke pictures of the repository, kept in a program-wide cache, one per degree.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

constexpr int kPencilStrokeAngles = 360;
constexpr int kPencilStrokeSide = 100;

// The 360 stroke pictures, index = angle in degrees. Entry q is CurvedPencilStroke when q is a
// multiple of 3 and StraightPencilStroke otherwise, stretched to 100 x 100, turned by q degrees
// with RotateBitmap24 (white corners), blurred when q is even, and cut 100 x 100 around
// its centre (only the 30-degree turn comes out larger). The program keeps one cache,
// filled on the first call of the style and reused afterwards.
class PencilStrokeCache {
 public:
  static PencilStrokeCache& Program();

  // Builds every entry that is still empty. For each entry built, ctx.StopRequested is
  // cleared (a stop request made while the cache is built is dropped); at 60, 120, 180,
  // 240 and 300 degrees the message loop is served (the waiting sign of the first call).
  // The turns run quietly: no progress, no stop test, no random draws.
  void Fill(RunContext& ctx);

  bool Filled() const;
  // The picture of `degrees` (0..359); empty until filled.
  const Bitmap& Entry(int degrees) const { return entries_[degrees]; }

 private:
  std::array<Bitmap, kPencilStrokeAngles> entries_;
};

// The new pencil sketch's parameters in slot order.
struct NewPencilSettings {
  int32_t edgeThreshold, iterations, strokeLength, abstraction, colourIntensity;
};

// Style 23. `source` is read only; `sketch` takes the source's size, 24-bit, and is
// overwritten with white first. edgeThreshold = P1, iterations = P2 + 1 (the caller adds
// the one), strokeLength = P3, abstraction = P4 (255 disables hatching), colour = P5
// (0: grey strokes, 255: the pixel's own colour). Seeds the generator with 1969, fills the
// stroke cache if needed, then lays (W*H div 200) * (iterations + strokeLength div 2) + 1
// strokes. Returns early with the strokes drawn so far when ctx.StopRequested is set.
void DrawNewPencilSketch(const Bitmap& source, Bitmap& sketch, int32_t edgeThreshold,
                         int32_t iterations, int32_t strokeLength, int32_t abstraction,
                         int32_t colour, RunContext& ctx);

}  // namespace velloria
