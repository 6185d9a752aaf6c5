// Controls whose work is not in this version yet stay visible but disabled, with a hint
// that says what is missing. The hints live here, in one table: when a feature arrives,
// its entry goes and its controls come back to life.
#pragma once

#include <QString>

namespace velloria::coming_later {

// Why a control is disabled, as its hint shows it.
inline constexpr const char* kFrames = "Frames come in a later version";
inline constexpr const char* kScripts = "Scripts come in a later version";
inline constexpr const char* kBatch = "Batch processing comes in a later version";
inline constexpr const char* kRetouchBrush = "The retouch brush comes in a later version";

// The main window's menu commands that wait for a feature, by object name.
struct PendingCommand {
  const char* objectName;
  const char* reason;
};
inline constexpr PendingCommand kPendingCommands[] = {
    {"Batch", kBatch},
    {"Script", kScripts},
};

inline QString Hint(const char* reason) { return QString::fromUtf8(reason); }

}  // namespace velloria::coming_later
