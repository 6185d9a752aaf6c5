// The main window's pictures through undo and redo, and the brushstrokes Painting 4
// records: every action is one step that brings both panes back to a state they were in
// together, with exactly the pixels they had, and the recorded strokes only live as long
// as the drawing they made.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <functional>

#include "engine/painting_strokes.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::MainWindow;

namespace {

constexpr int kNoEffectStyle = 14;
constexpr int kPainting4Style = 7;

// Every byte different from its neighbours, as the grain of a photograph: a lossy
// snapshot cannot give it back.
Bitmap Grain(int width, int height, uint32_t seed) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = b.row(y);
    for (int i = 0; i < width * 3; ++i) {
      seed = seed * 1664525u + 1013904223u;
      row[i] = static_cast<uint8_t>(seed >> 24);
    }
  }
  return b;
}

// A quarter turn clockwise, as the pixels should come out.
Bitmap TurnedRight(const Bitmap& b) {
  Bitmap out(b.height(), b.width());
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) out.setColour(b.height() - 1 - y, x, b.colourAt(x, y));
  return out;
}

Bitmap Inverted(const Bitmap& b) {
  Bitmap out = b;
  for (int y = 0; y < out.height(); ++y)
    for (int i = 0; i < out.width() * 3; ++i)
      out.row(y)[i] = static_cast<uint8_t>(255 - out.row(y)[i]);
  return out;
}

QString WriteFixture(const QTemporaryDir& dir, const QString& name, const Bitmap& picture) {
  return WritePngFixture(dir, name, picture);
}

struct Fixture : MainWindowFixture {
  velloria::Workspace& ws() { return form.state().ws; }
  // Opens `photo` as grain.png and draws it with the no-effect style at `luminosity`.
  Bitmap drawnFrom(const QTemporaryDir& dir, const Bitmap& photo, int luminosity) {
    open(WriteFixture(dir, "grain.png", photo));
    if (!draw(kNoEffectStyle, 0, luminosity)) qFatal("the run did not end");
    return ws().Drawing;
  }
  bool strokesKept() const {
    return !velloria::PaintingStrokes().HdStrokeList.empty() &&
           !velloria::PaintingStrokes().SvgMemo.empty();
  }
  // The HD and SVG icons of the parameters window, as a user sees them there.
  bool iconsShown() {
    form.ShowParametersWindow();
    QWidget* hd = form.parametersWindow()->findChild<QWidget*>("HighDefinitionIcon");
    QWidget* svg = form.parametersWindow()->findChild<QWidget*>("SvgIcon");
    const bool shown = hd->isVisible() && svg->isVisible();
    form.parametersWindow()->hide();
    return shown;
  }
};

}  // namespace

class MainWindowHistoryTest : public QObject {
  Q_OBJECT
 private slots:
  // Undo, redo, undo again: the drawing and the source come back byte for byte.
  void undoAndRedoGiveBackExactlyThePixels() {
    QTemporaryDir dir;
    const Bitmap photo = Grain(31, 17, 7);
    Fixture f;
    const Bitmap drawing = f.drawnFrom(dir, photo, 77);
    QVERIFY(drawing != photo);
    f.action("Undo")->trigger();
    QCOMPARE(f.ws().Drawing, photo);
    f.action("Redo")->trigger();
    QCOMPARE(f.ws().Drawing, drawing);
    QCOMPARE(f.ws().Source, photo);
  }

  // Rotate, invert and swap change both panes; each is one undo step that brings both back
  // to the state before it, and redo brings both forward again.
  void eachActionIsOneStepForBothPanes() {
    QTemporaryDir dir;
    const Bitmap photo = Grain(12, 5, 3);
    Fixture f;
    const Bitmap drawn = f.drawnFrom(dir, photo, 177);
    QAction* undo = f.action("Undo");
    QAction* redo = f.action("Redo");

    f.action("RotateRight")->trigger();
    QCOMPARE(f.ws().Source, TurnedRight(photo));
    QCOMPARE(f.ws().Drawing, TurnedRight(drawn));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(f.ws().Source, photo);
    QCOMPARE(f.ws().Drawing, drawn);  // the drawing is not lost behind an unrotated source
    QCOMPARE(f.ws().SourceWidth, 12);
    QCOMPARE(f.ws().DrawingWidth, 12);
    redo->trigger();
    QCOMPARE(f.ws().Source, TurnedRight(photo));
    QCOMPARE(f.ws().Drawing, TurnedRight(drawn));
    undo->trigger();

    f.action("InvertColours")->trigger();
    QCOMPARE(f.ws().Drawing, Inverted(drawn));
    undo->trigger();
    QCOMPARE(f.ws().Source, photo);
    QCOMPARE(f.ws().Drawing, drawn);

    f.action("SwapImages")->trigger();
    QCOMPARE(f.ws().Source, drawn);
    undo->trigger();
    QCOMPARE(f.ws().Source, photo);
    QCOMPARE(f.ws().Drawing, drawn);

    // Undo past an Open: the previous photo comes back with its own drawing.
    const Bitmap other = Grain(8, 9, 11);
    f.open(WriteFixture(dir, "other.png", other));
    QCOMPARE(f.ws().Drawing, other);
    undo->trigger();
    QCOMPARE(f.ws().Source, photo);
    QCOMPARE(f.ws().Drawing, drawn);
    QCOMPARE(f.ws().SourceName, std::string("grain.png"));
  }

  // The strokes of a Painting 4 drawing are forgotten, and the HD and SVG icons hidden,
  // by every change of the pictures the strokes did not make.
  void recordedStrokesBelongToTheirDrawing() {
    QTemporaryDir dir;
    Fixture f;
    f.open(WriteFixture(dir, "first.png", Grain(60, 40, 5)));
    auto painted = [&] {
      if (!f.draw(kPainting4Style)) return false;
      return f.strokesKept() && f.iconsShown();
    };
    using Change = std::function<void()>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"rotate", [&] { f.action("RotateRight")->trigger(); }},
        {"undo", [&] { f.action("Undo")->trigger(); }},
        {"invert", [&] { f.action("InvertColours")->trigger(); }},
        {"swap", [&] { f.action("SwapImages")->trigger(); }},
        {"another style's run", [&] { QVERIFY(f.draw(kNoEffectStyle, 0, 100)); }},
        {"paste",
         [&] {
           QApplication::clipboard()->setImage(QImage(20, 10, QImage::Format_RGB32));
           f.action("PasteImage")->trigger();
         }},
        {"open", [&] { f.open(WriteFixture(dir, "second.png", Grain(30, 50, 9))); }},
    };
    for (const auto& [name, change] : changes) {
      QVERIFY2(painted(), name);
      change();
      QVERIFY2(!f.strokesKept(), name);
      QVERIFY2(!f.iconsShown(), name);
    }
    // With the strokes gone, the replay and the export say so instead of using old ones.
    f.dialogs->messages.clear();
    f.form.ShowHighDefinitionWindow();
    f.form.ExportStrokesSvg();
    QCOMPARE(f.dialogs->messages.size(), 2);
    QVERIFY(f.dialogs->messages[0].startsWith("There are no brushstrokes"));
    QVERIFY(f.dialogs->messages[1].startsWith("There are no brushstrokes"));
  }
};

QTEST_MAIN(MainWindowHistoryTest)
#include "main_window_history_test.moc"
