// The high-definition window: the scale limit, and a replay of the last Painting 4 run at
// three times the source size through the window's own buttons.
#include "parameters/high_definition_window.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include "assets/repository.h"
#include "engine/app_state.h"
#include "engine/drawing_run.h"
#include "engine/painting_strokes.h"
#include "imaging/resample.h"
#include "ui/gui_run_context.h"

using namespace velloria;

class HighDefinitionWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void scaleKeepsBothSidesWithinTheLargestSide() {
    struct Case {
      int percent, width, height, allowed;
    };
    // The cases fit a largest side of 20000 pixels: 4000 at 500% is 20000, 15000 at 133% is 19950,
    // 2001 at 999% is about 19990, while 1000% would give 20010.
    for (const Case c :
         {Case{200, 4000, 3000, 200}, Case{1000, 4000, 3000, 500}, Case{1000, 100, 15000, 133},
          Case{1000, 2000, 2000, 1000}, Case{1000, 2001, 10, 999}}) {
      QCOMPARE(HighDefinitionWindow::AllowedPercent(c.percent, c.width, c.height), c.allowed);
    }
  }

  void replayAtThreeTimesTheSourceSize() {
    AppState state;
    state.ws.Source = Bitmap(64, 48);
    // The sample picture is stretched to a 64 x 48 source, which keeps the drawing run small.
    BilinearStretch(RepositoryBitmap(RepositoryPicture::SampleSource), state.ws.Source);
    state.ws.Drawing = state.ws.Source;
    state.ws.UpdateSizes();
    state.model.CurrentStyle = 7;
    GuiRunContext ctx;
    DrawingRunOptions options;
    // A fixed seed makes the run repeatable.
    options.Seed = 5;
    QCOMPARE(RunDrawing(state.ws, state.model, state.history, ctx, options).status,
             RunStatus::Completed);
    // The run must leave high-definition strokes for the window to replay.
    QVERIFY(!PaintingStrokes().HdStrokeList.empty());
    const int stepsBefore = state.history.DrawingCount();

    HighDefinitionWindow window(state, ctx);
    QSignalSpy started(&window, &HighDefinitionWindow::replayStarting);
    QSignalSpy finished(&window, &HighDefinitionWindow::replayFinished);
    window.show();
    auto* slider = window.findChild<QSlider*>("ScaleSlider");
    QCOMPARE(slider->value(), 200);
    // At the default 200%, the width shown is 64 * 2 = 128.
    QCOMPARE(window.findChild<QLabel*>("WidthLabel")->text(), QStringLiteral("128"));
    slider->setValue(300);
    QCOMPARE(window.findChild<QLabel*>("ScaleLabel")->text(), QStringLiteral("300%"));
    // At 300%, the 48-pixel height becomes 144, and the width becomes 192.
    QCOMPARE(window.findChild<QLabel*>("HeightLabel")->text(), QStringLiteral("144"));
    QTest::mouseClick(window.findChild<QPushButton*>("OkButton"), Qt::LeftButton);

    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(state.ws.Drawing.width(), 192);
    QCOMPARE(state.ws.Drawing.height(), 144);
    QCOMPARE(state.ws.DrawingWidth, 192);
    QCOMPARE(finished.at(0).at(0).toString(),
             QString::fromStdString(state.ws.SourceName) + QStringLiteral("_HD - 192x144"));
    // The replay adds exactly one step to the drawing history.
    QCOMPARE(state.history.DrawingCount(), stepsBefore + 1);
    // Processing is off again once the replay has ended, and the window has closed itself.
    QVERIFY(!ctx.Processing);
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(HighDefinitionWindowTest)
#include "high_definition_window_test.moc"
