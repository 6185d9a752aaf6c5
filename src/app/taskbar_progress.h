// The run's progress on the desktop's launcher or taskbar entry, through the launcher entry
// signal that KDE Plasma, docks and Unity-style launchers listen to on the session bus. Where
// no session bus exists (a bare X server, tests, ssh) it does nothing.
#pragma once

#include <QDBusMessage>

namespace velloria {

// The signal that shows `percent` (0..100) on the program's launcher entry, or hides the
// progress when `visible` is false.
QDBusMessage LauncherEntryUpdate(int percent, bool visible);

class TaskbarProgress {
 public:
  void show(int percent);
  void hide();

 private:
  void send(int percent, bool visible);
  int shown_ = -1;  // the percentage last sent; -1 while hidden
};

}  // namespace velloria
