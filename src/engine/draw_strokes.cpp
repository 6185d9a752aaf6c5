/*
 * Three stroke paintings draw into the call's result. The median merge paints the result in place
 * and applies its own finishing. The random strokes and the oil pastel first restart from the
 * source. They then draw from what ChangeableSource gives, backed by a local bitmap, on the canvas
 * colour. Their contour layer takes the soften and texture options.
 */
#include "engine/draw_strokes.h"

#include "assets/repository.h"
#include "engine/draw_stamp_paintings.h"
#include "styles/stamp_painters.h"
#include "styles/strokes.h"

namespace velloria::draw {

void MedianMergePainting(StyleCall& call) {
  Bitmap tile;
  // The run reports its progress in two phases, the preview in one.
  const int phaseCount = call.isPreview() ? 1 : 2;
  MedianMergePaint(call.result, call.params, call.OwnFinishing(tile), phaseCount, call.ctx);
}

void RandomBrushStrokes(StyleCall& call) {
  call.RestartFromSource();
  Bitmap tile;
  const ParameterModel& model = call.model;
  RandomStrokesSetup setup;
  setup.firstPassMode = true;
  setup.doubleSize = model.Options.DoubleStyle15;
  // The MAX shortcut of the third parameter turns on the tripled strokes.
  setup.tripled = model.MaxShown(2);
  setup.paper = model.CanvasColour;
  setup.customBrush = ChosenStampBrush(model).custom;
  setup.contourOptions = call.ContourFinishing(tile);
  Bitmap copy;
  DrawRandomStrokes(call.ChangeableSource(copy), call.result, call.params, setup, call.ctx);
}

void OilPastel(StyleCall& call) {
  call.RestartFromSource();
  Bitmap tile;
  const SelfFinishing contour = call.ContourFinishing(tile);
  Bitmap copy;
  PastelStrokes(call.ChangeableSource(copy), call.result, call.params,
                RepositoryBitmap(RepositoryPicture::OilPastelStroke), call.model.CanvasColour,
                contour, call.ctx);
}

}  // namespace velloria::draw
