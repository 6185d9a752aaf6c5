#include "engine/drawing_run.h"

#include <cstring>
#include <new>

#include "engine/caption_hook.h"
#include "engine/finishing.h"
#include "engine/finishing_step_options.h"
#include "engine/painting_strokes.h"
#include "engine/run_memory.h"
#include "engine/style_call.h"
#include "engine/style_catalogue.h"
#include "finishing/frame_step.h"
#include "imaging/english_message.h"

namespace velloria {
namespace {

// destination := copy of source, into destination's own store when it already has the
// same layout (a fresh store of a whole photograph costs more than the copy itself).
void CopyPicture(const Bitmap& source, Bitmap& destination) {
  if (destination.sameSize(source) && destination.format() == source.format() &&
      destination.byteSize() == source.byteSize()) {
    std::memcpy(destination.data(), source.data(), source.byteSize());
  } else {
    destination = source;
  }
}

// The drawing stays as it is (no source copy) for a style that draws over it: the merge
// always, a style that can paint over the drawing while "Don't erase background" is ticked.
bool KeepsDrawing(const StyleInfo* style, bool eraseBackgroundTicked) {
  if (style == nullptr) return eraseBackgroundTicked;
  if (style->has(kNeedsEqualSizes)) return true;
  return eraseBackgroundTicked && style->has(kPaintsOverDrawing);
}

// The run of one style on the prepared workspace: the parameter rules of its row, its
// draw function, the recording of its strokes, the hand-over and the finishing stage.
// Returns why the finishing stage could not add the frame or the text, or empty.
std::string DrawStyle(const StyleInfo& style, Workspace& ws, ParameterModel& model, RunContext& ctx,
                      const DrawingRunOptions& options, bool drawingIsSourceCopy) {
  ctx.Processing = true;
  model.KeepParameterOrder(false);
  if (style.has(kStartsWhite)) {
    ws.Drawing = Bitmap::Filled(ws.Source.width(), ws.Source.height(), kWhite);
  }
  const bool fromSource = ws.StartFromSource;
  PaintingStrokeStore& store = PaintingStrokes();
  if (style.has(kRecordsStrokes) && fromSource && !ctx.isPreview()) store.SvgMemo.clear();

  StyleCall call{ws.Source, ws.Drawing, ws.Drawing, model.CurrentParams(), style, model, ws, ctx};
  call.runWorkspace = &ws;
  call.runOptions = &options;
  call.drawingIsSourceCopy = drawingIsSourceCopy;
  style.draw(call);

  // The fourth parameter of a style that records strokes is their blending intensity.
  if (style.has(kRecordsStrokes)) RecordRunStrokes(call.strokes, fromSource, call.params[3], store);
  if (!call.handedOver) call.HandOverNow();
  std::string finishingError = Finalize(ws, model, ctx, options);
  ctx.Processing = false;
  return finishingError;
}

// Why the finishing stage would refuse the model's frame and text options for this source,
// or empty: checked before anything is drawn, so a run is never spent on a drawing that
// cannot be finished.
std::string FinishingRefusal(const Workspace& ws, const ParameterModel& model) {
  const FinishingOptions& finishing = model.Options;
  if (finishing.AddFrame) {
    std::string refusal =
        FrameRefusal(ws.Source.width(), ws.Source.height(),
                     FrameOptionsFor(finishing, model.CurrentStyle, model.CanvasColour));
    if (!refusal.empty()) return refusal;
  }
  if (finishing.AddText && !finishing.Text.Caption.empty() && InstalledCaptionStep() == nullptr)
    return kNoCaptionStepMessage;
  return {};
}

}  // namespace

std::string DrawingTooSmallMessage(const Workspace& ws) {
  if (ws.Drawing.width() >= ws.Source.width() && ws.Drawing.height() >= ws.Source.height()) {
    return {};
  }
  return FillMessage(N_("Merge source and result images needs a drawing at least as large as the "
                        "source (%1 x %2); the drawing is %3 x %4."),
                     {std::to_string(ws.Source.width()), std::to_string(ws.Source.height()),
                      std::to_string(ws.Drawing.width()), std::to_string(ws.Drawing.height())});
}

RunResult RunDrawing(Workspace& ws, ParameterModel& model, History& history, RunContext& ctx,
                     const DrawingRunOptions& options) {
  if (ctx.StopRequested) return {RunStatus::Waiting, {}};
  const StyleInfo* style = FindStyle(model.CurrentStyle);
  if (style != nullptr && style->has(kNeedsEqualSizes)) {
    if (std::string refusal = DrawingTooSmallMessage(ws); !refusal.empty()) {
      return {RunStatus::Refused, std::move(refusal)};
    }
  }
  if (std::string refusal = FinishingRefusal(ws, model); !refusal.empty()) {
    return {RunStatus::Refused, std::move(refusal)};
  }
  if (style != nullptr) {
    const int frameMargin =
        model.Options.AddFrame
            ? FrameOptionsFor(model.Options, model.CurrentStyle, model.CanvasColour).margin
            : 0;
    const uint64_t needed = EstimatedRunBytes(*style, ws.Source.width(), ws.Source.height(),
                                              options.RecordHistory, frameMargin);
    if (const auto shortage = CheckRunMemory(needed, AvailableMemoryForRuns())) {
      return {RunStatus::Refused, NotEnoughMemoryForRunMessage(*shortage), shortage};
    }
  }

  const bool drawingIsSourceCopy = !KeepsDrawing(style, model.Options.EraseBackground);
  if (drawingIsSourceCopy) {
    CopyPicture(ws.Source, ws.Drawing);
    ws.DrawingWidth = ws.Drawing.width();
    ws.DrawingHeight = ws.Drawing.height();
  }
  std::string finishingError;
  if (style != nullptr) {
    if (options.Seed) ctx.random().setSeed(*options.Seed);
    // The detail and threshold filters read the source's mean colour from the context.
    ctx.MeanRed = ws.MeanRed, ctx.MeanGreen = ws.MeanGreen, ctx.MeanBlue = ws.MeanBlue;
    ctx.RunFailed = false;
    try {
      finishingError = DrawStyle(*style, ws, model, ctx, options, drawingIsSourceCopy);
    } catch (const std::bad_alloc&) {
      ctx.RunFailed = true;
      ctx.StopRequested = true;
      ctx.Progress(101, 100, 1, 1);
    }
  } else {
    ctx.pump();
  }
  const bool stopped = ctx.StopRequested;
  ctx.Processing = false;
  ws.SourceChanged = false;

  std::string caption = options.Caption;
  if (caption.empty() && style != nullptr) caption = style->english;
  RunResult result{stopped ? RunStatus::Stopped : RunStatus::Completed, {}};
  if (ctx.RunFailed) {
    result = {RunStatus::Failed, kNotEnoughMemoryMessage};
  } else if (!finishingError.empty()) {
    result = {RunStatus::Failed, std::move(finishingError)};
  }
  if (options.RecordHistory) {
    std::string error;
    if (!history.SaveToHistory(ws, History::kDrawingStep, caption, &error)) result.error = error;
  }
  ws.DrawingCaption = caption;
  ws.SilentMode = false;
  return result;
}

}  // namespace velloria
