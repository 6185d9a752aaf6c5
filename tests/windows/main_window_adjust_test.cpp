// The main window's quick adjustments (rotate, invert, automatic contrast, swap) and its
// keys for the splitter and the long file names.
#include <QAction>
#include <QLabel>
#include <QtTest>

#include "app/main_window.h"
#include "windows/scripted_dialogs.h"

using velloria::Bitmap;
using velloria::MainWindow;

namespace {

// Builds a main window sized 1000 x 700, shown and exposed, whose dialogs are scripted. The window
// takes ownership of the ScriptedDialogs through the unique_ptr, and the raw dialogs pointer stays
// usable for reading what was shown for as long as the fixture lives. The dialogs member is
// declared first, so it is set before form is built from it. If the window never becomes exposed,
// qFatal ends the whole test run.
struct Fixture {
  ScriptedDialogs* dialogs = new ScriptedDialogs;
  MainWindow form{std::unique_ptr<velloria::Dialogs>(dialogs)};
  Fixture() {
    form.resize(1000, 700);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qFatal("main window not exposed");
  }
  // Both lookups return nullptr when no child has that name, and the tests call through the result
  // without checking it.
  QAction* action(const char* name) { return form.findChild<QAction*>(name); }
  QWidget* child(const char* name) { return form.findChild<QWidget*>(name); }
};

// Copies b, then replaces the first three channels of every pixel with 255 minus their value, so 9
// becomes 246. Any other channel keeps the copied value.
Bitmap Inverted(const Bitmap& b) {
  Bitmap out = b;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      for (int c = 0; c < 3; ++c) out.pixel(x, y)[c] = static_cast<uint8_t>(255 - b.pixel(x, y)[c]);
  return out;
}

}  // namespace

class MainWindowAdjustTest : public QObject {
  Q_OBJECT
 private slots:
  // The start-up source is 640 x 480. Turning it right gives 480 x 640, and at zoom 50 the source
  // picture widget becomes 240 x 320.
  void rotateTurnsBothPicturesAndKeepsTheZoom() {
    Fixture f;
    auto& ws = f.form.state().ws;
    const Bitmap source = ws.Source;  // 640 x 480
    const int position = f.form.state().history.Position();
    f.form.setZoom(50);
    f.action("RotateRight")->trigger();
    QCOMPARE(ws.SourceWidth, 480);
    QCOMPARE(ws.SourceHeight, 640);
    QCOMPARE(ws.DrawingWidth, 480);
    QCOMPARE(ws.DrawingHeight, 640);
    // Clockwise: the top-left corner goes to the top-right.
    QCOMPARE(ws.Source.colourAt(479, 0), source.colourAt(0, 0));
    // A clockwise turn brings the old bottom-left pixel (0, 479) to the new top-left.
    QCOMPARE(ws.Source.colourAt(0, 0), source.colourAt(0, 479));
    QCOMPARE(f.form.zoom(), 50);
    QCOMPARE(f.child("SourcePicture")->size(), QSize(240, 320));
    QCOMPARE(f.form.state().history.Position(), position + 1);  // one step for both panes
    // Turning back restores the exact source but adds a second history step instead of undoing the
    // first.
    f.action("RotateLeft")->trigger();
    QCOMPARE(ws.Source, source);
    QCOMPARE(f.form.state().history.Position(), position + 2);
  }

  void invertTwiceRestoresAndAddsTwoSteps() {
    Fixture f;
    auto& state = f.form.state();
    const Bitmap source = state.ws.Source;
    const Bitmap drawing = state.ws.Drawing;
    const int position = state.history.Position();
    f.action("InvertColours")->trigger();
    QCOMPARE(state.ws.Source, Inverted(source));
    QCOMPARE(state.ws.Drawing, Inverted(drawing));
    // The second inversion brings the pixels back, yet both inversions stay in the history.
    f.action("InvertColours")->trigger();
    QCOMPARE(state.ws.Source, source);
    QCOMPARE(state.history.Position(), position + 2);
    QVERIFY(f.action("Undo")->isEnabled());
  }

  void automaticContrastChangesOnlyTheSource() {
    Fixture f;
    auto& state = f.form.state();
    const Bitmap source = state.ws.Source;
    const Bitmap drawing = state.ws.Drawing;
    const int position = state.history.Position();
    f.action("AutomaticContrast")->trigger();
    QVERIFY(!(state.ws.Source == source));
    QCOMPARE(state.ws.Drawing, drawing);
    QCOMPARE(state.history.Position(), position + 1);
    // The single new step is recorded as a source step, matching the unchanged drawing.
    QCOMPARE(state.history.KindAt(position + 1), velloria::History::kSourceStep);
  }

  void swapExchangesThePictures() {
    Fixture f;
    auto& state = f.form.state();
    f.action("AutomaticContrast")->trigger();  // makes the two differ: only the source changes
    const Bitmap source = state.ws.Source;
    const Bitmap drawing = state.ws.Drawing;
    QVERIFY(!(source == drawing));
    f.action("SwapImages")->trigger();
    QCOMPARE(state.ws.Source, drawing);
    QCOMPARE(state.ws.Drawing, source);
    // After the swap the window counts the source as changed.
    QVERIFY(state.ws.SourceChanged);
  }

  // With w = 1000, Right sets the offset to -490 and the left pane to 500 + 490 - 9 = 981 pixels
  // wide. Left sets +490, putting the right pane at x = 13. Space sets the offset back to 0.
  void arrowKeysSweepTheSplitterAndEndTogglesLongNames() {
    Fixture f;
    auto& ws = f.form.state().ws;
    QWidget* left = f.child("SourceScroll");
    QWidget* right = f.child("DrawingScroll");
    const int w = f.form.width();
    QTest::keyClick(&f.form, Qt::Key_Right);  // released: the right pane takes the window
    QCOMPARE(ws.SplitterOffset, 10 - w / 2);
    QCOMPARE(left->width(), w / 2 - ws.SplitterOffset - 9);
    QTest::keyClick(&f.form, Qt::Key_Left);
    QCOMPARE(ws.SplitterOffset, w / 2 - 10);
    QCOMPARE(right->x(), w / 2 - ws.SplitterOffset + 3);
    QTest::keyClick(&f.form, Qt::Key_Space);
    QCOMPARE(ws.SplitterOffset, 0);
    // Dragging the splitter 100 pixels to the left.
    QWidget* splitter = f.child("ResizeImage");
    QTest::mousePress(splitter, Qt::LeftButton, {}, {4, 50});
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, {-96, 50});
    // The drag's arithmetic gives an offset of 6 + 96 = 102, and with w = 1000 the splitter ends
    // at x = 500 - 102 - 6 = 392.
    QCOMPARE(ws.SplitterOffset, w / 2 - (w / 2 - 6) + 96);
    QCOMPARE(splitter->x(), w / 2 - ws.SplitterOffset - 6);

    QVERIFY(!ws.SaveParametersInFilename);
    QTest::keyClick(&f.form, Qt::Key_End);
    QVERIFY(ws.SaveParametersInFilename);
    // The first press of End leaves exactly one message. The second press appends the OFF message.
    QCOMPARE(f.dialogs->messages, QStringList{"Long filenames ON"});
    QTest::keyClick(&f.form, Qt::Key_End);
    QCOMPARE(f.dialogs->messages.last(), QString("Long filenames OFF"));
  }
};

QTEST_MAIN(MainWindowAdjustTest)
#include "main_window_adjust_test.moc"
