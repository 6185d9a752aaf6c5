/*
 * Drives the merge, vintage-photo and random-polygon styles and their previews, and explains when
 * the merge cannot run. The merge takes the existing drawing as its base and never resets it from
 * the source, so MergeSizeRefusal checks the sizes beforehand. The other two styles reset the
 * drawing, draw from a source copy into A and hand A over. The polygon style raises slider 5 to
 * slider 4 through the model before it reads the parameters again.
 */
#include "engine/drivers_vintage.h"

#include <utility>

#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "styles/vintage.h"

namespace velloria {

std::string MergeSizeRefusal(const Workspace& ws) {
  // Both dimensions must reach the source's. Example: with a source of 800 x 600, a drawing of
  // 1000 x 600 passes and one of 1000 x 590 is refused.
  if (ws.Drawing.width() >= ws.Source.width() && ws.Drawing.height() >= ws.Source.height()) {
    return {};
  }
  return "Merge source and result images needs a drawing at least as large as the source (" +
         std::to_string(ws.Source.width()) + " x " + std::to_string(ws.Source.height()) +
         "); the drawing is " + std::to_string(ws.Drawing.width()) + " x " +
         std::to_string(ws.Drawing.height()) + ".";
}

void PreviewAlphaBlend(PreviewRun& run) {
  // The merge goes into a copy of the matching drawing rectangle, so run.drawingRegion itself is
  // unchanged.
  Bitmap b = run.drawingRegion;
  MergeWithSource(run.crop, b, run.Params(), run.ctx);
  run.HandOver(b);
}

void PreviewSepia(PreviewRun& run) {
  run.ctx.Processing = true;
  Bitmap s = run.crop;
  Bitmap a;
  VintagePhoto(s, a, run.Params(), run.ctx);
  run.HandOver(a);
}

void PreviewRandomPolygons(PreviewRun& run) {
  const ParamRow row = run.Params();
  // run.Params() is read again below, after the slider move, so RandomPolygons sees the raised
  // value rather than the one in row.
  if (row[4] < row[3]) run.model.SetSliderValue(4, row[3]);
  Bitmap s = run.crop;
  Bitmap a;
  RandomPolygons(s, a, run.Params(), run.model.MaxShown(1), run.ctx);
  run.HandOver(a);
}

void ProcessAlphaBlend(DriverRun& run) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  // The drawing is not reset from the source: the source is merged onto the previous result.
  const Bitmap a = ws.Source;
  Bitmap b = ws.Drawing;
  // The part of the drawing of the source's size around its centre; where the drawing is
  // smaller the part keeps the drawing's size, and the merge then leaves it as it is.
  CropCentreBack(b, ws.Source.width(), ws.Source.height());
  MergeWithSource(a, b, run.Params(), run.ctx);
  HandOverAndFinish(run, b);
}

void ProcessSepia(DriverRun& run) {
  Workspace& ws = run.ws;
  run.ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  Bitmap s = ws.Source;
  Bitmap a;
  VintagePhoto(s, a, run.Params(), run.ctx);
  HandOverAndFinish(run, a);
}

void ProcessRandomPolygons(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  const ParamRow row = run.Params();
  if (row[4] < row[3]) run.model.SetSliderValue(4, row[3]);
  Bitmap s = ws.Source;
  Bitmap a;
  const bool tripled = run.model.MaxShown(1);
  const bool gaveUp = RandomPolygons(s, a, run.Params(), tripled, ctx);
  HandOverAndFinish(run, a);
  // The parameters window is asked to re-open only when RandomPolygons reports that it gave up and
  // brush mode is off.
  if (gaveUp && !ctx.BrushMode) ws.ShowParametersWhenIdle = true;
}

}  // namespace velloria
