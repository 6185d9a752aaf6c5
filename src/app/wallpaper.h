// Making a picture file the desktop background: the desktop's own settings tool, found
// by the desktop name and the programs installed, run directly (no shell).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace velloria {

// One program run with its arguments.
struct DesktopCommand {
  QString program;
  QStringList arguments;
};

// The commands that set `path` as the stretched background on the desktop named by
// `desktop` (XDG_CURRENT_DESKTOP), using only programs that `installed` reports present.
// Empty when this desktop offers no way the program knows.
std::vector<DesktopCommand> WallpaperCommands(const QString& desktop, const QString& path,
                                              bool (*installed)(const QString& program));

// Runs the commands for the current desktop. Returns false with a readable reason when
// none is available or one fails.
bool SetDesktopWallpaper(const QString& path, QString* error);

}  // namespace velloria
