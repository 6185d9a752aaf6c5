// The style-sample popup: its size, the fade-in, closing under the pointer and the keys.
#include "app/style_sample_popup.h"

#include <QtTest>

using velloria::StyleSamplePopup;

class StyleSamplePopupTest : public QObject {
  Q_OBJECT
 private slots:
  void fadesInAndClosesUnderThePointer() {
    QWidget stack;
    stack.resize(200, 400);
    stack.show();
    StyleSamplePopup popup;
    popup.setStyleArea(&stack);
    QImage sample(60, 40, QImage::Format_RGB32);
    sample.fill(QColor(200, 10, 10));
    popup.showSample(sample, {300, 100});
    QVERIFY(popup.isVisible());
    // The sample is scaled to 195 x 195 inside a 201 x 201 popup, leaving (201 - 195) / 2 = 3
    // pixels of outline on each side.
    QCOMPARE(popup.size(), QSize(201, 201));
    QCOMPARE(popup.sample().size(), QSize(195, 195));
    QCOMPARE(popup.alpha(), StyleSamplePopup::kStartAlpha);
    // 750 ms later the alpha climbs by 10 every 5 ms to 240 or more.
    QTest::qWait(300);
    // At 300 ms the fade has not begun, so the alpha still holds its start value.
    QCOMPARE(popup.alpha(), StyleSamplePopup::kStartAlpha);
    // Polls for up to 10 s for the fade to reach full alpha.
    QTRY_VERIFY_WITH_TIMEOUT(popup.alpha() >= StyleSamplePopup::kFullAlpha, 10000);
    QCOMPARE(popup.alpha(), 240);
    // The picture sits inside the white outline.
    const QImage shown = popup.grab().toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(100, 100), QColor(200, 10, 10));
    // The move is sent straight to the popup at its local (50, 50), so no real pointer is needed.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), QPointF(popup.mapToGlobal(QPoint(50, 50))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &move);
    QVERIFY(!popup.isVisible());
    QCOMPARE(popup.alpha(), StyleSamplePopup::kStartAlpha);
  }

  void upAndDownGoToTheStyleList() {
    StyleSamplePopup popup;
    QList<int> keys;
    popup.onArrowKey = [&](int key) { keys << key; };
    // Only Up and Down reach onArrowKey; Left never does.
    popup.showSample(QImage(10, 10, QImage::Format_RGB32), {0, 0});
    QTest::keyClick(&popup, Qt::Key_Down);
    QTest::keyClick(&popup, Qt::Key_Up);
    QTest::keyClick(&popup, Qt::Key_Left);
    QCOMPARE(keys, (QList<int>{Qt::Key_Down, Qt::Key_Up}));
  }
};

QTEST_MAIN(StyleSamplePopupTest)
#include "style_sample_popup_test.moc"
