// The arithmetic of the main window's views, against the rules worked out by hand.
#include "app/view_rules.h"

#include <QtTest>

using namespace velloria;

class ViewRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void zoomIconSteps_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("out");
    QTest::addColumn<int>("in");
    QTest::newRow("150") << 150 << 50 << 250;
    QTest::newRow("101") << 101 << 1 << 201;  // out subtracts 100 above 100
    QTest::newRow("100") << 100 << 90 << 200;
    QTest::newRow("20") << 20 << 10 << 120;
    QTest::newRow("15") << 15 << 5 << 115;
    QTest::newRow("14") << 14 << 14 << 114;
    QTest::newRow("900") << 900 << 800 << 1000;
    QTest::newRow("901") << 901 << 801 << 901;
  }
  void zoomIconSteps() {
    QFETCH(int, zoom);
    QFETCH(int, out);
    QFETCH(int, in);
    QCOMPARE(ZoomOutClick(zoom), out);
    QCOMPARE(ZoomInClick(zoom), in);
  }

  void continuousZoom() {
    // Out: 100 - 7 div 5 - 100 div 35 = 100 - 1 - 2; in: 100 + 7 div 4 + 100 div 30.
    QCOMPARE(ContinuousZoom(100, kZoomOut, 7), 97);
    QCOMPARE(ContinuousZoom(100, kZoomIn, 7), 104);
    QCOMPARE(ContinuousZoom(6, kZoomOut, 20), kMinZoom);
    QCOMPARE(ContinuousZoom(990, kZoomIn, 40), kMaxZoom);
    QCOMPARE(ContinuousZoom(100, kZoomNone, 40), 100);
  }

  void fitZoom() {
    // 4000 x 3000 in a 500 x 600 pane: min(12, 20).
    QCOMPARE(FitZoom(500, 600, 4000, 3000, true), 12);
    // A small picture stops at 100 after opening, but the fit icon may go above it.
    QCOMPARE(FitZoom(500, 600, 100, 100, true), 100);
    QCOMPARE(FitZoom(500, 600, 100, 100, false), 500);
    QCOMPARE(FitZoom(10, 10, 20000, 15000, true), kMinZoom);
    QCOMPARE(FitZoom(500, 600, 0, 0, true), 100);
  }

  void boundOffsets() {
    // Smaller than the pane: stays inside 0 .. pane - image.
    QCOMPARE(BoundOffset(-5, 100, 300), 0);
    QCOMPARE(BoundOffset(250, 100, 300), 200);
    QCOMPARE(BoundOffset(120, 100, 300), 120);
    // Larger: covers the pane, pane - image .. 0.
    QCOMPARE(BoundOffset(10, 500, 300), 0);
    QCOMPARE(BoundOffset(-250, 500, 300), -200);
    QCOMPARE(BoundOffset(-50, 500, 300), -50);
  }

  void glide() {
    // 85 % per tick, integer division toward zero on both signs.
    QCOMPARE(GlideDecay(40), 34);
    QCOMPARE(GlideDecay(-40), -34);
    QCOMPARE(GlideDecay(1), 0);
    QVERIFY(GlideStarts(11, -11));
    QVERIFY(!GlideStarts(11, 10));  // both components must exceed 10
    QVERIFY(GlideEnds(1, -1));
    QVERIFY(!GlideEnds(2, 0));
    // A flick of (40, 24) slows tick by tick and stops.
    int vx = 40, vy = 24, ticks = 0;
    while (true) {
      ++ticks;
      const bool ends = GlideEnds(vx, vy);
      vx = GlideDecay(vx);
      vy = GlideDecay(vy);
      if (ends) break;
    }
    QCOMPARE(ticks, 15);
  }

  void splitterRange() {
    QCOMPARE(ClampSplitterOffset(0, 1000), 0);
    QCOMPARE(ClampSplitterOffset(600, 1000), 490);
    QCOMPARE(ClampSplitterOffset(-600, 1001), -490);
  }

  void stopMarker() {
    // (900 * 50) div 100 - 10 = 440; at 100 % clamped to width - 15.
    QCOMPARE(StopMarkerLeft(50, 900, 4), 440);
    QCOMPARE(StopMarkerLeft(100, 900, 4), 885);
    QCOMPARE(StopMarkerLeft(0, 900, 4), -1);
    QCOMPARE(StopMarkerLeftAt(460, 900, 4), 450);
    QCOMPARE(StopMarkerLeftAt(2000, 900, 4), 885);
    // (440 * 100 + 1500) div 900 = 50.
    QCOMPARE(StopPercentAt(440, 900), 50);
    QCOMPARE(StopPercentAt(885, 900), 100);
  }

  void iconUnderPointer() {
    // Icons 1..14 from x = 5 every 38 pixels; 15..17 from icon 15's left.
    QCOMPARE(IconIndexAt(5, 900), 1);
    QCOMPARE(IconIndexAt(42, 900), 1);
    QCOMPARE(IconIndexAt(43, 900), 2);
    QCOMPARE(IconIndexAt(5 + 13 * 38, 900), 14);
    QCOMPARE(IconIndexAt(901, 900), 15);
    QCOMPARE(IconIndexAt(900 + 38, 900), 16);
    QCOMPARE(IconIndexAt(900 + 76, 900), 17);
  }

  void fullscreenFit() {
    const FitRect same = FullscreenFit(1920, 1080, 1920, 1080);
    QCOMPARE(same.width, 1920);
    QCOMPARE(same.height, 1080);
    // A square picture: full height, centred: floor(1 * 100) * 1080 div 100.
    const FitRect square = FullscreenFit(1920, 1080, 1000, 1000);
    QCOMPARE(square.width, 1080);
    QCOMPARE(square.height, 1080);
    QCOMPARE(square.left, 420);
    QCOMPARE(square.top, 0);
    // A wide panorama 3000 x 1000: b = 3, height = floor(33.33) * 1920 div 100 = 633.
    const FitRect wide = FullscreenFit(1920, 1080, 3000, 1000);
    QCOMPARE(wide.width, 1920);
    QCOMPARE(wide.height, 633);
    QCOMPARE(wide.top, (1080 - 633) / 2);
    // A landscape picture too tall for the screen when fitted by width: by height instead.
    // 1200 x 1000 on 1920 x 1080: b = 1.2, floor(83.33) * 1920 div 100 = 1593 > 1080, so
    // height 1080 and width floor(120) * 1080 div 100 = 1296.
    const FitRect tall = FullscreenFit(1920, 1080, 1200, 1000);
    QCOMPARE(tall.height, 1080);
    QCOMPARE(tall.width, 1296);
    QCOMPARE(tall.left, (1920 - 1296) / 2);
  }
};

QTEST_MAIN(ViewRulesTest)
#include "view_rules_test.moc"
