/*
 * Draws two pencil-stroke sketches: the walking strokes from a copy of the source, and the greedy
 * strokes, whose setup differs between the preview and a run. The greedy preview always starts
 * from the source and works over the source pane's area. A greedy run starts again from the source
 * when asked to, or when the drawing's size differs from the source's.
 */
#include "engine/draw_pencil_strokes.h"

#include "styles/pencil_strokes.h"

namespace velloria::draw {

void WalkingPencilStrokes(StyleCall& call) {
  Bitmap source = call.source;
  const WalkingStrokesSettings p = ViewOf<WalkingStrokesSettings>(call.params);
  WalkingStrokes(source, call.result, p.iterations, p.strokeLength, p.blending,
                 p.contrastEnhancement, p.colourIntensity, call.ctx);
}

void GreedyPencilStrokes(StyleCall& call) {
  const GreedyStrokesSettings p = ViewOf<GreedyStrokesSettings>(call.params);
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
    // A drawing that was already copied from the source needs no second copy.
    if (restart && !call.drawingIsSourceCopy) call.result = call.source;
    call.ctx.pump();
    setup.preview = false;
    setup.startFromSource = ws.StartFromSource;
  }
  GreedyStrokes(call.source, call.result, p.minimumStrokeSize, p.maximumStrokeSize, p.iterations,
                p.colourIntensity, p.filterPrecision, setup, call.ctx);
}

}  // namespace velloria::draw
