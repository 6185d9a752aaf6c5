// The one progress line of velloria-cli batch on a terminal: files done of the total, the
// time spent and an estimate of the time left, redrawn in place.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace velloria::cli {

// "12/100 files  elapsed 0:15  left about 1:50"; the estimate appears after the first file
// (the time per file so far times the files left). Times are M:SS, or H:MM:SS from an hour.
std::string BatchProgressText(size_t done, size_t total, double elapsedSeconds);

// "1:05", "1:00:07".
std::string ClockText(double seconds);

class BatchProgressLine {
 public:
  BatchProgressLine(bool show, size_t total)
      : show_(show), total_(total), start_(std::chrono::steady_clock::now()) {}

  void Update(size_t done);
  // Removes the line so that a message can be printed; the next Update draws it again.
  void Clear();
  double ElapsedSeconds() const;

 private:
  bool show_;
  size_t total_;
  std::chrono::steady_clock::time_point start_;
  size_t shownLength_ = 0;
  std::string shownText_;
};

}  // namespace velloria::cli
