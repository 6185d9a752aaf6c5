// What a style's draw function works with. The drawing run (drawing_run.h) and the preview
// (preview.h) make one StyleCall each and call the draw function of the style's catalogue
// row with it: the same function draws the whole source in a run and the preview region in
// the preview. The steps every style shares (the source copy, the parameter rules of the
// row, the hand-over with soften and texture, the finishing stage) are the dispatchers';
// the draw function only draws.
#pragma once

#include <vector>

#include "engine/parameter_model.h"
#include "engine/run_options.h"
#include "engine/workspace.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/brush_stroke.h"
#include "styles/style_contract.h"

namespace velloria {

struct StyleCall {
  StyleCall(const Bitmap& source, const Bitmap& drawing, Bitmap& result, const StyleParams& params,
            const StyleInfo& style, ParameterModel& model, const Workspace& ws, RunContext& ctx)
      : source(source),
        drawing(drawing),
        result(result),
        params(params),
        style(style),
        model(model),
        ws(ws),
        ctx(ctx) {}

  // The picture to draw from: the source in a run, the preview region in the preview.
  const Bitmap& source;
  // The drawing as it stands: in a run the workspace's drawing (the same picture as
  // `result`), in the preview the same region of the drawing as `source`.
  const Bitmap& drawing;
  // What the style draws. It starts as a copy of `source` (white paper for a style that
  // starts white); in a run it is the workspace's drawing, which the dispatcher has made
  // the source's copy unless the style paints over the kept drawing.
  Bitmap& result;
  // P1..P5 after the row's parameter rules.
  StyleParams params;
  const StyleInfo& style;
  ParameterModel& model;
  const Workspace& ws;
  RunContext& ctx;
  // A run only: the workspace the run changes and the caller's options.
  Workspace* runWorkspace = nullptr;
  const DrawingRunOptions* runOptions = nullptr;
  // A run only: the drawing is a fresh copy of the source.
  bool drawingIsSourceCopy = false;
  // The preview only: receives the picture before soften and texture at the hand-over.
  Bitmap* previewBase = nullptr;
  // A style that records its strokes (kRecordsStrokes) leaves them here.
  std::vector<StrokeRecord> strokes;
  // The hand-over has been done (HandOverNow): the dispatcher does not do it again.
  bool handedOver = false;

  // Whether this call draws the preview. Only a style whose row says that its preview
  // differs from its run (kPreviewDiffers) may ask.
  bool isPreview() const;
  // The soften and texture options for a style that applies them itself: the options in a
  // run, none in the preview (the preview's hand-over applies them). `tile` receives the
  // texture tile.
  SelfFinishing OwnFinishing(Bitmap& tile) const;
  // The soften and texture options for the contour layer some brush styles draw: the
  // options in a run and in the preview alike.
  SelfFinishing ContourFinishing(Bitmap& tile) const;
  // A source the style may change as it draws: in a run the workspace's source itself, so
  // the change stays with the source; in the preview `copy`, made the region's copy.
  Bitmap& ChangeableSource(Bitmap& copy);
  // The drawing starts again from the source: in a run the drawing becomes the source's
  // copy (unless it already is), its size is recorded, it is shown in the drawing pane
  // and the message loop served; in the preview the result becomes the region's copy.
  void RestartFromSource();
  // Nothing is to be shown: a preview leaves its last picture in place. In a run the
  // drawing stays as it is.
  void ShowNothing();
  // The hand-over now instead of after the draw function: the result receives soften and
  // texture (for a style without its own finishing) and becomes the preview base.
  void HandOverNow();
  // A run that gave up early asks for the parameters window to open when the program is
  // idle again (not while the retouch brush paints); a preview ignores it.
  void AskForParameters();
  // The caller seeded the generator to repeat a run exactly.
  bool seeded() const { return runOptions != nullptr && runOptions->Seed.has_value(); }
};

}  // namespace velloria
