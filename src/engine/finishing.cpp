/*
 * Implements the finishing stage and the two centre-cut helpers. Finalize records the source size
 * in the workspace first, then frames or cuts the drawing, records the drawing size and clears
 * Processing. Only then does it write the caption, whose settings read those recorded sizes.
 * CutToSourceSize copies pixel by pixel into a new 3-byte-per-pixel picture, while CropCentreBack
 * works out the offsets and hands the cut to CropBitmap.
 */
#include "engine/finishing.h"

#include <algorithm>
#include <cstring>

#include "engine/caption_hook.h"
#include "engine/finishing_step_options.h"
#include "finishing/frame_step.h"
#include "imaging/tiles.h"

namespace velloria {

void CutToSourceSize(Bitmap& drawing, int width, int height, ColourValue fill) {
  // The early return also needs the Bgr24 format: a drawing of the right size in another format is
  // still rebuilt.
  if (drawing.width() == width && drawing.height() == height &&
      drawing.format() == PixelFormat::Bgr24) {
    return;  // the block is the whole drawing
  }
  Bitmap cut = Bitmap::Filled(width, height, fill);
  // Example: a 1000 x 800 drawing cut to 800 x 600 gives left 100 and top 100; a 700-wide drawing
  // gives left -50, so output columns 0..49 and 750..799 stay fill.
  const int left = drawing.width() / 2 - width / 2;
  const int top = drawing.height() / 2 - height / 2;
  const int x0 = std::max(0, -left);
  const int x1 = std::min(width, drawing.width() - left);
  const int bpp = drawing.bytesPerPixel();
  for (int y = std::max(0, -top); y < std::min(height, drawing.height() - top); ++y) {
    const uint8_t* in = drawing.row(y + top);
    uint8_t* out = cut.row(y);
    // Only the first three bytes of each input pixel are copied, and bpp steps over any further
    // bytes; the output always has 3 bytes per pixel.
    for (int x = x0; x < x1; ++x) std::memcpy(out + 3 * x, in + (x + left) * bpp, 3);
  }
  drawing = std::move(cut);
}

void CropCentreBack(Bitmap& drawing, int width, int height) {
  // Integer division: a 1001-wide drawing cut to 800 gives left (1001 - 800) / 2 = 100.
  const int left = (drawing.width() - width) / 2;
  const int top = (drawing.height() - height) / 2;
  CropBitmap(drawing, left, top, left + width, top + height);
}

std::string Finalize(Workspace& ws, const ParameterModel& model, RunContext& ctx,
                     const DrawingRunOptions& options) {
  ws.SourceWidth = ws.Source.width();
  ws.SourceHeight = ws.Source.height();
  // A stopped run records the drawing size as the source size, so the frame borders worked out
  // from them are 0.
  if (ctx.StopRequested) {
    ws.DrawingWidth = ws.SourceWidth;
    ws.DrawingHeight = ws.SourceHeight;
    ctx.Progress(100, 100, 1, 1);
    ctx.Processing = false;
    return {};
  }
  const FinishingOptions& finishing = model.Options;
  const ColourValue fill = finishing.Frame.FrameFillColour;
  std::string error;
  if (finishing.AddFrame) {
    const FrameResult framed =
        ApplyFrame(ws.Drawing, ws.SourceWidth, ws.SourceHeight,
                   FrameOptionsFor(finishing, model.CurrentStyle, model.CanvasColour), ctx);
    if (!framed.ok()) {
      error = framed.error;
      // When the frame step fails, the drawing is still cut back to the source size rather than
      // left at the size the style produced.
      CutToSourceSize(ws.Drawing, ws.SourceWidth, ws.SourceHeight, fill);
    }
  } else {
    CutToSourceSize(ws.Drawing, ws.SourceWidth, ws.SourceHeight, fill);
  }
  // These are recorded before the caption step, because CaptionSettingsFor works out the frame
  // borders from them.
  ws.DrawingWidth = ws.Drawing.width();
  ws.DrawingHeight = ws.Drawing.height();
  ctx.Processing = false;
  if (!options.BatchVisible) ws.ShowParametersWhenIdle = true;

  // A frame error blocks the caption, so no text is placed on a drawing whose frame failed.
  if (finishing.AddText && error.empty()) {
    const CaptionStep writeCaption = InstalledCaptionStep();
    const CaptionSettings caption = CaptionSettingsFor(finishing, ws);
    if (writeCaption != nullptr) {
      const CaptionResult written = writeCaption(ws.Drawing, caption);
      if (!written.ok()) error = written.error;
    } else if (!caption.text.empty()) {
      error = kNoCaptionStepMessage;
    }
  }
  return error;
}

}  // namespace velloria
