// The retouch brush driven through the real windows: the parameters window's "Manual
// brush" button, pointer events on the drawing pane, the brush window's sliders and the
// wheel, the stroke computed beside the window, undo, and Escape during a stroke.
#include "app/retouch_brush_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include "app/picture_pane.h"
#include "app/retouch_brush.h"
#include "engine/brush_region.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;

namespace {

// Smooth gradients with a bright disc: edges and colours for every style.
Bitmap Scene(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = x - width / 2, dy = y - height / 3;
      const bool disc = dx * dx + dy * dy < width * width / 16;
      picture.setColour(x, y,
                        disc ? velloria::RgbColour(240, 200, 60)
                             : velloria::RgbColour((x * 5) % 256, (y * 3) % 256, (x + y) % 256));
    }
  return picture;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

struct BrushFixture : MainWindowFixture {
  QTemporaryDir dir;
  velloria::RetouchBrush* brush() {
    return form.findChild<velloria::RetouchBrush*>("RetouchBrush");
  }
  velloria::RetouchBrushWindow* brushWindow() { return brush()->window(); }
  velloria::PictureView* pane() { return form.drawingView(); }
  velloria::Workspace& ws() { return form.state().ws; }

  void openScene(int width, int height) {
    open(WritePngFixture(dir, "scene.png", Scene(width, height)));
    form.setZoom(100);
    form.CenterImages();
  }
  // The "Manual brush" button of the parameters window, clicked.
  void clickManualBrush() {
    form.ShowParametersWindow();
    auto* button = form.parametersWindow()->findChild<QPushButton*>("BrushButton");
    QVERIFY(button != nullptr && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void setBrush(int size, int strength, bool doubled) {
    brushWindow()->findChild<QSlider*>("BrushSizeSlider")->setValue(size);
    brushWindow()->findChild<QSlider*>("BrushStrengthSlider")->setValue(strength);
    brushWindow()->findChild<QCheckBox*>("BrushDouble")->setChecked(doubled);
  }
  // Press, drag through `path`, release at its last point; waits for the stroke to end.
  bool stroke(const std::vector<QPoint>& path, const std::function<void()>& whileComputing = {}) {
    QSignalSpy ended(brush(), &velloria::RetouchBrush::strokeEnded);
    SendMouse(pane(), QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
    for (size_t i = 0; i + 1 < path.size(); ++i)
      SendMouse(pane(), QEvent::MouseMove, path[i], Qt::LeftButton);
    SendMouse(pane(), QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
    if (whileComputing) whileComputing();
    return ended.count() > 0 || ended.wait(120000);
  }
};

}  // namespace

class RetouchBrushWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // The drawing after a stroke is the engine's blend of the style with the same dabs, for
  // styles of each kind of row (a sketch, the halftone's own path, a hand-over with the
  // soften option); undo gives the bytes back.
  void strokeEqualsTheEngineBlendAndUndoRestoresIt() {
    struct Case {
      int style;
      int size, strength;
      bool doubled, soften;
    };
    const Case cases[] = {
        {1, 31, 100, false, false}, {26, 25, 70, true, false}, {12, 40, 55, false, true}};
    for (const Case& c : cases) {
      BrushFixture f;
      f.openScene(180, 140);
      auto& model = f.form.state().model;
      model.SelectPosition(velloria::Style(c.style).styleListIndex);
      QCOMPARE(model.CurrentStyle, c.style);
      model.Options.SoftenEdges = c.soften;
      f.clickManualBrush();
      QVERIFY(f.brush()->active());
      QVERIFY(f.brushWindow()->isVisible());
      QVERIFY(!f.form.parametersWindow()->isVisible());
      f.setBrush(c.size, c.strength, c.doubled);
      const Bitmap before = f.ws().Drawing;

      const std::vector<QPoint> path{{40, 40}, {55, 48}, {70, 52}, {88, 60}};
      // The same stroke in the engine: a dab at every move and at the release.
      velloria::Workspace expected = f.ws();
      velloria::ParameterModel expectedModel = model;
      velloria::RunContext quiet;
      velloria::BrushStroke dabs(before.width(), before.height(),
                                 velloria::BrushStampSide(c.size, c.doubled), c.strength);
      for (size_t i = 0; i < path.size(); ++i) dabs.MarkMask(path[i].x(), path[i].y());
      quiet.random().setSeed(77);
      QVERIFY(velloria::ApplyBrushStroke(expected, expectedModel, quiet, dabs, {}));

      f.form.runContext().random().setSeed(77);
      QVERIFY(f.stroke(path));
      QVERIFY(f.ws().Drawing != before);
      QVERIFY2(f.ws().Drawing == expected.Drawing, velloria::Style(c.style).english);
      QVERIFY(f.brush()->active());  // the mode stays on for the next stroke

      f.action("Undo")->trigger();
      QVERIFY(f.ws().Drawing == before);
    }
  }

  // Escape while the style computes, in the main window or in the brush window: the
  // question is asked, the drawing keeps its bytes and no history step is added.
  void escapeDuringAStrokeLeavesTheDrawing() {
    for (bool inBrushWindow : {false, true}) {
      BrushFixture f;
      f.openScene(600, 450);
      auto& model = f.form.state().model;
      model.SelectPosition(velloria::Style(22).styleListIndex);  // Emergence: a long one
      f.clickManualBrush();
      f.setBrush(199, 100, true);
      const Bitmap before = f.ws().Drawing;
      const int position = f.form.state().history.Position();
      f.dialogs->questions.clear();
      QWidget* target = inBrushWindow ? static_cast<QWidget*>(f.brushWindow()) : &f.form;
      QVERIFY(f.stroke({{150, 150}, {300, 200}}, [&f, target] {
        QVERIFY(f.brush()->strokeComputing());
        QTest::keyClick(target, Qt::Key_Escape);
      }));
      QCOMPARE(f.dialogs->questions.size(), 1);
      QVERIFY(f.ws().Drawing == before);
      QCOMPARE(f.form.state().history.Position(), position);
      QVERIFY(!f.brush()->strokeOpen());
      QVERIFY(!f.form.commandsBusy());
      QVERIFY(f.brush()->active());
    }
  }

  // A stroke released wholly outside the drawing says so and changes nothing.
  void strokeOutsideTheDrawingChangesNothing() {
    BrushFixture f;
    f.openScene(120, 90);
    f.clickManualBrush();
    f.setBrush(9, 100, false);
    const Bitmap before = f.ws().Drawing;
    QVERIFY(f.stroke({{-300, -300}}));
    QVERIFY(f.ws().Drawing == before);
    QCOMPARE(f.dialogs->messages.size(), 1);
  }

  // The tint shows while dragging, the cursor is the brush's size at the zoom, the wheel
  // sizes the brush, and the button leaves the mode.
  void tintCursorWheelAndLeaving() {
    BrushFixture f;
    f.openScene(160, 120);
    f.clickManualBrush();
    f.setBrush(49, 100, false);
    QCOMPARE(f.pane()->cursor().pixmap().width(), velloria::BrushCursorSide(100, 49, false));
    f.form.setZoom(200);
    QCOMPARE(f.pane()->cursor().pixmap().width(), velloria::BrushCursorSide(200, 49, false));
    f.form.setZoom(100);

    const velloria::ColourValue was = f.ws().Drawing.colourAt(80, 60);
    SendMouse(f.pane(), QEvent::MouseButtonPress, {80, 60}, Qt::LeftButton);
    SendMouse(f.pane(), QEvent::MouseMove, {80, 60}, Qt::LeftButton);
    // Full strength at the core: red := max(red, 150), green := min(green, 0).
    const velloria::ColourValue tinted = f.ws().Drawing.colourAt(80, 60);
    QCOMPARE(velloria::RedOf(tinted), std::max(150, velloria::RedOf(was)));
    QCOMPARE(velloria::GreenOf(tinted), 0);
    QSignalSpy ended(f.brush(), &velloria::RetouchBrush::strokeEnded);
    SendMouse(f.pane(), QEvent::MouseButtonRelease, {80, 60}, Qt::NoButton);
    QVERIFY(ended.wait(120000));

    QWheelEvent away(QPointF(20, 20), f.pane()->mapToGlobal(QPointF(20, 20)), QPoint(),
                     QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.pane(), &away);
    QCOMPARE(f.brushWindow()->brushSize(), 44);

    f.clickManualBrush();
    QVERIFY(!f.brush()->active());
    QVERIFY(!f.brushWindow()->isVisible());
    QCOMPARE(f.pane()->cursor().shape(), Qt::OpenHandCursor);
  }
};

QTEST_MAIN(RetouchBrushWindowTest)
#include "retouch_brush_window_test.moc"
