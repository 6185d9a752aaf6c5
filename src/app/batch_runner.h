// The batch conversion beside the window: ConvertInOrder on a worker thread, its progress
// delivered to the window's thread as queued signals, so the window stays live while the
// files are drawn and can cancel between and inside files.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

#include "engine/batch_conversion.h"
#include "ui/gui_run_context.h"

namespace velloria {

class BatchRunner : public QObject {
  Q_OBJECT
 public:
  explicit BatchRunner(QObject* parent = nullptr);
  // Cancels a batch still converting and waits for its worker.
  ~BatchRunner() override;

  bool running() const { return worker_.joinable(); }
  // Starts converting `batch`; false (nothing started) while a batch converts.
  bool start(SerialBatch batch);
  // Stops the batch: no further file starts, the file being drawn is stopped and not
  // written. finished() follows when the worker has ended.
  void cancel();
  bool cancelled() const { return cancel_; }

 signals:
  void fileStarted(int index);
  // The drawing of the current file reached `percent`.
  void filePercent(int percent);
  // `status` is a BatchFileStatus; `reason` says why a file was skipped or failed.
  void fileEnded(int index, int status, const QString& output, const QString& reason);
  // The worker has ended (every file done, or cancelled).
  void finished();

 private:
  void joinWorker();

  GuiRunContext ctx_;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace velloria
