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

int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The finishing options a script applies once, to its final result.
struct FinalOptions {
  bool frame = false;
  bool text = false;
  bool texture = false;
  bool any() const { return frame || text || texture; }
};

class Runner {
 public:
  Runner(AppState& state, ScriptStore& store, RunProgress& ctx, const ScriptRunOptions& options)
      : state_(state),
        ws_(state.ws),
        model_(state.model),
        store_(store),
        ctx_(ctx),
        options_(options) {}

  ScriptRunResult Run(const Script& script) {
    ScriptRunResult result;
    startSource_ = ws_.Source;
    FinishingOptions& o = model_.Options;
    const FinalOptions final{o.AddFrame, o.AddText, o.Texture};
    o.AddFrame = o.AddText = o.Texture = false;
    if (options_.Seed) ctx_.random().setSeed(*options_.Seed);

    for (const ScriptStep& step : ScriptSteps(script)) {
      const std::string where =
          "line " + std::to_string(ScriptCellLine(script, kScriptCodeColumn, step.row)) + ": ";
      std::string error;
      const RunStatus status =
          step.kind == ScriptStepKind::Style ? RunStyle(step, error) : RunCommand(step, error);
      if (status == RunStatus::Stopped || status == RunStatus::Failed) {
        result.status = status;
        if (!error.empty()) result.error = where + error;
        break;
      }
      ++result.stepsRun;
    }

    o.AddFrame = final.frame;
    o.AddText = final.text;
    o.Texture = final.texture;
    if (result.status == RunStatus::Completed && final.any()) {
      SwapSourceAndDrawing(state_);
      model_.SelectedPosition = kFinishingOnlyPosition;
      model_.ApplyStyleSwitch();
      std::string error;
      if (Draw(/*scriptRunning=*/true, error) == RunStatus::Failed) {
        result.status = RunStatus::Failed;
        result.error = "the final frame, text and texture: " + error;
      }
    }
    RestoreSource(startSource_);
    return result;
  }

 private:
  RunStatus Draw(bool scriptRunning, std::string& error) {
    ws_.StartFromSource = !model_.Options.EraseBackground;
    ctx_.StopRequested = false;  // what the idle moment before every run does
    DrawingRunOptions run;
    run.ScriptRunning = scriptRunning;
    run.PreviewBase = options_.PreviewBase;
    const RunResult drawn = RunDrawing(ws_, model_, state_.history, ctx_, run);
    if (drawn.status == RunStatus::Refused || drawn.status == RunStatus::Failed) {
      error = drawn.error;
      return RunStatus::Failed;
    }
    return drawn.status;
  }

  RunStatus RunStyle(const ScriptStep& step, std::string& error) {
    model_.SelectedPosition = ScriptStylePosition(step.code);
    model_.ApplyStyleSwitch();
    for (int slot = 0; slot < kParamCount; ++slot) {
      if (step.values[slot]) model_.SetSliderValue(slot, ToInt32(*step.values[slot]));
    }
    const bool stopAfterPlanned = ctx_.StopPercent < 100;
    RunStatus status = Draw(/*scriptRunning=*/false, error);
    // A stop at the planned percentage ends this step only.
    if (status == RunStatus::Stopped && stopAfterPlanned) {
      status = RunStatus::Completed;
      ctx_.StopRequested = false;
    }
    ctx_.StopPercent = 100;
    ws_.StartFromSource = true;
    model_.Options.EraseBackground = false;
    return status;
  }

  RunStatus RunCommand(const ScriptStep& step, std::string& error) {
    const int32_t first = ToInt32(step.values[0].value_or(0));
    const int32_t second = ToInt32(step.values[1].value_or(0));
    History& history = state_.history;
    switch (static_cast<ScriptCommand>(step.code)) {
      case ScriptCommand::ResizeSource:
        return Resize(ws_.Source, History::kSourceStep, first, second, error);
      case ScriptCommand::ResizeDrawing:
        return Resize(ws_.Drawing, History::kDrawingStep, first, second, error);
      case ScriptCommand::AutomaticContrast:
        AutomaticContrastSource(ws_, history, ctx_);
        break;
      case ScriptCommand::RotateLeft:
      case ScriptCommand::RotateRight: {
        const RotateDirection direction = step.code == static_cast<int>(ScriptCommand::RotateLeft)
                                              ? RotateDirection::Left
                                              : RotateDirection::Right;
        if (!RotateImages(ws_, direction, history, ctx_, &error)) return RunStatus::Failed;
        break;
      }
      case ScriptCommand::StoreSource:
        store_.StoredBitmap = ws_.Source;
        break;
      case ScriptCommand::StoreDrawing:
        store_.StoredBitmap = ws_.Drawing;
        break;
      case ScriptCommand::RetrieveToSource:
        if (store_.StoredBitmap) RestoreSource(*store_.StoredBitmap);
        break;
      case ScriptCommand::RetrieveToDrawing:
        if (store_.StoredBitmap) {
          ws_.Drawing = *store_.StoredBitmap;
          ws_.UpdateSizes();
          history.SaveToHistory(ws_, History::kDrawingStep, ws_.DrawingCaption);
        }
        break;
      case ScriptCommand::Swap:
        SwapSourceAndDrawing(state_);
        break;
      case ScriptCommand::RestoreSource:
        RestoreSource(startSource_);
        break;
      case ScriptCommand::Invert:
        InvertImages(ws_, history, ctx_);
        break;
      case ScriptCommand::KeepBackground:
        ws_.StartFromSource = false;
        model_.Options.EraseBackground = true;
        break;
      case ScriptCommand::StopNextAfter:
        ctx_.StopPercent = first;
        break;
    }
    return RunStatus::Completed;
  }

  RunStatus Resize(Bitmap& picture, int historyKind, int32_t width, int32_t height,
                   std::string& error) {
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
    ws_.UpdateSizes();
    state_.history.SaveToHistory(ws_, historyKind, ws_.DrawingCaption);
    return RunStatus::Completed;
  }

  // RestoreSourceBitmap: the source := picture, the sizes follow, a source history step.
  void RestoreSource(const Bitmap& picture) {
    ws_.Source = picture;
    ws_.UpdateSizes();
    state_.history.SaveToHistory(ws_, History::kSourceStep, {});
  }

  AppState& state_;
  Workspace& ws_;
  ParameterModel& model_;
  ScriptStore& store_;
  RunProgress& ctx_;
  const ScriptRunOptions& options_;
  Bitmap startSource_;  // the source as the run found it
};

}  // namespace

int ScriptStylePosition(int style) {
  for (int position = 1; position <= kLastSearchedPosition; ++position) {
    if (!IsHeadingPosition(position) && StyleAtPosition(position) == style) return position;
  }
  return kLastSearchedPosition;
}

ScriptRunResult RunScript(const Script& script, AppState& state, ScriptStore& store,
                          RunProgress& ctx, const ScriptRunOptions& options) {
  return Runner(state, store, ctx, options).Run(script);
}

}  // namespace velloria
