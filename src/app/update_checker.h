// Runs the update check beside the window's thread, so the window never waits for the
// network, and hands the answer back on the window's thread.
#pragma once

#include <QObject>
#include <atomic>
#include <string>
#include <thread>

#include "engine/update_check.h"

namespace velloria {

class UpdateChecker : public QObject {
  Q_OBJECT
 public:
  explicit UpdateChecker(QObject* parent);
  // Abandons a check that still runs and waits for its thread (a moment at most).
  ~UpdateChecker() override;

  // Starts a check of `site` against `installedVersion`; false while one already runs.
  bool start(const std::string& site, const std::string& installedVersion);
  bool running() const { return running_; }
  // The whole request's time limit (10 s; tests shorten it).
  void setTimeoutSeconds(long seconds) { timeoutSeconds_ = seconds; }

 signals:
  // The check ended; delivered on the thread the checker lives on.
  void finished(const velloria::UpdateAnswer& answer);

 private:
  std::thread worker_;
  std::atomic<bool> abandon_{false};
  bool running_ = false;
  long timeoutSeconds_ = kUpdateCheckTimeoutSeconds;
};

}  // namespace velloria
