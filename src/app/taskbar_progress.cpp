/*
 * Shows the run's progress as launcher entry signals on the session bus, without sending the same
 * percentage twice in a row. It skips each signal when no bus is connected.
 */
#include "app/taskbar_progress.h"

#include <QDBusConnection>
#include <QVariantMap>
#include <algorithm>

#include "velloria_version.h"

namespace velloria {

QDBusMessage LauncherEntryUpdate(int percent, bool visible) {
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/io/github/velloria/Velloria"),
      QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  // Progress travels as a fraction, for example 37 becomes 0.37 and 150 is clamped to 100, giving
  // 1.0.
  const QVariantMap properties{
      {QStringLiteral("progress"), std::clamp(percent, 0, 100) / 100.0},
      {QStringLiteral("progress-visible"), visible},
  };
  signal << QStringLiteral("application://%1.desktop").arg(QLatin1String(kApplicationId))
         << properties;
  return signal;
}

void TaskbarProgress::show(int percent) {
  if (percent == shown_) return;  // the bus hears each percentage once
  shown_ = percent;
  send(percent, true);
}

void TaskbarProgress::hide() {
  // A hide while already hidden sends nothing; resetting to -1 lets the next show go out whatever
  // its percentage, 0 included.
  if (shown_ < 0) return;
  shown_ = -1;
  send(0, false);
}

void TaskbarProgress::send(int percent, bool visible) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.send(LauncherEntryUpdate(percent, visible));
}

}  // namespace velloria
