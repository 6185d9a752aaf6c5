// The start-up state the windows share.
#include "engine/app_state.h"

#include <QtTest>

class AppStateTest : public QObject {
  Q_OBJECT
 private slots:
  void startPicturesAreTheSampleSceneTwice() {
    velloria::AppState state;
    velloria::LoadStartPictures(state);
    QVERIFY(!state.ws.Source.empty());
    QVERIFY(state.ws.Drawing == state.ws.Source);
    QCOMPARE(state.ws.SourceWidth, state.ws.Source.width());
    QCOMPARE(state.ws.DrawingHeight, state.ws.Source.height());
    // The mean colour follows the sample, not the values before any picture was loaded.
    int64_t r = 0, g = 0, b = 0;
    velloria::ComputeMeanColour(state.ws.Source, r, g, b);
    QCOMPARE(state.ws.MeanRed, r);
    QCOMPARE(state.ws.MeanGreen, g);
    QCOMPARE(state.ws.MeanBlue, b);
  }
};

QTEST_MAIN(AppStateTest)
#include "app_state_test.moc"
