/*
 * Runs the grey or colour edge sketch from source to result; tile holds OwnFinishing's texture
 * through the call.
 */
#include "engine/draw_edge_pencil.h"

#include "styles/edge_pencil.h"

namespace velloria::draw {

void GreyEdgeSketch(StyleCall& call) {
  Bitmap tile;
  SobelSketch(call.source, call.result, call.params, call.OwnFinishing(tile), call.ctx);
}

void ColourEdgeSketch(StyleCall& call) {
  Bitmap tile;
  ColourSobelSketch(call.source, call.result, call.params, call.OwnFinishing(tile), call.ctx);
}

}  // namespace velloria::draw
