/*
 * Runs a picture download on its own thread behind a non-modal progress dialog. The thread writes
 * only the atomics and result_. A 50 ms timer on the window's thread reads them and updates the
 * dialog. Once done_ is set and mayDeliver allows it, the timer joins the thread and hands result_
 * to deliver a single time.
 */
#include "app/startup_download.h"

#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <new>

#include "i18n/qt_text.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

constexpr int kPollMs = 50;

QString KilobytesText(size_t bytes) {
  return QString::number(static_cast<qulonglong>(bytes / 1024));
}

}  // namespace

StartupDownload::StartupDownload(const std::string& address, QWidget* window,
                                 std::function<void(DownloadResult)> deliver,
                                 std::function<bool()> mayDeliver, DownloadOptions options)
    : QObject(window), deliver_(std::move(deliver)), mayDeliver_(std::move(mayDeliver)) {
  // A range of 0 to 0 shows a busy bar until the first total arrives.
  progress_ = new QProgressDialog(
      i18n::TrMessage("Downloading the picture from %1 ...").arg(QString::fromStdString(address)),
      i18n::TrLabel(i18n::Text::Cancel), 0, 0, window);
  progress_->setObjectName("DownloadProgress");
  progress_->setWindowTitle("Velloria");
  progress_->setWindowModality(Qt::NonModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(0);
  connect(progress_, &QProgressDialog::canceled, this, [this] { Cancel(); });
  progress_->show();

  // The callback only records the counts and reports whether a cancel has been asked for.
  options.progress = [this](size_t received, size_t total) {
    received_ = received;
    total_ = total;
    return !cancel_;
  };
  thread_ = std::thread([this, address, options] {
    try {
      result_ = DownloadImage(address, options);
    } catch (const std::bad_alloc&) {
      result_ = DownloadResult{};
      result_.error = kPictureOutOfMemory;
    }
    done_ = true;
  });
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  poll_.start(kPollMs);
}

StartupDownload::~StartupDownload() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
  delete progress_;
}

void StartupDownload::Cancel() {
  cancel_ = true;
  if (progress_) progress_->setLabelText(i18n::TrMessage("Cancelling the download ..."));
}

void StartupDownload::Poll() {
  if (!done_) {
    if (!progress_) return;
    const size_t total = total_, received = received_;
    if (total > 0) {
      progress_->setMaximum(1000);
      // The received count is capped at the total and scaled to thousandths, so 512 KB of 2048 KB
      // gives 250. The label keeps its first line and adds the counts in whole kilobytes, where
      // 1500 bytes show as 1.
      progress_->setValue(static_cast<int>(std::min<size_t>(received, total) * 1000 / total));
      progress_->setLabelText(progress_->labelText().section('\n', 0, 0) + "\n" +
                              KilobytesText(received) + " of " + KilobytesText(total) + " KB");
    }
    return;
  }
  // While mayDeliver refuses, the timer keeps running and tries again on the next tick.
  if (delivered_ || (mayDeliver_ && !mayDeliver_())) return;
  poll_.stop();
  thread_.join();
  delivered_ = true;
  if (progress_) progress_->hide();
  deliver_(std::move(result_));
}

}  // namespace velloria
