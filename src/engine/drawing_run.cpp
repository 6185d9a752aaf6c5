#include "engine/drawing_run.h"

#include <cstring>
#include <new>

#include "engine/style_catalogue.h"
#include "engine/style_drivers.h"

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

}  // namespace

std::string UnavailableStyleMessage(int style) {
  const StyleInfo* info = FindStyle(style);
  if (info == nullptr || FindDriver(style) != nullptr) return {};
  return "Style " + std::to_string(style) + " (" + info->english + ") is not available yet.";
}

RunResult RunDrawing(Workspace& ws, ParameterModel& model, History& history, RunContext& ctx,
                     const DrawingRunOptions& options) {
  if (ctx.StopRequested) return {RunStatus::Waiting, {}};
  const int style = model.CurrentStyle;
  if (std::string refusal = UnavailableStyleMessage(style); !refusal.empty()) {
    return {RunStatus::Refused, std::move(refusal)};
  }
  if (const DriverEntry* entry = FindDriverEntry(style); entry && entry->refuse) {
    if (std::string refusal = entry->refuse(ws); !refusal.empty()) {
      return {RunStatus::Refused, std::move(refusal)};
    }
  }
  if (model.Options.AddFrame) return {RunStatus::Refused, "Frames are not available yet."};
  if (model.Options.AddText) return {RunStatus::Refused, "Text captions are not available yet."};

  DriverRun run{ws, model, ctx, options};
  if (!model.Options.EraseBackground && style != kMergeStyle) {
    CopyPicture(ws.Source, ws.Drawing);
    ws.DrawingWidth = ws.Drawing.width();
    ws.DrawingHeight = ws.Drawing.height();
    run.DrawingIsSourceCopy = true;
  }
  if (StyleDriver driver = FindDriver(style)) {
    if (options.Seed) ctx.random().setSeed(*options.Seed);
    // The detail and threshold filters read the source's mean colour from the context.
    ctx.MeanRed = ws.MeanRed, ctx.MeanGreen = ws.MeanGreen, ctx.MeanBlue = ws.MeanBlue;
    ctx.RunFailed = false;
    try {
      driver(run);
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
  if (caption.empty()) {
    if (const StyleInfo* info = FindStyle(style)) caption = info->english;
  }
  RunResult result{stopped ? RunStatus::Stopped : RunStatus::Completed, {}};
  if (ctx.RunFailed) result = {RunStatus::Failed, kNotEnoughMemoryMessage};
  if (options.RecordHistory) {
    std::string error;
    if (!history.SaveToHistory(ws, History::kDrawingStep, caption, &error)) result.error = error;
  }
  ws.DrawingCaption = caption;
  ws.SilentMode = false;
  return result;
}

}  // namespace velloria
