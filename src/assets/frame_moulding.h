// A small renderer of picture-frame mouldings: a profile of bands from the outer edge
// inwards, each with a height shape, a surface and an optional carved ornament, lit from the
// top left and mitred at the corners.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

namespace velloria::art {

struct Rgb {
  float r, g, b;
};

enum class Surface { Wood, Paint, WornPaint, Gilt, Silver, Lacquer, Mat };

struct Finish {
  Surface surface;
  Rgb base;
  Rgb dark;            // grain, wear or tarnish colour
  float grain = 1.0f;  // scale of the wood grain or the texture
};

enum class Shape { Flat, Round, Cove, Slope };
enum class Ornament { None, Beads, Rope, Leaves, EggAndDart };

// One band of the profile. Widths are fractions of the moulding's width; heights in pixels.
struct ProfileBand {
  float width;
  Shape shape;
  float height;  // height at the band's outer side (Flat, Round, Cove: the base height)
  float amount;  // Round, Cove: the bulge or hollow; Slope: the height at the inner side
  int finish;    // index into FrameDesign::finishes
  Ornament ornament = Ornament::None;
  float period = 40.0f;  // ornament repeat along the side, in pixels
};

struct FrameDesign {
  int width;
  int height;
  int moulding;  // pixels from the outer edge to the opening
  std::vector<Finish> finishes;
  std::vector<ProfileBand> bands;
  uint32_t seed;
};

// Renders the design: a 24-bit picture with a white opening, or with `transparentOpening` a
// 32-bit picture whose opening is transparent black and whose moulding is opaque.
Bitmap RenderFrame(const FrameDesign& design, bool transparentOpening);

}  // namespace velloria::art
