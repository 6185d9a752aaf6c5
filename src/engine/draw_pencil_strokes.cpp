#include "engine/draw_pencil_strokes.h"

#include "styles/pencil_strokes.h"

namespace velloria::draw {

void WalkingPencilStrokes(StyleCall& call) {
  Bitmap source = call.source;
  const StyleParams& p = call.params;
  WalkingStrokes(source, call.result, p[0], p[1], p[2], p[3], p[4], call.ctx);
}

void GreedyPencilStrokes(StyleCall& call) {
  const StyleParams& p = call.params;
  GreedyStrokesSetup setup;
  // The paper colour of the parameters window's colour dialog is white until that window
  // lets the user choose another.
  setup.paper = kWhite;
  if (call.isPreview()) {
    setup.preview = true;
    setup.startFromSource = true;
    setup.paneArea = call.ws.SourcePaneArea;
  } else {
    const Workspace& ws = call.ws;
    const bool restart = ws.StartFromSource || !call.source.sameSize(call.drawing);
    if (restart && !call.drawingIsSourceCopy) call.result = call.source;
    call.ctx.pump();
    setup.preview = false;
    setup.startFromSource = ws.StartFromSource;
  }
  GreedyStrokes(call.source, call.result, p[0], p[1], p[2], p[3], p[4], setup, call.ctx);
}

}  // namespace velloria::draw
