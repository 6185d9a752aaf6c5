/*
 * Runs and previews the two stroke-drawn pencil styles. Each driver sets Processing, prepares the
 * drawing from the source, calls its stroke algorithm with the first five parameters and passes
 * the result to HandOverAndFinish. Each preview runs the same algorithm on the crop and ends with
 * run.HandOver. The walking-stroke driver works on copies and moves the result into the drawing.
 * The greedy driver paints straight onto ws.Drawing, so the earlier drawing survives unless it is
 * reset first.
 */
#include "engine/drivers_pencil_strokes.h"

#include <utility>

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/pencil_strokes.h"

namespace velloria {

void ProcessPencilSketch5(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  // Unless the dispatcher already made the drawing a source copy, it is reset here, so A below
  // starts from the source.
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  Bitmap s = ws.Source;
  Bitmap a = ws.Drawing;
  const ParamRow p = run.Params();
  WalkingStrokes(s, a, p[0], p[1], p[2], p[3], p[4], ctx);
  // A replaces the drawing before the hand-over, which is then given the drawing itself.
  ws.Drawing = std::move(a);
  HandOverAndFinish(run, ws.Drawing);
}

void PreviewPencilSketch5(PreviewRun& run) {
  Bitmap s = run.crop;
  Bitmap a = run.crop;
  const ParamRow p = run.Params();
  WalkingStrokes(s, a, p[0], p[1], p[2], p[3], p[4], run.ctx);
  run.HandOver(a);
}

void PreviewPencilSketch6(PreviewRun& run) {
  Bitmap drawing = run.crop;
  const ParamRow p = run.Params();
  GreedyStrokesSetup setup;
  setup.preview = true;
  setup.startFromSource = true;
  setup.paneArea = run.ws.SourcePaneArea;
  setup.paper = kWhite;
  GreedyStrokes(run.crop, drawing, p[0], p[1], p[2], p[3], p[4], setup, run.ctx);
  run.HandOver(drawing);
}

void ProcessPencilSketch6(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  // The drawing keeps the previous result, so strokes pile up over runs, only while
  // StartFromSource is clear and both sizes match; a drawing of another size is replaced by the
  // source even without StartFromSource.
  if (ws.StartFromSource || !ws.Source.sameSize(ws.Drawing)) ws.Drawing = ws.Source;
  ctx.pump();
  const ParamRow p = run.Params();
  GreedyStrokesSetup setup;
  setup.preview = false;
  setup.startFromSource = ws.StartFromSource;
  // The paper colour of the parameters window's colour dialog is white until that window
  // lets the user choose another.
  setup.paper = kWhite;
  GreedyStrokes(ws.Source, ws.Drawing, p[0], p[1], p[2], p[3], p[4], setup, ctx);
  HandOverAndFinish(run, ws.Drawing);
}

}  // namespace velloria
