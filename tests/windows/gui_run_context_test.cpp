// The run context of the windows: the display hooks it forwards and how it serves events.
#include "ui/gui_run_context.h"

#include <QTimer>
#include <QtTest>

#include "ui/qt_pictures.h"

using velloria::Bitmap;
using velloria::GuiRunContext;

class GuiRunContextTest : public QObject {
  Q_OBJECT
 private slots:
  void progressReachesTheDisplayHooks() {
    GuiRunContext ctx;
    QStringList seen;
    ctx.onRunStarted = [&] { seen << "start"; };
    ctx.onPercentShown = [&](int p) { seen << QString::number(p); };
    ctx.onRunEnded = [&] { seen << "end"; };
    ctx.Processing = true;
    ctx.Progress(0, 10, 1, 2);
    ctx.Progress(5, 10, 1, 2);  // (5 * 101 div 10) div 2 = 25
    ctx.Progress(9, 10, 2, 2);  // (90 + 100) div 2 = 95
    ctx.Progress(10, 10, 2, 2);
    QCOMPARE(seen, (QStringList{"start", "0", "25", "95", "end"}));
  }

  void cancelAsksAndEitherStopsOrPutsTheMarkerBack() {
    GuiRunContext ctx;
    int asked = 0, confirmed = 0, declined = 0;
    bool answer = false;
    ctx.onConfirmCancel = [&] {
      ++asked;
      return answer;
    };
    ctx.onCancelConfirmed = [&] { ++confirmed; };
    ctx.onCancelDeclined = [&] { ++declined; };
    ctx.Processing = true;
    ctx.StopPercent = 40;
    ctx.Progress(0, 100, 1, 1);
    ctx.Progress(40, 100, 1, 1);  // 40 % reached: the stop question
    QCOMPARE(asked, 1);
    QCOMPARE(declined, 1);
    QCOMPARE(ctx.StopPercent, 100);
    QVERIFY(!ctx.StopRequested);
    answer = true;
    ctx.Cancel();
    QCOMPARE(confirmed, 1);
    QVERIFY(ctx.StopRequested);
  }

  void pumpServesEventsAtMostEveryTenMilliseconds() {
    GuiRunContext ctx;
    int served = 0;
    int depthInside = -1;
    auto post = [&] {
      QTimer::singleShot(0, [&] {
        ++served;
        depthInside = ctx.PumpDepth();
      });
    };
    ctx.ResetPumpGap();
    post();
    ctx.pump();  // the first call serves
    QCOMPARE(served, 1);
    QCOMPARE(depthInside, 1);
    QCOMPARE(ctx.PumpDepth(), 0);
    post();
    ctx.pump();  // at once again: too soon, the event waits
    QCOMPARE(served, 1);
    QTest::qSleep(15);
    ctx.pump();
    QCOMPARE(served, 2);
    QCOMPARE(ctx.PumpCount(), 2);
    QVERIFY(ctx.LargestPumpGapMs() >= 10);
    ctx.ResetPumpGap();
    QCOMPARE(ctx.LargestPumpGapMs(), 0.0);
    post();
    ctx.pump();  // after a reset the first call serves again
    QCOMPARE(served, 3);
    // The wait after the last serving counts when the run ends.
    QTest::qSleep(12);
    ctx.FinishPumpGap();
    QVERIFY(ctx.LargestPumpGapMs() >= 10);
  }

  void picturesConvertBothWays() {
    // 3 x 2 (rows padded to 12 bytes): BGR in memory, RGB in Qt.
    Bitmap b(3, 2);
    b.fill(velloria::RgbColour(10, 20, 30));
    uint8_t* p = b.pixel(2, 1);
    p[0] = 3, p[1] = 2, p[2] = 1;  // red 1, green 2, blue 3
    const QImage image = velloria::ToQImage(b);
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(image.pixelColor(2, 1), QColor(1, 2, 3));
    QCOMPARE(image.pixelColor(0, 0), QColor(10, 20, 30));
    QCOMPARE(velloria::FromQImage(image), b);
    // Transparent parts become white.
    QImage alpha(1, 1, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    QCOMPARE(velloria::FromQImage(alpha).colourAt(0, 0), velloria::RgbColour(255, 255, 255));
    QVERIFY(velloria::FromQImage(QImage()).empty());
  }
};

QTEST_MAIN(GuiRunContextTest)
#include "gui_run_context_test.moc"
