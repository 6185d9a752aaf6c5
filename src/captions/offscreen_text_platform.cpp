#include "captions/offscreen_text_platform.h"

#include <QGuiApplication>
#include <cstdio>

namespace velloria {
namespace {

// QGuiApplication keeps references to its arguments for its whole life.
int argumentCount = 3;
char programName[] = "velloria";
char platformFlag[] = "-platform";
char platformName[] = "offscreen";
char* arguments[] = {programName, platformFlag, platformName, nullptr};

QtMessageHandler passedOn = nullptr;

// Critical and fatal messages go on as before; notes and warnings are dropped.
void KeepSerious(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    if (passedOn != nullptr) {
      passedOn(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(message));
    }
  }
}

}  // namespace

OffscreenTextPlatform::OffscreenTextPlatform() {
  if (QCoreApplication::instance() != nullptr) return;
  previousHandler_ = qInstallMessageHandler(KeepSerious);
  passedOn = previousHandler_;
  app_ = std::make_unique<QGuiApplication>(argumentCount, arguments);
}

OffscreenTextPlatform::~OffscreenTextPlatform() {
  if (app_ == nullptr) return;
  app_.reset();
  qInstallMessageHandler(previousHandler_);
}

}  // namespace velloria
