#include "engine/draw_ink.h"

#include <utility>

#include "styles/ink.h"

namespace velloria::draw {
namespace {

using InkAlgorithm = void (*)(Bitmap&, Bitmap&, const StyleParams&, const SelfFinishing&,
                              RunContext&);

// The algorithm draws a copy of the source (which it changes) into a new picture.
void DrawIntoNewPicture(StyleCall& call, InkAlgorithm algorithm) {
  Bitmap tile;
  Bitmap sourceCopy = call.source;
  Bitmap picture;
  algorithm(sourceCopy, picture, call.params, call.OwnFinishing(tile), call.ctx);
  call.result = std::move(picture);
}

}  // namespace

void HatchedInkSketch(StyleCall& call) { DrawIntoNewPicture(call, &HatchedInk); }

void ColourInkCartoon(StyleCall& call) { DrawIntoNewPicture(call, &ColourInk); }

void ThresholdInkSketch(StyleCall& call) {
  ThresholdInk(call.result, call.params, call.ctx);
  CleanInk(call.result, call.params, call.ctx);
}

}  // namespace velloria::draw
