// The resize window driven through the main window: typing sizes in pixels and percent with
// and without the kept ratio, the desktop size, the limits, OK with one history step, Enter,
// and the sizes it refuses with a message and nothing changed.
#include "editing/resize_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::ResizeWindow;

class ResizeWindowTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> main_;
  QTemporaryDir dir_;

  // Looks the window up by object name on every call, so each helper sees the window of the
  // current test's fixture rather than one kept from an earlier test.
  ResizeWindow* window() { return main_->form.findChild<ResizeWindow*>("ResizeWindow"); }
  QLineEdit* edit(const char* name) { return window()->findChild<QLineEdit*>(name); }
  QCheckBox* box(const char* name) { return window()->findChild<QCheckBox*>(name); }
  // Types over an edit's whole text, key by key.
  void type(const char* name, const QString& text) {
    QLineEdit* e = edit(name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  // Reads the four edits in the order width pixels, width percent, height pixels, height percent,
  // so "400 100 300 100" is the 400x300 source at 100 %.
  QString texts() {
    return QStringList{edit("ResizeWidthPixels")->text(), edit("ResizeWidthPercent")->text(),
                       edit("ResizeHeightPixels")->text(), edit("ResizeHeightPercent")->text()}
        .join(' ');
  }
  velloria::Workspace& ws() { return main_->form.state().ws; }

 private slots:
  // Each test gets a new main window with a new 400x300 picture, opened from the one temporary
  // directory, and the resize window is opened through its Ctrl+R command.
  void init() {
    main_ = std::make_unique<MainWindowFixture>();
    main_->open(WritePngFixture(dir_, "picture.png",
                                Bitmap::Filled(400, 300, velloria::RgbColour(9, 99, 199))));
    QAction* command = main_->action("ResizeSource");
    QVERIFY(command->isEnabled());
    QCOMPARE(command->shortcut(), QKeySequence("Ctrl+R"));
    command->trigger();
    QVERIFY(window()->isVisible());
  }
  void cleanup() { main_.reset(); }

  void startsAtTheSourceSize() {
    QCOMPARE(texts(), QString("400 100 300 100"));
    QVERIFY(box("KeepImageRatio")->isChecked());
    QVERIFY(!box("DesktopSize")->isChecked());
    // The limit is three times the source width, 3 × 400 = 1200.
    QCOMPARE(window()->findChild<QScrollBar*>("ResizeWidthBar")->maximum(), 1200);
    QVERIFY(!main_->form.parametersWindow()->isVisible());
  }

  void percentWithTheRatioKeptSetsBothSides() {
    type("ResizeWidthPercent", "200");
    QCOMPARE(texts(), QString("800 200 600 200"));
    // 999 % is cut to 300 %, which gives 1200x900 while the ratio is kept.
    type("ResizeWidthPercent", "999");
    QCOMPARE(texts(), QString("1200 300 900 300"));
  }

  void pixelsAreCutToThreeTimesTheSource() {
    type("ResizeWidthPixels", "50000");
    QCOMPARE(texts(), QString("1200 300 900 300"));
    // With the ratio kept, 150 of 300 is 50 %, so the width follows as 50 % of 400 = 200.
    type("ResizeHeightPixels", "150");
    QCOMPARE(texts(), QString("200 50 150 50"));
  }

  void withoutTheRatioSidesChangeAlone() {
    box("KeepImageRatio")->setChecked(false);
    type("ResizeWidthPixels", "100");
    // Only the width moves: 100 of 400 is 25 %, and the height keeps 300 at 100 %.
    QCOMPARE(texts(), QString("100 25 300 100"));
    // Checking it again makes the height follow the width.
    box("KeepImageRatio")->setChecked(true);
    // The height takes the width's 25 %, which is 75 of 300.
    QCOMPARE(texts(), QString("100 25 75 25"));
  }

  void notANumberFallsBackToTheSourceSize() {
    type("ResizeWidthPixels", "12x");
    QCOMPARE(texts(), QString("400 100 300 100"));
  }

  void anEmptiedEditShowsZeroAndTheNextKeyReplacesIt() {
    type("ResizeWidthPercent", "50");
    // The two backspaces empty "50". The edit then shows "0", and the typed "25" replaces it
    // instead of becoming "025".
    QTest::keyClick(edit("ResizeWidthPercent"), Qt::Key_Backspace);
    QTest::keyClick(edit("ResizeWidthPercent"), Qt::Key_Backspace);
    QCOMPARE(edit("ResizeWidthPercent")->text(), QString("0"));
    QTest::keyClicks(edit("ResizeWidthPercent"), "25");
    QCOMPARE(texts(), QString("100 25 75 25"));
  }

  void desktopSizeComesFromTheScreenAndAnEditClearsIt() {
    box("DesktopSize")->setChecked(true);
    const QSize screen = window()->screen()->geometry().size();
    QCOMPARE(window()->desktopSize(), screen);
    QVERIFY(!box("KeepImageRatio")->isChecked());
    // The desktop width is cut to the same 1200 limit as typed sizes.
    QCOMPARE(edit("ResizeWidthPixels")->text(), QString::number(std::min(screen.width(), 1200)));
    type("ResizeHeightPercent", "50");
    QVERIFY(!box("DesktopSize")->isChecked());
  }

  void okResizesBothPicturesAsOneStepThatUndoes() {
    const int steps = main_->form.state().history.Position();
    type("ResizeWidthPercent", "50");
    QTest::mouseClick(window()->findChild<QPushButton*>("ResizeOk"), Qt::LeftButton);
    // The worker holds the workspace until it reports back: the window stays, busy, and
    // Cancel or Escape cannot close it over a half-made step.
    QVERIFY(window()->isResizing());
    QVERIFY(!edit("ResizeWidthPixels")->isEnabled());
    // The window is still resizing at this point, so it ignores this reject. QTRY then waits for
    // the worker to finish and close the window.
    window()->reject();
    QVERIFY(window()->isVisible());
    QTRY_VERIFY(!window()->isVisible());
    QVERIFY(edit("ResizeWidthPixels")->isEnabled());
    // 50 % of 400x300 is 200x150. The same size is checked on the drawing.
    QCOMPARE(ws().Source, Bitmap::Filled(200, 150, velloria::RgbColour(9, 99, 199)));
    QCOMPARE(ws().DrawingWidth, 200);
    QCOMPARE(ws().DrawingHeight, 150);
    QCOMPARE(main_->form.state().history.Position(), steps + 1);
    // Pointing at Undo tells how much history is kept.
    const QString kept = main_->action("Undo")->statusTip();
    QVERIFY2(kept.startsWith(QString("Undo history: %1 steps kept in ").arg(steps + 1)),
             qPrintable(kept));
    QVERIFY2(main_->label("StatusLabel").contains("200x150"),
             qPrintable(main_->label("StatusLabel")));
    // One undo takes back the whole resize: source and drawing both return to their sizes before
    // it.
    main_->action("Undo")->trigger();
    QCOMPARE(ws().SourceWidth, 400);
    QCOMPARE(ws().DrawingHeight, 300);
  }

  void enterInAnEditApplies() {
    // 60 of 300 is 20 %, so the kept ratio makes the width 20 % of 400 = 80. Enter applies this
    // like OK.
    type("ResizeHeightPixels", "60");
    QTest::keyClick(edit("ResizeHeightPixels"), Qt::Key_Return);
    QTRY_VERIFY(!window()->isVisible());
    QCOMPARE(ws().SourceWidth, 80);
    QCOMPARE(ws().SourceHeight, 60);
  }

  void refusedSizesSayWhyAndChangeNothing() {
    const Bitmap before = ws().Source;
    const int steps = main_->form.state().history.Position();
    box("KeepImageRatio")->setChecked(false);
    // With the ratio off, only the width becomes 0 and the height stays 300. The message therefore
    // comes from the width alone.
    type("ResizeWidthPixels", "0");
    QTest::mouseClick(window()->findChild<QPushButton*>("ResizeOk"), Qt::LeftButton);
    QCOMPARE(main_->dialogs->errors.size(), 1);
    QVERIFY(main_->dialogs->errors.first().contains("at least 2"));
    QVERIFY(window()->isVisible());
    QCOMPARE(ws().Source, before);
    QCOMPARE(main_->form.state().history.Position(), steps);
  }

  void cancelChangesNothing() {
    type("ResizeWidthPercent", "10");
    QTest::mouseClick(window()->findChild<QPushButton*>("ResizeCancel"), Qt::LeftButton);
    QVERIFY(!window()->isVisible());
    QCOMPARE(ws().SourceWidth, 400);
    // QTRY waits here, because the parameters window can come back after the resize window has
    // already closed.
    QTRY_VERIFY(main_->form.parametersWindow()->isVisible());
  }
};

QTEST_MAIN(ResizeWindowTest)
#include "resize_window_test.moc"
