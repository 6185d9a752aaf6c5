// The launcher entry signal that carries a run's progress to the desktop's taskbar: the
// interface docks and Plasma listen to, the program's desktop file as the entry, the
// progress as a fraction, and the visibility flag.
#include "app/taskbar_progress.h"

#include <QDBusConnection>
#include <QVariantMap>
#include <QtTest>

class Listener : public QObject {
  Q_OBJECT
 public:
  explicit Listener(QList<QVariantMap>& heard) : heard_(heard) {}
 public slots:
  void update(const QString&, const QVariantMap& properties) { heard_ << properties; }

 private:
  QList<QVariantMap>& heard_;
};

class TaskbarProgressTest : public QObject {
  Q_OBJECT
 private slots:
  void signalCarriesTheEntryAndTheFraction() {
    const struct {
      int percent;
      bool visible;
      double progress;
    } cases[] = {{0, true, 0.0},   {37, true, 0.37}, {100, true, 1.0},
                 {140, true, 1.0}, {-5, true, 0.0},  {0, false, 0.0}};
    for (const auto& c : cases) {
      const QDBusMessage m = velloria::LauncherEntryUpdate(c.percent, c.visible);
      QCOMPARE(m.type(), QDBusMessage::SignalMessage);
      QCOMPARE(m.interface(), QString("com.canonical.Unity.LauncherEntry"));
      QCOMPARE(m.member(), QString("Update"));
      const QList<QVariant> args = m.arguments();
      QCOMPARE(args.size(), 2);
      QCOMPARE(args[0].toString(), QString("application://io.github.velloria.Velloria.desktop"));
      const QVariantMap properties = args[1].toMap();
      QCOMPARE(properties.value("progress").toDouble(), c.progress);
      QCOMPARE(properties.value("progress-visible").toBool(), c.visible);
    }
  }

  // On a session bus (run the test under dbus-run-session to see it), showing and hiding
  // the progress sends the signal once per change.
  void progressReachesTheSessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) QSKIP("no session bus here");
    QList<QVariantMap> heard;
    Listener listener(heard);
    QVERIFY(bus.connect(QString(), "/io/github/velloria/Velloria",
                        "com.canonical.Unity.LauncherEntry", "Update", &listener,
                        SLOT(update(QString, QVariantMap))));
    velloria::TaskbarProgress taskbar;
    taskbar.show(0);
    taskbar.show(40);
    taskbar.show(40);  // no change: not sent again
    taskbar.hide();
    QTRY_COMPARE(heard.size(), 3);
    QCOMPARE(heard[1].value("progress").toDouble(), 0.4);
    QCOMPARE(heard[2].value("progress-visible").toBool(), false);
  }
};

QTEST_MAIN(TaskbarProgressTest)
#include "taskbar_progress_test.moc"
