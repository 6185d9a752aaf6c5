// The main window driven as a user drives it: opening a picture, a drawing run started as
// Draw! starts it, Cancel during a run, undo and redo, and the messages for bad input.
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "engine/saving.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/picture_io.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::MainWindow;

namespace {

constexpr int kNoEffectStyle = 14;
constexpr char kNoEffectName[] = "Frame, texture and text only";

void SetPixel(Bitmap& b, int x, int y, int r, int g, int bl) {
  uint8_t* p = b.pixel(x, y);
  p[0] = static_cast<uint8_t>(bl);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(r);
}

// Columns 0..3 in (200, 100, 60), the rest in (10, 30, 50); an odd width so rows are padded.
Bitmap TwoColourPicture(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      x < 4 ? SetPixel(b, x, y, 200, 100, 60) : SetPixel(b, x, y, 10, 30, 50);
  return b;
}

QString WriteFixture(const QTemporaryDir& dir, const QString& name, const Bitmap& picture) {
  return WritePngFixture(dir, name, picture);
}

// The brightness step of the no-effect style at luminosity L (amount p = L - 127):
// v + p*v div 100 for p <= 0, v + p*(255 - v) div 100 otherwise.
int Brightened(int v, int p) { return p <= 0 ? v + p * v / 100 : v + p * (255 - v) / 100; }

Bitmap BrightenedPicture(const Bitmap& source, int p) {
  Bitmap out = source;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      for (int c = 0; c < 3; ++c)
        out.pixel(x, y)[c] = static_cast<uint8_t>(Brightened(source.pixel(x, y)[c], p));
  return out;
}

struct Fixture : MainWindowFixture {
  void pickNoEffect(int slot, int value) {
    auto& model = form.state().model;
    model.SelectPosition(velloria::Style(kNoEffectStyle).styleListIndex);
    QCOMPARE(model.CurrentStyle, kNoEffectStyle);
    model.SetSliderValue(slot, value);
  }
  bool draw() { return drawNow(); }
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void drawingRunRoad() {
    QTemporaryDir dir;
    const Bitmap picture = TwoColourPicture(9, 5);
    Fixture f;
    f.open(WriteFixture(dir, "fixture.png", picture));
    QVERIFY(f.dialogs->errors.isEmpty());
    auto& state = f.form.state();
    QCOMPARE(state.ws.Source, picture);
    QCOMPARE(f.label("StatusLabel"), QString("fixture.png - 9x5 - 300 dpi"));
    const int before = state.history.Position();

    f.pickNoEffect(0, 77);  // luminosity 77: brightness -50 %, every channel halves
    QVERIFY(f.draw());
    QCOMPARE(f.form.lastRunResult().status, velloria::RunStatus::Completed);
    QCOMPARE(state.ws.Drawing, BrightenedPicture(picture, -50));
    QCOMPARE(state.ws.Drawing.pixel(0, 0)[2], uint8_t{100});
    QCOMPARE(state.ws.Drawing.pixel(8, 4)[0], uint8_t{25});
    QCOMPARE(state.ws.Source, picture);
    QCOMPARE(state.history.Position(), before + 1);
    QCOMPARE(state.history.KindAt(state.history.Position()), velloria::History::kDrawingStep);
    QCOMPARE(state.ws.DrawingCaption, std::string(kNoEffectName));
    QCOMPARE(f.label("StyleNameLabel"), QString(kNoEffectName) + "   ");
    // The run display is gone and the normal menu is back.
    QVERIFY(f.form.findChild<QWidget*>("MenuBar")->isVisible());
    QVERIFY(!f.form.findChild<QWidget*>("RunMenuBar")->isVisible());
    QVERIFY(!f.form.findChild<QLabel*>("PercentLabel")->isVisible());
    QVERIFY(f.form.lastRunLargestPumpGapMs() >= 0);
  }

  void cancelKeepsThePartialDrawing_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Interrupt process menu") << false;
    QTest::newRow("Escape key") << true;
  }
  void cancelKeepsThePartialDrawing() {
    QFETCH(bool, byEscape);
    QTemporaryDir dir;
    const Bitmap picture = Bitmap::Filled(16, 3000, velloria::RgbColour(200, 100, 60));
    Fixture f;
    f.open(WriteFixture(dir, "tall.png", picture));
    auto& state = f.form.state();
    // Saturation 100 (+100 %): m = 120, so (200, 100, 60) becomes (255, 80, 0), row by row,
    // reporting between rows.
    f.pickNoEffect(2, 100);
    const int before = state.history.Position();
    // The worker is held at a report point picked at random, the window's thread stops the
    // run there, and the worker goes on to its next check.
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    auto skips = std::make_shared<int>(QRandomGenerator::global()->bounded(50));
    auto& ctx = f.form.runContext();
    auto hold = std::make_shared<std::function<void()>>();
    *hold = [&, skips, hold] {
      // (a preview computing meanwhile passes it on)
      if (ctx.isPreview() || (*skips)-- > 0) {
        ctx.runAtNextReport(*hold);
        return;
      }
      held = true;
      while (!released) std::this_thread::yield();
    };
    QVERIFY(ctx.runAtNextReport(*hold));
    bool sent = false;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, [&] {
      if (sent || !held) return;
      sent = true;
      if (byEscape) {
        QTest::keyClick(&f.form, Qt::Key_Escape);
      } else {
        f.action("CancelRun")->trigger();
      }
      released = true;
    });
    poll.start();
    QVERIFY(f.draw());
    poll.stop();
    released = true;
    *hold = nullptr;
    QVERIFY(sent);
    QCOMPARE(f.dialogs->questions,
             QStringList{"Interrupt process (ESC)|Do you really wish to stop the process?"});
    QCOMPARE(f.form.lastRunResult().status, velloria::RunStatus::Stopped);
    // The partial drawing: finished rows saturated, the rest as the source, same size (no
    // frame, no text).
    const Bitmap& d = state.ws.Drawing;
    QCOMPARE(d.width(), picture.width());
    QCOMPARE(d.height(), picture.height());
    int saturatedRows = 0;
    for (int y = 0; y < d.height(); ++y) {
      const bool saturated = d.colourAt(0, y) == velloria::RgbColour(255, 80, 0);
      if (!saturated) QCOMPARE(d.colourAt(0, y), velloria::RgbColour(200, 100, 60));
      for (int x = 1; x < d.width(); ++x) QCOMPARE(d.colourAt(x, y), d.colourAt(0, y));
      if (saturated) {
        QCOMPARE(saturatedRows, y);  // the finished rows are the top ones
        ++saturatedRows;
      }
    }
    QVERIFY(saturatedRows >= 1);
    QVERIFY(saturatedRows < d.height());
    // The partial drawing is recorded like a finished one.
    QCOMPARE(state.history.Position(), before + 1);
    QCOMPARE(f.label("StyleNameLabel"), QString(kNoEffectName) + "   ");
    QVERIFY(f.form.findChild<QWidget*>("MenuBar")->isVisible());
  }

  void undoRedoAcrossAnOpenAndTwoRuns() {
    QTemporaryDir dir;
    const Bitmap picture = TwoColourPicture(9, 5);
    Fixture f;
    auto& ws = f.form.state().ws;
    const Bitmap sample = ws.Source;
    QVERIFY(!f.action("Undo")->isEnabled());
    f.open(WriteFixture(dir, "fixture.png", picture));
    f.pickNoEffect(0, 77);
    QVERIFY(f.draw());
    const Bitmap first = ws.Drawing;
    f.pickNoEffect(0, 177);  // brightness +50 %
    QVERIFY(f.draw());
    QCOMPARE(ws.Drawing, BrightenedPicture(picture, 50));
    QVERIFY(f.action("Undo")->isEnabled());
    QVERIFY(!f.action("Redo")->isEnabled());

    QAction* undo = f.action("Undo");
    QAction* redo = f.action("Redo");
    undo->trigger();
    QCOMPARE(ws.Drawing, first);
    QVERIFY(redo->isEnabled());
    undo->trigger();
    QCOMPARE(ws.Drawing, picture);
    QCOMPARE(ws.Source, picture);
    undo->trigger();  // the opening: both panes back to the start-up sample together
    QCOMPARE(ws.Source, sample);
    QCOMPARE(ws.Drawing, sample);
    QCOMPARE(ws.SourceName, std::string("Velloria image"));
    QVERIFY(f.label("StatusLabel").startsWith("Velloria image - "));
    QVERIFY(!undo->isEnabled());

    redo->trigger();
    QCOMPARE(ws.Source, picture);
    QCOMPARE(ws.Drawing, picture);
    QCOMPARE(f.label("StatusLabel"), QString("fixture.png - 9x5 - 300 dpi"));
    redo->trigger();
    QCOMPARE(ws.Drawing, first);
    redo->trigger();
    QCOMPARE(ws.Drawing, BrightenedPicture(picture, 50));
    QVERIFY(!redo->isEnabled());
    QCOMPARE(f.label("StyleNameLabel"), QString(kNoEffectName) + "   ");

    // A new run after an undo discards the redo chain.
    undo->trigger();
    QVERIFY(redo->isEnabled());
    QVERIFY(f.draw());
    QVERIFY(!redo->isEnabled());
  }

  void badInputIsToldAndChangesNothing() {
    QTemporaryDir dir;
    Fixture f;
    auto& state = f.form.state();
    const Bitmap source = state.ws.Source;
    const int position = state.history.Position();

    // An unreadable picture.
    QFile bad(dir.filePath("broken.jpg"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture at all");
    bad.close();
    f.open(bad.fileName());
    QCOMPARE(f.dialogs->errors.size(), 1);
    QVERIFY(f.dialogs->errors[0].startsWith("The picture could not be opened."));
    QCOMPARE(state.ws.Source, source);
    QCOMPARE(state.history.Position(), position);

    // A paste without a picture on the clipboard.
    QApplication::clipboard()->clear();
    f.action("PasteImage")->trigger();
    QCOMPARE(f.dialogs->errors.size(), 2);
    QCOMPARE(f.dialogs->errors[1], QString("The clipboard holds no picture to paste."));
    QCOMPARE(state.ws.Source, source);
    QCOMPARE(state.history.Position(), position);

    // A save into a folder that does not exist.
    f.dialogs->saveAnswer = {dir.filePath("missing/folder/out.jpg"), 1};
    f.action("SaveDrawing")->trigger();
    QCOMPARE(f.dialogs->proposedNames, QStringList{"Velloria image.jpg"});
    QCOMPARE(f.dialogs->errors.size(), 3);
    QVERIFY(f.dialogs->errors[2].startsWith("The drawing could not be saved"));

    // An existing file is replaced only after the question; declining keeps it.
    const QString existing = dir.filePath("kept.png");
    QFile keep(existing);
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    f.dialogs->overwriteAnswer = false;
    f.dialogs->saveAnswer = {existing, 2};
    f.action("SaveDrawing")->trigger();
    QCOMPARE(f.dialogs->warnings.size(), 1);
    QVERIFY(f.dialogs->warnings[0].startsWith("?|A file with this name already exists."));
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("old"));
    keep.close();
    QCOMPARE(f.dialogs->errors.size(), 3);
  }

  void pasteAndCopyGoThroughTheClipboard() {
    Fixture f;
    auto& state = f.form.state();
    Bitmap picture(3, 2);
    picture.fill(velloria::RgbColour(1, 2, 3));
    SetPixel(picture, 2, 1, 250, 128, 7);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    image.setPixelColor(2, 1, QColor(250, 128, 7));
    QApplication::clipboard()->setImage(image);
    f.action("PasteImage")->trigger();
    QVERIFY(f.dialogs->errors.isEmpty());
    QCOMPARE(state.ws.Source, picture);
    QCOMPARE(state.ws.Drawing, picture);
    QCOMPARE(state.ws.SourceName, std::string("Velloria image"));

    f.form.InvertImages();
    f.action("CopyDrawing")->trigger();
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(3, 2));
    QCOMPARE(copied.pixelColor(2, 1), QColor(5, 127, 248));
    QCOMPARE(copied.pixelColor(0, 0), QColor(254, 253, 252));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
