#include "engine/draw_new_pencil.h"

#include "styles/new_pencil.h"

namespace velloria::draw {

void NewPencilSketch(StyleCall& call) {
  const StyleParams& p = call.params;
  DrawNewPencilSketch(call.source, call.result, p[0], p[1] + 1, p[2], p[3], p[4], call.ctx);
}

}  // namespace velloria::draw
