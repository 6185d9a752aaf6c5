/*
 * Draw functions for the two brush-picture paintings, connecting StyleCall to the painting code.
 * Painting 4 shrinks the picture seven times when starting from the source and runs
 * DrawBrushPicturePainting with the model's brushes. A Painting 4 run keeps its strokes and sets
 * StartFromSource, while the preview stretches the reduced painting back over the crop. Painting
 * 11 loads the stored sheets plus any loaded custom sheet and premultiplies them. It then paints
 * onto call.result with the caller's seed or one from the clock.
 */
#include "engine/draw_brush_sheets.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "assets/repository.h"
#include "engine/painting_strokes.h"
#include "imaging/resample.h"
#include "styles/brush_picture_painting.h"
#include "styles/brush_sheet_painting.h"

namespace velloria::draw {
namespace {

// The search of the brush-picture painting runs on the picture reduced this many times.
constexpr int kBrushPictureReduction = 7;

// A picture stretched (bilinear) to width x height, at least 1 x 1.
Bitmap Stretched(const Bitmap& picture, int width, int height) {
  // max(1, ...) keeps a reduced size above zero: a source 6 pixels wide divided by 7 would
  // otherwise be 0 wide.
  Bitmap result(std::max(1, width), std::max(1, height));
  BilinearStretch(picture, result);
  return result;
}

// customBrushes needs both the loaded flag and pictures present, so a cleared flag counts as no
// custom brushes even while pictures are kept.
BrushPictureSetup BrushPictureSetupFor(const StyleCall& call, const std::vector<Bitmap>& brushes) {
  BrushPictureSetup setup;
  setup.brushes = brushes;
  setup.customBrushes = call.model.CustomBrushesLoaded && !call.model.CustomBrushes.empty();
  setup.background = call.model.CanvasColour;
  setup.startFromSource = call.ws.StartFromSource;
  setup.parallelogramOk = call.ws.ParallelogramBlitOk;
  return setup;
}

// Starting from the source gives f = 7 and resets the drawing to the source; otherwise f = 1 and
// the search runs at full size over the existing drawing. Example: a 700 x 490 source from the
// source gives A of 100 x 70.
void RunBrushPictureStrokes(StyleCall& call) {
  Workspace& ws = *call.runWorkspace;
  Bitmap& drawing = call.result;
  const bool fromSource = ws.StartFromSource;
  const int f = fromSource ? kBrushPictureReduction : 1;
  const int width = call.source.width(), height = call.source.height();
  // The copy is skipped when the drawing already holds the source.
  if (fromSource && !call.drawingIsSourceCopy) drawing = call.source;
  Bitmap A = Stretched(call.source, width / f, height / f);
  // B is made A's size so both grids line up pixel for pixel.
  Bitmap B = Stretched(fromSource ? drawing : call.source, A.width(), A.height());
  if (!fromSource && !drawing.sameSize(call.source)) drawing = Stretched(drawing, width, height);
  // Sizes are recorded after any stretch, so the workspace holds the drawing's final dimensions.
  ws.DrawingWidth = drawing.width();
  ws.DrawingHeight = drawing.height();

  const std::vector<Bitmap> brushes = BrushPictureBrushes(call.model);
  BrushPictureSetup setup = BrushPictureSetupFor(call, brushes);
  setup.area = &call.source;
  setup.drawing = &drawing;
  setup.pane = &drawing;
  BrushPictureResult painted =
      DrawBrushPicturePainting(A, B, call.params, f, false, setup, call.ctx);
  call.strokes = std::move(painted.strokes);
  ws.StartFromSource = true;
  call.ctx.Progress(101, 100, 1, 1);
}

// The preview always reduces the crop seven times and never touches the run workspace; the reduced
// painting is stretched back to the crop's size over white.
void PreviewBrushPictureStrokes(StyleCall& call) {
  const Bitmap& crop = call.source;
  const int f = kBrushPictureReduction;
  Bitmap A = Stretched(crop, crop.width() / f, crop.height() / f);
  Bitmap B = Stretched(crop, A.width(), A.height());
  const std::vector<Bitmap> brushes = BrushPictureBrushes(call.model);
  BrushPictureSetup setup = BrushPictureSetupFor(call, brushes);
  setup.area = &crop;
  setup.drawing = &call.drawing;
  const BrushPictureResult painted =
      DrawBrushPicturePainting(A, B, call.params, f, true, setup, call.ctx);
  call.ctx.Processing = false;
  Bitmap shown = Bitmap::Filled(crop.width(), crop.height(), kWhite);
  BilinearStretch(painted.painting, shown);
  call.result = std::move(shown);
}

// The brush sheets, reloaded from the store (and the custom sheet) and made premultiplied.
struct LoadedSheets {
  // set points into these bitmaps, so it is valid only while this object lives; a copy would keep
  // pointers into the original.
  Bitmap defaultBrushes, crosshatchBrushes, pastelBrushes, customSheet;
  BrushSheetSet set;

  // Sheets are converted and premultiplied on each call, leaving the stored pictures and the
  // model's sheet unchanged.
  explicit LoadedSheets(const ParameterModel& model)
      : defaultBrushes(RepositoryBitmap(RepositoryPicture::DefaultBrushes)),
        crosshatchBrushes(RepositoryBitmap(RepositoryPicture::CrosshatchBrushes)),
        pastelBrushes(RepositoryBitmap(RepositoryPicture::PastelBrushes)) {
    for (Bitmap* sheet : {&defaultBrushes, &crosshatchBrushes, &pastelBrushes}) {
      sheet->setFormat(PixelFormat::Bgra32);
      PremultiplyAlpha(*sheet);
    }
    set.defaultBrushes = &defaultBrushes;
    set.crosshatchBrushes = &crosshatchBrushes;
    set.pastelBrushes = &pastelBrushes;
    // The custom sheet is used only when flagged loaded and not empty; its count comes from the
    // model.
    if (model.CustomBrushSheetLoaded && !model.CustomBrushSheet.empty()) {
      customSheet = model.CustomBrushSheet;
      customSheet.setFormat(PixelFormat::Bgra32);
      PremultiplyAlpha(customSheet);
      set.customSheet = &customSheet;
      set.customLoaded = true;
      set.customCount = model.CustomBrushCount;
    }
  }
};

// The millisecond part of the current time.
uint32_t ClockMilliseconds() {
  // Only the millisecond part, 0 to 999, is kept, so unseeded runs draw one of 1000 seeds.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() %
                               1000);
}

}  // namespace

void BrushPictureStrokes(StyleCall& call) {
  if (call.isPreview()) {
    PreviewBrushPictureStrokes(call);
  } else {
    RunBrushPictureStrokes(call);
  }
}

void BrushSheetStrokes(StyleCall& call) {
  RunContext& ctx = call.ctx;
  const bool preview = call.isPreview();
  if (!preview) {
    // The run paints on a drawing of the source's size.
    if (!call.drawing.sameSize(call.source)) {
      call.result = call.source;
      ctx.pump();
      ctx.RefreshDrawing(call.result);
    }
    ctx.pump();
  }
  const LoadedSheets sheets(call.model);
  ctx.Progress(0, 100, 1, 2);
  // Starting from the source resets the result to it unless it already is a copy.
  if (!preview && call.ws.StartFromSource && !call.drawingIsSourceCopy) call.result = call.source;
  Bitmap textureTile;
  BrushSheetSetup setup;
  setup.sheets = sheets.set;
  setup.background = call.model.CanvasColour;
  setup.startFromSource = call.ws.StartFromSource;
  setup.keepBackgroundTicked = call.model.Options.EraseBackground;
  setup.parallelogramOk = call.ws.ParallelogramBlitOk;
  setup.contourOptions = call.ContourFinishing(textureTile);
  // A caller that seeded the generator to repeat a run exactly (velloria-cli --seed) has
  // its seed used instead of the clock.
  setup.seed = call.seeded() ? ctx.random().seed() : ClockMilliseconds();
  DrawBrushSheetPainting(call.source, call.result, call.params, setup, ctx);
  if (!preview) {
    // After a run the workspace records the painted drawing's size.
    call.runWorkspace->UpdateSizes();
    ctx.Progress(101, 100, 2, 2);
  }
}

}  // namespace velloria::draw
