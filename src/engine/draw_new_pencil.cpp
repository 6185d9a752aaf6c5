/*
 * Draws the source into the result as a pencil sketch.
 */
#include "engine/draw_new_pencil.h"

#include "styles/new_pencil.h"

namespace velloria::draw {

void NewPencilSketch(StyleCall& call) {
  const NewPencilSettings p = ViewOf<NewPencilSettings>(call.params);
  // Iterations pass one higher: a setting of 2 draws with 3.
  DrawNewPencilSketch(call.source, call.result, p.edgeThreshold, p.iterations + 1, p.strokeLength,
                      p.abstraction, p.colourIntensity, call.ctx);
}

}  // namespace velloria::draw
