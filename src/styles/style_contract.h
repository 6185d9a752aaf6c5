// What a drawing style is. A style is a plain function of pictures (the source, or a copy
// of it, and the picture it draws into), its five integer parameters P1..P5 and a
// RunContext, declared in its family's header (pencil.h, ink.h, ...). It:
// - reads parameters only through its arguments (the catalogue in engine/ states their
//   ranges and defaults; a style never states a default of its own);
// - reports progress with ctx.Progress, serves the message loop with ctx.pump() where its
//   description says, and returns promptly with what it has drawn when ctx.StopRequested
//   is set;
// - tells a full run (ctx.Processing set, !ctx.isPreview()) from a preview;
// - draws random numbers only from ctx.random(), seeding it where its description says;
// - never touches a window: the drawing pane is refreshed through ctx.RefreshDrawing and
//   the preview through ctx.LiveView.
// Its draw function in engine/ (engine/style_call.h) calls it with the pictures of a run or
// of the preview; the style's catalogue row (engine/style_catalogue.cpp) names that draw
// function and the steps the dispatchers take around it.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// The five integer parameters P1..P5 of a style, in slot order.
using StyleParams = std::array<int32_t, 5>;

// A style's parameters under names that say what they control: `View` is an aggregate of
// up to five int32_t members in slot order (P1 first), e.g.
//   struct HalftoneSettings { int32_t abstraction, angle, colourIntensity; };
// A style that leaves its last slots unused declares fewer members; those slots are not read.
template <class View>
constexpr View ViewOf(const StyleParams& p) {
  constexpr int32_t v = 0;
  if constexpr (requires { View{v, v, v, v, v}; }) {
    return View{p[0], p[1], p[2], p[3], p[4]};
  } else if constexpr (requires { View{v, v, v, v}; }) {
    return View{p[0], p[1], p[2], p[3]};
  } else if constexpr (requires { View{v, v, v}; }) {
    return View{p[0], p[1], p[2]};
  } else if constexpr (requires { View{v, v}; }) {
    return View{p[0], p[1]};
  } else {
    return View{p[0]};
  }
}

// The soften-edges and paper-texture options, for the styles that apply them themselves
// instead of leaving them to the hand-over.
struct SelfFinishing {
  bool SoftenEdges = false;
  const Bitmap* Texture = nullptr;  // the chosen 24-bit texture tile; nullptr: option off
  int32_t TextureStrength = 0;      // 0..100
};

}  // namespace velloria
