/*
 * Runs and previews two brush-sheet paintings. Painting 4 shrinks the source and a start picture
 * to one small size, passes them with a shared setup to DrawPainting4, stores the strokes it
 * returns in the program-wide stroke store, then hands the drawing over in place and finalizes.
 * Painting 11 reloads the three store sheets and an optional custom sheet as premultiplied BGRA,
 * then draws over a copy of the drawing with a seed taken from the caller or the clock. Each setup
 * holds raw pointers into the workspace, the crop or a LoadedSheets, so these must outlive the
 * draw call.
 */
#include "engine/drivers_brush_sheets.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "assets/repository.h"
#include "engine/finishing.h"
#include "engine/hand_over.h"
#include "engine/painting_strokes.h"
#include "imaging/resample.h"
#include "styles/brush_sheets.h"

namespace velloria {
namespace {

// Painting 4's reduction from the source; for example a 700 x 490 source gives a 100 x 70 search
// picture. The preview always uses it, whatever StartFromSource says.
constexpr int kPainting4Reduction = 7;

// A picture stretched (bilinear) to width x height, at least 1 x 1.
Bitmap Stretched(const Bitmap& picture, int width, int height) {
  // The max keeps a picture smaller than the factor from giving an empty bitmap: a 5-pixel-wide
  // source divided by 7 gives width 0, which becomes 1.
  Bitmap result(std::max(1, width), std::max(1, height));
  BilinearStretch(picture, result);
  return result;
}

// Custom brushes count only when flagged loaded and the list is not empty. The callers fill area,
// drawing and pane afterwards.
Painting4Setup Painting4SetupOf(const ParameterModel& model, const Workspace& ws,
                                const std::vector<Bitmap>& brushes) {
  Painting4Setup setup;
  setup.brushes = brushes;
  setup.customBrushes = model.CustomBrushesLoaded && !model.CustomBrushes.empty();
  setup.background = model.CanvasColour;
  setup.startFromSource = ws.StartFromSource;
  setup.parallelogramOk = ws.ParallelogramBlitOk;
  return setup;
}

// The brush sheets of a run, reloaded from the store (and the custom sheet) and made
// premultiplied.
struct LoadedSheets {
  Bitmap defaultBrushes, crosshatchBrushes, pastelBrushes, customSheet;
  BrushSheetSet set;

  // The members are copies of the store pictures, so converting and premultiplying them here
  // changes only these copies.
  explicit LoadedSheets(const ParameterModel& model)
      : defaultBrushes(RepositoryBitmap(RepositoryPicture::DefaultBrushes)),
        crosshatchBrushes(RepositoryBitmap(RepositoryPicture::CrosshatchBrushes)),
        pastelBrushes(RepositoryBitmap(RepositoryPicture::PastelBrushes)) {
    // Each sheet is set to 32-bit BGRA before premultiplying, so every sheet reaches the painter
    // in the same format.
    for (Bitmap* sheet : {&defaultBrushes, &crosshatchBrushes, &pastelBrushes}) {
      sheet->setFormat(PixelFormat::Bgra32);
      PremultiplyAlpha(*sheet);
    }
    // set points at this object's own members, so a LoadedSheets must stay in place and alive
    // while set or a copy of it is in use; a copied LoadedSheets would still point at the
    // original.
    set.defaultBrushes = &defaultBrushes;
    set.crosshatchBrushes = &crosshatchBrushes;
    set.pastelBrushes = &pastelBrushes;
    // Without a loaded, non-empty custom sheet, customSheet stays empty and set keeps its default
    // custom fields.
    if (model.CustomBrushSheetLoaded && !model.Painting11CustomSheet.empty()) {
      customSheet = model.Painting11CustomSheet;
      customSheet.setFormat(PixelFormat::Bgra32);
      PremultiplyAlpha(customSheet);
      set.customSheet = &customSheet;
      set.customLoaded = true;
      set.customCount = model.CustomBrushCount;
    }
  }
};

// The millisecond part of the current time: Painting 11 never repeats a result.
uint32_t ClockMilliseconds() {
  // The remainder of the time in milliseconds divided by 1000 gives 0..999; a time ending in .347
  // s gives seed 347.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

// textureTile belongs to the caller and is handed to SelfFinishingOf for the contour options, so
// it must live until DrawPainting11 returns. The "Don't erase background" tick comes from
// Options.EraseBackground.
Painting11Setup Painting11SetupOf(const ParameterModel& model, const Workspace& ws,
                                  const LoadedSheets& sheets, Bitmap& textureTile) {
  Painting11Setup setup;
  setup.sheets = sheets.set;
  setup.background = model.CanvasColour;
  setup.startFromSource = ws.StartFromSource;
  setup.keepBackgroundTicked = model.Options.EraseBackground;
  setup.parallelogramOk = ws.ParallelogramBlitOk;
  setup.contourOptions = SelfFinishingOf(model.Options, textureTile);
  return setup;
}

}  // namespace

void ProcessPainting4(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  ctx.Processing = true;
  const bool fromSource = ws.StartFromSource;
  if (fromSource && !run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  // f is 7 from the source and 1 otherwise; a 700 x 490 source gives A and B of 100 x 70 from the
  // source, and 700 x 490 otherwise.
  const int f = fromSource ? kPainting4Reduction : 1;
  const int width = ws.Source.width(), height = ws.Source.height();
  Bitmap A = Stretched(ws.Source, width / f, height / f);
  Bitmap B = Stretched(fromSource ? ws.Drawing : ws.Source, A.width(), A.height());
  if (fromSource) {
    if (!run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  } else if (!ws.Drawing.sameSize(ws.Source)) {
    ws.Drawing = Stretched(ws.Drawing, width, height);
  }
  // The recorded sizes are read after any reset or stretch, so they describe the drawing that is
  // actually painted.
  ws.DrawingWidth = ws.Drawing.width();
  ws.DrawingHeight = ws.Drawing.height();

  PaintingStrokeStore& store = PaintingStrokes();
  // The SVG memo is emptied only on a run from the source while the parameters window is hidden.
  if (fromSource && ctx.ParametersHidden()) store.SvgMemo.clear();
  const std::vector<Bitmap> brushes = Painting4Brushes(run.model);
  Painting4Setup setup = Painting4SetupOf(run.model, ws, brushes);
  setup.area = &ws.Source;
  setup.drawing = &ws.Drawing;
  setup.pane = &ws.Drawing;
  const ParamRow p = run.Params();
  // The run passes f and false; the preview passes its own side and true.
  const Painting4Result result = DrawPainting4(A, B, p, f, false, setup, ctx);
  // P4 is stored with the strokes, together with whether this run started from the source.
  RecordRunStrokes(result.strokes, fromSource, p[3], store);

  HandOver(ws.Drawing, ws.Drawing, run.Finishing(), run.options.PreviewBase);
  // The next run starts from the source again unless something clears this flag.
  ws.StartFromSource = true;
  // A step of 101 out of 100 closes the progress display.
  ctx.Progress(101, 100, 1, 1);
  Finalize(run);
  ctx.Processing = false;
}

void PreviewPainting4(PreviewRun& run) {
  // The result starts out white, so the caller sees it even if the painting is not handed over.
  run.result = Bitmap::Filled(run.crop.width(), run.crop.height(), kWhite);
  const int side = kPainting4Reduction;
  Bitmap A = Stretched(run.crop, run.crop.width() / side, run.crop.height() / side);
  Bitmap B = Stretched(run.crop, A.width(), A.height());
  // Parameter 1 never exceeds parameter 2: the slider moves down as a user would move it.
  ParamRow& stored = run.model.ParamValues[run.model.CurrentStyle];
  // This changes the stored model value, so Params() below and later runs see the lowered P1; for
  // example P1 40 and P2 25 leave P1 at 25.
  if (stored[0] > stored[1]) stored[0] = stored[1];
  const std::vector<Bitmap> brushes = Painting4Brushes(run.model);
  Painting4Setup setup = Painting4SetupOf(run.model, run.ws, brushes);
  setup.area = &run.crop;
  setup.drawing = &run.drawingRegion;
  const Painting4Result painted = DrawPainting4(A, B, run.Params(), side, true, setup, run.ctx);
  run.ctx.Processing = false;
  Bitmap shown = Bitmap::Filled(run.crop.width(), run.crop.height(), kWhite);
  // The reduced painting is stretched back to the crop's size on white before the hand-over.
  BilinearStretch(painted.painting, shown);
  run.HandOver(shown);
}

void ProcessPainting11(DriverRun& run) {
  Workspace& ws = run.ws;
  RunContext& ctx = run.ctx;
  // A drawing of another size is replaced by the source and shown at once, before the sheets are
  // loaded.
  if (!ws.Drawing.sameSize(ws.Source)) {
    ws.Drawing = ws.Source;
    ctx.pump();
    ctx.RefreshDrawing(ws.Drawing);
  }
  ctx.pump();
  ctx.Processing = true;
  // The sheets are reloaded and premultiplied on every run; they stay on the stack until
  // DrawPainting11 returns.
  const LoadedSheets sheets(run.model);
  ctx.Progress(0, 100, 1, 2);
  const Bitmap S = ws.Source;
  if (ws.StartFromSource && !run.DrawingIsSourceCopy) ws.Drawing = ws.Source;
  // G starts from the drawing, which is the source when StartFromSource is set; it is painted and
  // then moved back into the drawing.
  Bitmap G = ws.Drawing;
  Bitmap textureTile;
  Painting11Setup setup = Painting11SetupOf(run.model, ws, sheets, textureTile);
  // Each drawing differs, its seed coming from the clock, unless the caller seeded the
  // generator to repeat a run exactly (velloria-cli --seed): then the seed it set is used.
  setup.seed = run.options.Seed ? run.ctx.random().seed() : ClockMilliseconds();
  DrawPainting11(S, G, run.Params(), setup, ctx);
  ws.Drawing = std::move(G);
  ws.DrawingWidth = ws.Drawing.width();
  ws.DrawingHeight = ws.Drawing.height();
  ctx.Progress(101, 100, 2, 2);
  HandOverAndFinish(run, ws.Drawing);
}

void PreviewPainting11(PreviewRun& run) {
  const LoadedSheets sheets(run.model);
  const Bitmap S = run.crop;
  Bitmap G = run.crop;
  Bitmap textureTile;
  Painting11Setup setup = Painting11SetupOf(run.model, run.ws, sheets, textureTile);
  // The preview is always seeded from the clock.
  setup.seed = ClockMilliseconds();
  DrawPainting11(S, G, run.Params(), setup, run.ctx);
  run.HandOver(G);
}

}  // namespace velloria
