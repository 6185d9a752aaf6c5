/*
 * Draws the new pencil sketch onto white, for a run into the drawing and for a preview into a
 * picture the size of the crop, passing P2 raised by one.
 */
#include "engine/drivers_new_pencil.h"

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/new_pencil.h"

namespace velloria {

void PreviewNewPencilSketch(PreviewRun& run) {
  Bitmap sketch = Bitmap::Filled(run.crop.width(), run.crop.height(), kWhite);
  const ParamRow p = run.Params();
  DrawNewPencilSketch(run.crop, sketch, p[0], p[1] + 1, p[2], p[3], p[4], run.ctx);
  run.HandOver(sketch);
}

void ProcessNewPencilSketch(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  ws.Drawing = Bitmap::Filled(ws.Source.width(), ws.Source.height(), kWhite);
  const ParamRow p = run.Params();
  DrawNewPencilSketch(ws.Source, ws.Drawing, p[0], p[1] + 1, p[2], p[3], p[4], ctx);
  // The hand-over is given a separate copy of the finished sketch rather than ws.Drawing itself.
  const Bitmap sketch = ws.Drawing;
  HandOverAndFinish(run, sketch);
}

}  // namespace velloria
