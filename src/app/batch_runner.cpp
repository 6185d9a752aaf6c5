/*
 * Runs a serial batch on one worker thread and hands each progress report back to this object's
 * thread as a queued call, where it becomes a signal. The worker's last queued call joins the
 * thread before finished() is emitted, so running() is already false when finished() arrives.
 */
#include "app/batch_runner.h"

#include <utility>

#include "i18n/qt_text.h"

namespace velloria {

BatchRunner::BatchRunner(QObject* parent) : QObject(parent) {
  // A batch window is visible: a cancel never asks.
  ctx_.BatchOrScriptVisible = true;
  ctx_.onPercentShown = [this](int percent) {
    // No percentage is forwarded once StopRequested is set, so the bar stays put while a stop is
    // in progress.
    if (!ctx_.StopRequested) emit filePercent(percent);
  };
}

BatchRunner::~BatchRunner() {
  if (!running()) return;
  CancelBatch(cancel_, ctx_);
  worker_.join();
}

bool BatchRunner::start(SerialBatch batch) {
  if (running()) return false;
  cancel_ = false;
  ctx_.StopPercent = 100;
  ctx_.beginWork();
  // The worker captures this and uses ctx_ and cancel_; the destructor joins it before they go
  // away.
  worker_ = std::thread([this, batch = std::move(batch)] {
    const auto queue = [this](auto call) {
      QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    };
    ConvertInOrder(
        batch, ctx_, cancel_,
        [&](size_t index) { queue([this, index] { emit fileStarted(static_cast<int>(index)); }); },
        [&](size_t index, const BatchFileResult& result) {
          queue([this, index, result] {
            emit fileEnded(static_cast<int>(index), static_cast<int>(result.status),
                           QString::fromStdString(result.output), i18n::TrEngine(result.reason));
          });
        });
    queue([this] {
      joinWorker();
      emit finished();
    });
  });
  return true;
}

void BatchRunner::cancel() {
  if (running()) CancelBatch(cancel_, ctx_);
}

void BatchRunner::joinWorker() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace velloria
