// The source retouch window driven through the main window: opening from F9's command and
// icon 8, the preview of a slider on the 150 x 150 square, panning it, applying with one
// history step, the vibrancy boost, and Cancel.
#include "editing/source_retouch_window.h"

#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "app/icon_bar.h"
#include "imaging/colour_ops.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::RgbColour;
using velloria::SourceRetouchWindow;

namespace {
// Every pixel tells where it is: red = x mod 200, green = y mod 200, blue 60.
Bitmap Gradient(int width, int height) {
  Bitmap b(width, height);
  // At 400 x 300 the red channel wraps at 200: x = 399 gives red 199, and green runs 0 to 199 then
  // 0 to 99; the expected values below come from this pattern.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(x % 200, y % 200, 60));
  return b;
}
// The code reads red at byte index 2 and green at index 1 of a pixel, so these helpers follow that
// order.
int Red(const Bitmap& b, int x, int y) { return b.pixel(x, y)[2]; }
int Green(const Bitmap& b, int x, int y) { return b.pixel(x, y)[1]; }
// Brightness p > 0: v + p*(255 - v) div 100.
int Brighter(int v, int p) { return v + p * (255 - v) / 100; }
}  // namespace

// Each test starts from init with a new main window fixture and the 400 x 300 gradient open; dir_
// outlives every fixture, so the written PNG stays on disk for them all.
class SourceRetouchWindowTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> main_;
  QTemporaryDir dir_;

  // Found by object name among the main window's descendants; findChild gives null until that
  // window exists, so child() needs the window opened first.
  SourceRetouchWindow* window() {
    return main_->form.findChild<SourceRetouchWindow*>("SourceRetouchWindow");
  }
  template <typename T>
  T* child(const char* name) {
    return window()->findChild<T*>(name);
  }
  // A failing QCOMPARE here returns only from this helper, but QtTest still marks the test as
  // failed.
  void openGradient() {
    main_->open(WritePngFixture(dir_, "gradient.png", Gradient(400, 300)));
    QCOMPARE(main_->form.state().ws.SourceWidth, 400);
  }
  void openWindow() {
    main_->action("RetouchSource")->trigger();
    QVERIFY(window()->isVisible());
  }

 private slots:
  void init() {
    main_ = std::make_unique<MainWindowFixture>();
    openGradient();
  }
  void cleanup() { main_.reset(); }

  void theCommandAndIcon8OpenIt() {
    QAction* command = main_->action("RetouchSource");
    QVERIFY(command->isEnabled());
    QCOMPARE(command->shortcut(), QKeySequence("F9"));
    auto* bar = main_->form.findChild<velloria::IconBar*>("IconBar");
    QVERIFY(bar->iconEnabled(8));
    // The signal is emitted directly, as the bar would emit it on a left click on icon 8.
    emit bar->iconPressed(8, Qt::LeftButton);
    QVERIFY(window()->isVisible());
    QVERIFY(!main_->form.parametersWindow()->isVisible());
    QCOMPARE(child<QPushButton>("ApplyChanges")->text(), QString("Apply changes"));
    QCOMPARE(child<QLabel>("LuminosityLabel")->text(), QString("Luminosity 0"));
    // The square starts at (110, 0) of the source, inside a two-pixel black border.
    const Bitmap& square = window()->previewPicture();
    // Preview pixel (10, 10) maps to source pixel (120, 10): red 120 mod 200 = 120, green 10.
    QCOMPARE(Red(square, 10, 10), 120);
    QCOMPARE(Green(square, 10, 10), 10);
    // Corners (0, 0) and (148, 148) of the 150 x 150 square lie in the black border.
    QCOMPARE(square.colourAt(0, 0), 0u);
    QCOMPARE(square.colourAt(148, 148), 0u);
  }

  void aSliderMovesThePreviewNotTheSource() {
    openWindow();
    const Bitmap before = main_->form.state().ws.Source;
    child<QSlider>("LuminositySlider")->setValue(20);
    QCOMPARE(child<QLabel>("LuminosityLabel")->text(), QString("Luminosity 20"));
    // The preview updates asynchronously, hence QTRY: Brighter(120, 20) = 120 + 20 * 135 / 100 =
    // 147, and for green Brighter(10, 20) = 10 + 20 * 245 / 100 = 59.
    QTRY_COMPARE(Red(window()->previewPicture(), 10, 10), Brighter(120, 20));
    QCOMPARE(Green(window()->previewPicture(), 10, 10), Brighter(10, 20));
    QCOMPARE(main_->form.state().ws.Source, before);
  }

  void draggingThePreviewPansTheOtherWay() {
    openWindow();
    QLabel* preview = child<QLabel>("RetouchPreview");
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(preview, QPoint(70, 95));
    // The move is also sent as a hand-built event whose buttons() holds LeftButton, so the preview
    // sees a drag with the button down.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 95), preview->mapToGlobal(QPointF(70, 95)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview, &move);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(70, 95));
    // 30 to the left and 5 up: the square moves 30 right and 5 down (not above 0).
    QCOMPARE(window()->previewOrigin().x, 140);
    QCOMPARE(window()->previewOrigin().y, 5);
    // With origin (140, 5), preview pixel (10, 10) is source (150, 15): red 150, green 15.
    QCOMPARE(Red(window()->previewPicture(), 10, 10), 150);
    QCOMPARE(Green(window()->previewPicture(), 10, 10), 15);
  }

  void applyChangesTheWholeSourceAsOneStepThatUndoes() {
    openWindow();
    const Bitmap before = main_->form.state().ws.Source;
    const int steps = main_->form.state().history.Position();
    child<QSlider>("LuminositySlider")->setValue(20);
    QTest::mouseClick(child<QPushButton>("ApplyChanges"), Qt::LeftButton);
    // The worker owns the workspace until it reports back: the commands that would change
    // it are held meanwhile.
    QVERIFY(window()->isApplying());
    QVERIFY(!main_->action("OpenPicture")->isEnabled());
    // QTRY waits for the worker to report; only after that is OpenPicture checked as enabled
    // again.
    QTRY_VERIFY(!window()->isApplying());
    QVERIFY(main_->action("OpenPicture")->isEnabled());
    const Bitmap& source = main_->form.state().ws.Source;
    // Brighter(199, 20) = 199 + 20 * 56 / 100 = 210 and Brighter(150, 20) = 150 + 21 = 171: the
    // far corner and the left edge show the whole source changed, not just the previewed square.
    QCOMPARE(Red(source, 399, 299), Brighter(399 % 200, 20));
    QCOMPARE(Green(source, 0, 150), Brighter(150, 20));
    QCOMPARE(main_->form.state().history.Position(), steps + 1);
    QVERIFY(!window()->isVisible());
    QTRY_VERIFY(main_->form.parametersWindow()->isVisible());
    QVERIFY(main_->action("Undo")->isEnabled());
    main_->action("Undo")->trigger();
    QCOMPARE(main_->form.state().ws.Source, before);
  }

  // Closing the window while the apply computes stops it: nothing changes.
  void closingDuringAnApplyChangesNothing() {
    openWindow();
    const Bitmap before = main_->form.state().ws.Source;
    const int steps = main_->form.state().history.Position();
    child<QSlider>("MedianSlider")->setValue(3);
    QTest::mouseClick(child<QPushButton>("ApplyChanges"), Qt::LeftButton);
    // reject() comes right after the click, while the apply is still computing; the held commands
    // are then polled until they are enabled again.
    window()->reject();
    QVERIFY(!window()->isApplying());
    QVERIFY(!window()->isVisible());
    QTRY_VERIFY(main_->action("OpenPicture")->isEnabled());
    QCOMPARE(main_->form.state().ws.Source, before);
    QCOMPARE(main_->form.state().history.Position(), steps);
  }

  void cancelKeepsTheSource() {
    openWindow();
    const Bitmap before = main_->form.state().ws.Source;
    const int steps = main_->form.state().history.Position();
    child<QSlider>("SaturationSlider")->setValue(-100);
    child<QSlider>("MedianSlider")->setValue(3);
    // Forcing a preview makes Cancel come after a preview with these settings has been computed.
    window()->refreshPreview();
    QTest::mouseClick(child<QPushButton>("CancelRetouch"), Qt::LeftButton);
    QVERIFY(!window()->isVisible());
    QCOMPARE(main_->form.state().ws.Source, before);
    QCOMPARE(main_->form.state().history.Position(), steps);
    // Shown again, every slider is back at 0.
    openWindow();
    QCOMPARE(child<QSlider>("SaturationSlider")->value(), 0);
    QCOMPARE(child<QSlider>("MedianSlider")->value(), 0);
  }

  void vibrancyBoostsTheSourceAsOneStep() {
    openWindow();
    const Bitmap before = main_->form.state().ws.Source;
    const int steps = main_->form.state().history.Position();
    QTest::mouseClick(child<QToolButton>("AutomaticVibrancy"), Qt::LeftButton);
    Bitmap expected = before;
    // The expected result comes from EnhanceColours with the window's own percentage, applied to a
    // copy of the untouched source.
    velloria::EnhanceColours(before, expected, SourceRetouchWindow::kVibrancyPercent);
    QCOMPARE(main_->form.state().ws.Source, expected);
    // Without this, a boost that changed nothing would pass the comparison above.
    QVERIFY(!(expected == before));
    QCOMPARE(main_->form.state().history.Position(), steps + 1);
    QVERIFY(!window()->isVisible());
  }

  void resetValuesPutsEverySliderToZero() {
    openWindow();
    for (const char* name : {"LuminositySlider", "ContrastSlider", "SaturationSlider",
                             "BlurSharpenSlider", "MedianSlider"}) {
      // Value 2 is off zero for every slider, so each one has to be reset for settings() to read
      // neutral.
      child<QSlider>(name)->setValue(2);
    }
    QTest::mouseClick(child<QPushButton>("ResetValues"), Qt::LeftButton);
    QVERIFY(window()->settings().neutral());
  }
};

// QTEST_MAIN makes the application object and runs every private slot as a test, with init and
// cleanup around each.
QTEST_MAIN(SourceRetouchWindowTest)
#include "source_retouch_window_test.moc"
