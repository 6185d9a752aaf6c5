/*
 * Runs a script's steps on the shared application state. ScriptRun keeps what a run sets aside in
 * begin (the starting source and the frame, text and texture options) and gives it back in
 * finalPassNeeded and end. Each style step goes through prepareStyle, prepareDraw, a drawing run
 * and finishStyle; each command goes through runCommand. RunScript follows that order in one call
 * and ends at the first step that stops or fails, prefixing its error with the file line of the
 * step's code cell. A StopNextAfter percentage reaches the next style step through
 * ctx.StopPercent.
 */
#include "engine/script_runner.h"

#include <algorithm>
#include <limits>

#include "engine/quick_adjustments.h"
#include "imaging/resample.h"

namespace velloria {
namespace {

// getitemnumber looks at positions 1..37 and answers 37 when no position shows the style.
constexpr int kLastSearchedPosition = 37;
// "Frame, texture and text only": the no-effect entry the final finishing pass selects.
constexpr int kFinishingOnlyPosition = 36;

// Saturates instead of wrapping, so a cell holding 5000000000 becomes 2147483647 and keeps its
// sign.
int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// One style drawing of a headless run; Refused and Failed become Failed with the reason.
RunStatus Draw(AppState& state, RunProgress& ctx, const ScriptRunOptions& options,
               bool scriptRunning, std::string& error) {
  DrawingRunOptions run;
  run.ScriptRunning = scriptRunning;
  run.PreviewBase = options.PreviewBase;
  const RunResult drawn = RunDrawing(state.ws, state.model, state.history, ctx, run);
  // Stopped and Completed pass through unchanged; a Refused run becomes Failed, so RunScript ends
  // the script at this step.
  if (drawn.status == RunStatus::Refused || drawn.status == RunStatus::Failed) {
    error = drawn.error;
    return RunStatus::Failed;
  }
  return drawn.status;
}

}  // namespace

ScriptRun::ScriptRun(AppState& state, ScriptStore& store, RunProgress& ctx)
    : state_(state), store_(store), ctx_(ctx) {}

void ScriptRun::begin(std::optional<uint32_t> seed) {
  // A copy taken before any step runs; the RestoreSource command and end() both put it back.
  startSource_ = state_.ws.Source;
  FinishingOptions& o = state_.model.Options;
  frame_ = o.AddFrame;
  text_ = o.AddText;
  texture_ = o.Texture;
  // Cleared so that no intermediate drawing gets a frame, text or texture; finalPassNeeded
  // restores the three flags.
  o.AddFrame = o.AddText = o.Texture = false;
  if (seed) ctx_.random().setSeed(*seed);
}

void ScriptRun::prepareStyle(const ScriptStep& step) {
  ParameterModel& model = state_.model;
  model.SelectedPosition = ScriptStylePosition(step.code);
  // Must come after the position is set and before the sliders: it loads the style's stored
  // values, which the non-empty cells then override.
  model.ApplyStyleSwitch();
  for (int slot = 0; slot < kParamCount; ++slot) {
    if (step.values[slot]) model.SetSliderValue(slot, ToInt32(*step.values[slot]));
  }
  // StopPercent below 100 was set by an earlier StopNextAfter command; finishStyle then treats a
  // Stopped result as this planned stop.
  stopAfterPlanned_ = ctx_.StopPercent < 100;
}

void ScriptRun::prepareDraw() {
  // False only after a KeepBackground command, which sets EraseBackground, so that the style
  // paints over the current drawing.
  state_.ws.StartFromSource = !state_.model.Options.EraseBackground;
  ctx_.StopRequested = false;
}

RunStatus ScriptRun::finishStyle(RunStatus drawn) {
  // A stop at the planned percentage ends this step only.
  if (drawn == RunStatus::Stopped && stopAfterPlanned_) {
    drawn = RunStatus::Completed;
    ctx_.StopRequested = false;
  }
  // Reset here so that a StopNextAfter or KeepBackground command affects only the style step that
  // follows it.
  stopAfterPlanned_ = false;
  ctx_.StopPercent = 100;
  state_.ws.StartFromSource = true;
  state_.model.Options.EraseBackground = false;
  return drawn;
}

RunStatus ScriptRun::runCommand(const ScriptStep& step, std::string& error) {
  Workspace& ws = state_.ws;
  // Empty cells read as 0; for example, a resize with an empty width gets 0, and resize() then
  // leaves the picture unchanged.
  const int32_t first = ToInt32(step.values[0].value_or(0));
  const int32_t second = ToInt32(step.values[1].value_or(0));
  History& history = state_.history;
  switch (static_cast<ScriptCommand>(step.code)) {
    case ScriptCommand::ResizeSource:
      return resize(ws.Source, History::kSourceStep, first, second, error);
    case ScriptCommand::ResizeDrawing:
      return resize(ws.Drawing, History::kDrawingStep, first, second, error);
    case ScriptCommand::AutomaticContrast:
      AutomaticContrastSource(ws, history, ctx_);
      break;
    case ScriptCommand::RotateLeft:
    case ScriptCommand::RotateRight: {
      const RotateDirection direction = step.code == static_cast<int>(ScriptCommand::RotateLeft)
                                            ? RotateDirection::Left
                                            : RotateDirection::Right;
      if (!RotateImages(ws, direction, history, ctx_, &error)) return RunStatus::Failed;
      break;
    }
    case ScriptCommand::StoreSource:
      store_.StoredBitmap = ws.Source;
      break;
    case ScriptCommand::StoreDrawing:
      store_.StoredBitmap = ws.Drawing;
      break;
    case ScriptCommand::RetrieveToSource:
      // When nothing has been stored, both retrieve commands do nothing and still report
      // Completed.
      if (store_.StoredBitmap) restoreSource(*store_.StoredBitmap);
      break;
    case ScriptCommand::RetrieveToDrawing:
      if (store_.StoredBitmap) {
        ws.Drawing = *store_.StoredBitmap;
        ws.UpdateSizes();
        history.SaveToHistory(ws, History::kDrawingStep, ws.DrawingCaption);
      }
      break;
    case ScriptCommand::Swap:
      SwapSourceAndDrawing(state_);
      break;
    case ScriptCommand::RestoreSource:
      restoreSource(startSource_);
      break;
    case ScriptCommand::Invert:
      InvertImages(ws, history, ctx_);
      break;
    case ScriptCommand::KeepBackground:
      ws.StartFromSource = false;
      state_.model.Options.EraseBackground = true;
      break;
    case ScriptCommand::StopNextAfter:
      ctx_.StopPercent = first;
      break;
  }
  return RunStatus::Completed;
}

bool ScriptRun::finalPassNeeded(bool completed) {
  FinishingOptions& o = state_.model.Options;
  o.AddFrame = frame_;
  o.AddText = text_;
  o.Texture = texture_;
  // The options come back even after a stop or a failure; the extra pass happens only after a
  // completed run with at least one option on.
  if (!completed || !(frame_ || text_ || texture_)) return false;
  SwapSourceAndDrawing(state_);
  state_.model.SelectedPosition = kFinishingOnlyPosition;
  state_.model.ApplyStyleSwitch();
  return true;
}

void ScriptRun::end() { restoreSource(startSource_); }

RunStatus ScriptRun::resize(Bitmap& picture, int historyKind, int32_t width, int32_t height,
                            std::string& error) {
  // A width or height of 1 or less, including the 0 from an empty cell, counts as done without a
  // change.
  if (width <= 1 || height <= 1) return RunStatus::Completed;
  if (!WithinPictureLimits(width, height)) {
    error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels is over the limit of " + std::to_string(kMaxPictureWidth) + " x " +
            std::to_string(kMaxPictureHeight);
    return RunStatus::Failed;
  }
  Bitmap resized(width, height);
  BilinearStretch(picture, resized);
  picture = std::move(resized);
  // The sizes are updated before the history step is saved, so the saved step records the new
  // size.
  state_.ws.UpdateSizes();
  state_.history.SaveToHistory(state_.ws, historyKind, state_.ws.DrawingCaption);
  return RunStatus::Completed;
}

// RestoreSourceBitmap: the source := picture, the sizes follow, a source history step.
void ScriptRun::restoreSource(const Bitmap& picture) {
  state_.ws.Source = picture;
  state_.ws.UpdateSizes();
  state_.history.SaveToHistory(state_.ws, History::kSourceStep, {});
}

std::string ScriptStepLineLabel(const Script& script, const ScriptStep& step) {
  return "line " + std::to_string(ScriptCellLine(script, kScriptCodeColumn, step.row)) + ": ";
}

int ScriptStylePosition(int style) {
  for (int position = 1; position <= kLastSearchedPosition; ++position) {
    // Heading positions are skipped; a style shown at none of positions 1..37 selects 37.
    if (!IsHeadingPosition(position) && StyleAtPosition(position) == style) return position;
  }
  return kLastSearchedPosition;
}

ScriptRunResult RunScript(const Script& script, AppState& state, ScriptStore& store,
                          RunProgress& ctx, const ScriptRunOptions& options) {
  ScriptRunResult result;
  ScriptRun run(state, store, ctx);
  run.begin(options.Seed);
  // No messages vector is passed, so skipped rows and cells read as 0 are not reported during a
  // run.
  for (const ScriptStep& step : ScriptSteps(script)) {
    std::string error;
    RunStatus status;
    if (step.kind == ScriptStepKind::Style) {
      run.prepareStyle(step);
      run.prepareDraw();
      // scriptRunning stays false for style steps; only the final finishing pass passes true.
      status = run.finishStyle(Draw(state, ctx, options, /*scriptRunning=*/false, error));
    } else {
      status = run.runCommand(step, error);
    }
    if (status == RunStatus::Stopped || status == RunStatus::Failed) {
      result.status = status;
      if (!error.empty()) result.error = ScriptStepLineLabel(script, step) + error;
      break;
    }
    // Counts only the steps that finished; the step that stopped or failed is not counted.
    ++result.stepsRun;
  }
  if (run.finalPassNeeded(result.status == RunStatus::Completed)) {
    std::string error;
    run.prepareDraw();
    // Only a failure changes the result; a stop during the final pass leaves the status Completed.
    if (Draw(state, ctx, options, /*scriptRunning=*/true, error) == RunStatus::Failed) {
      result.status = RunStatus::Failed;
      result.error = "the final frame, text and texture: " + error;
    }
  }
  // Runs whatever the status, so the source is always restored, even after a failed step.
  run.end();
  return result;
}

}  // namespace velloria
