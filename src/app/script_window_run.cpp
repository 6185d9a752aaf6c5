// Running a script from the window: commands act on the workspace at once, each style step
// starts the main window's drawing run (as Draw! does) and the window goes on with the next
// step when that run has ended. The window never waits: it is live throughout.
#include <QTimer>
#include <utility>

#include "app/main_window.h"
#include "app/script_window.h"
#include "i18n/qt_text.h"
#include "parameters/parameters_window.h"

namespace velloria {

void ScriptWindow::runScript() {
  if (running_ || main_.commandsBusy()) return;
  GuiRunContext& ctx = main_.runContext();
  steps_ = ScriptSteps(script_);
  run_ = std::make_unique<ScriptRun>(main_.state(), store_, ctx);
  running_ = true;
  stopAsked_ = false;
  finalPass_ = false;
  waitingForRun_ = false;
  nextStep_ = 0;
  // A stop-after percentage ends its step without the stop question.
  ctx.BatchOrScriptVisible = true;
  setEditingEnabled(false);
  retranslate();
  run_->begin(std::exchange(nextSeed_, std::nullopt));
  runSteps();
}

void ScriptWindow::stopScript() {
  if (!running_) return;
  stopAsked_ = true;
  if (main_.runActive()) main_.runContext().stopWithoutAsking();
}

void ScriptWindow::runSteps() {
  if (!running_) return;
  GuiRunContext& ctx = main_.runContext();
  for (; nextStep_ < steps_.size(); ++nextStep_) {
    if (stopAsked_) return finishScript(RunStatus::Stopped);
    const ScriptStep& step = steps_[nextStep_];
    setCurrentRow(step.row);
    if (step.kind == ScriptStepKind::Style) {
      run_->prepareStyle(step);
      if (ParametersWindow* window = parameters()) window->showModel();
      return startDrawing(false);
    }
    std::string error;
    const RunStatus status = run_->runCommand(step, error);
    main_.ShowChangedPictures();
    main_.ShowStopPercent(ctx.StopPercent);
    if (status == RunStatus::Failed)
      return finishScript(status, QString::fromStdString(ScriptStepLineLabel(script_, step)) +
                                      i18n::TrEngine(error));
  }
  if (!finalPass_ && run_->finalPassNeeded(true)) {
    finalPass_ = true;
    if (ParametersWindow* window = parameters()) window->showModel();
    return startDrawing(true);
  }
  finishScript(RunStatus::Completed);
}

void ScriptWindow::startDrawing(bool finalPass) {
  // A visible parameters window would make the run a preview run.
  if (ParametersWindow* window = parameters()) window->hide();
  main_.ShowStopPercent(main_.runContext().StopPercent);
  run_->prepareDraw();
  waitingForRun_ = main_.StartStyleRun(/*scriptRunning=*/finalPass);
  if (!waitingForRun_)
    finishScript(RunStatus::Failed, i18n::TrMessage("A drawing is already being made."));
}

void ScriptWindow::onDrawingRunEnded() {
  if (!running_ || !waitingForRun_) return;
  waitingForRun_ = false;
  RunStatus status = main_.lastRunResult().status;
  // The main window has already told the user why a run was refused or failed.
  if (status == RunStatus::Refused || status == RunStatus::Failed)
    return finishScript(RunStatus::Failed);
  if (status == RunStatus::Waiting) {
    // The run found a stop left over and did not start: start it again unless the user
    // stopped the script.
    if (stopAsked_) return finishScript(RunStatus::Stopped);
    return startDrawing(finalPass_);
  }
  if (finalPass_) return finishScript(status);
  status = run_->finishStyle(status);
  main_.ShowStopPercent(100);
  if (stopAsked_ || status == RunStatus::Stopped) return finishScript(RunStatus::Stopped);
  ++nextStep_;
  runSteps();
}

void ScriptWindow::finishScript(RunStatus status, const QString& error) {
  running_ = false;
  waitingForRun_ = false;
  run_->finalPassNeeded(false);  // the finishing options come back also after a stop
  run_->end();
  run_.reset();
  GuiRunContext& ctx = main_.runContext();
  ctx.BatchOrScriptVisible = false;
  ctx.StopPercent = 100;
  main_.ShowStopPercent(100);
  main_.ShowChangedPictures();
  setEditingEnabled(true);
  retranslate();
  if (!error.isEmpty())
    main_.dialogs().ShowError(this, i18n::TrMessage("The script stopped: %1").arg(error));
  main_.ShowParametersWindow();
  showBesideParameters();
  main_.raise();
  main_.activateWindow();
  emit scriptFinished(status);
}

}  // namespace velloria
