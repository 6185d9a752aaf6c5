// A download that runs beside the main window: the picture named at start is fetched on a
// thread of its own while a small progress window, with a Cancel button, shows how far it
// got. The window stays usable meanwhile; the engine's time-out still applies.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/download.h"

class QWidget;

namespace velloria {

class StartupDownload : public QObject {
 public:
  // Hands the result to `deliver` on the window's thread once the download has ended and
  // `mayDeliver` allows it (a drawing run is not using the workspace). A cancelled
  // download is delivered too, with `cancelled` set.
  StartupDownload(const std::string& address, QWidget* window,
                  std::function<void(DownloadResult)> deliver, std::function<bool()> mayDeliver,
                  DownloadOptions options = {});
  // Cancels a download still running and waits for its thread.
  ~StartupDownload() override;

  void Cancel();
  bool finished() const { return done_; }
  QProgressDialog* progressWindow() const { return progress_; }

 private:
  void Poll();

  std::function<void(DownloadResult)> deliver_;
  std::function<bool()> mayDeliver_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::atomic<size_t> received_{0};
  std::atomic<size_t> total_{0};
  DownloadResult result_;  // written by the thread before done_ is set
  bool delivered_ = false;
  QPointer<QProgressDialog> progress_;
  QTimer poll_;
  std::thread thread_;
};

}  // namespace velloria
