// Fonts for a program without windows (velloria -silent, velloria-cli): the caption step lays
// out text with QtGui, which needs a QGuiApplication. This one runs on the offscreen platform,
// so it needs no display. While it lives, Qt's own notes and warnings (a missing runtime
// folder, font fallbacks) are not printed: these programs report on their own, one line each.
#pragma once

#include <QtGlobal>
#include <memory>

class QGuiApplication;

namespace velloria {

class OffscreenTextPlatform {
 public:
  // Starts the offscreen QGuiApplication unless an application object already exists.
  OffscreenTextPlatform();
  ~OffscreenTextPlatform();
  OffscreenTextPlatform(const OffscreenTextPlatform&) = delete;
  OffscreenTextPlatform& operator=(const OffscreenTextPlatform&) = delete;

 private:
  QtMessageHandler previousHandler_ = nullptr;
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace velloria
