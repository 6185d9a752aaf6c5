/*
 * Draws a 40-character bar and a percentage on stderr, redrawing only when the percentage changes.
 */
#include "cli/cli_progress.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace velloria::cli {
namespace {
constexpr int kBarWidth = 40;
}

void CliProgress::PercentShown(int32_t percent) {
  if (!show_ || percent == last_) return;
  last_ = percent;
  // The clamp keeps the fill between 0 and 40 characters whatever BarWidth returns.
  const int filled = std::clamp(BarWidth(percent, kBarWidth), 0, kBarWidth);
  const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
  std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), percent);
  std::fflush(stderr);
  drawn_ = true;
}

void CliProgress::Clear() {
  if (!drawn_) return;
  // The 48 blanks cover the 47 characters of a line such as "[###...] 100%"; resetting last_ lets
  // the same percentage draw again.
  std::fprintf(stderr, "\r%*s\r", kBarWidth + 8, "");
  std::fflush(stderr);
  drawn_ = false;
  last_ = -1;
}

}  // namespace velloria::cli
