/*
 * Formats batch progress as text and redraws it on stderr in place with a carriage return, writing
 * only when the text has changed.
 */
#include "cli/batch_progress.h"

#include <cstdio>

namespace velloria::cli {

std::string ClockText(double seconds) {
  // Negative times show as zero, and rounding to the nearest second makes 59.6 seconds read 1:00.
  const long total = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

std::string BatchProgressText(size_t done, size_t total, double elapsedSeconds) {
  std::string text = std::to_string(done) + "/" + std::to_string(total) + " files  elapsed " +
                     ClockText(elapsedSeconds);
  if (done > 0 && done < total)
    text += "  left about " + ClockText(elapsedSeconds / done * (total - done));
  return text;
}

double BatchProgressLine::ElapsedSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void BatchProgressLine::Update(size_t done) {
  if (!show_) return;
  std::string text = BatchProgressText(done, total_, ElapsedSeconds());
  if (text == shownText_) return;
  shownText_ = text;
  const size_t length = text.size();
  // A carriage return alone does not erase the tail of a longer earlier line, so spaces pad over
  // it.
  if (length < shownLength_) text.append(shownLength_ - length, ' ');
  std::fprintf(stderr, "\r%s", text.c_str());
  std::fflush(stderr);
  shownLength_ = length;
}

void BatchProgressLine::Clear() {
  if (!show_ || shownLength_ == 0) return;
  // Blanks the drawn width and returns to column 0; clearing the remembered text makes the next
  // Update draw even unchanged text again.
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(shownLength_), "");
  std::fflush(stderr);
  shownLength_ = 0;
  shownText_.clear();
}

}  // namespace velloria::cli
