#include "app/update_checker.h"

namespace velloria {

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent) { setObjectName("UpdateChecker"); }

UpdateChecker::~UpdateChecker() {
  abandon_ = true;
  if (worker_.joinable()) worker_.join();
  // An answer posted meanwhile is dropped with this object.
}

bool UpdateChecker::start(const std::string& site, const std::string& installedVersion) {
  if (running_) return false;
  if (worker_.joinable()) worker_.join();  // the last check's thread has ended already
  running_ = true;
  abandon_ = false;
  worker_ = std::thread([this, site, installedVersion, timeout = timeoutSeconds_] {
    UpdateAnswer answer =
        CheckSiteVersion(site, installedVersion, timeout, [this] { return !abandon_.load(); });
    QMetaObject::invokeMethod(
        this,
        [this, answer = std::move(answer)] {
          running_ = false;
          emit finished(answer);
        },
        Qt::QueuedConnection);
  });
  return true;
}

}  // namespace velloria
