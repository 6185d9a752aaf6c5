// What a session keeps: saving the drawing under the name and type the user means, the
// style and options remembered for the next start, and the questions before quitting
// would lose a drawing or stop a run.
#include <QFile>
#include <QTimer>

#include "engine/remembered_work.h"
#include "imaging/codecs/picture_io.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::MainWindow;
using velloria::SaveQuestionAnswer;

namespace {

constexpr int kNoEffectStyle = 14;

struct Fixture : MainWindowFixture {
  void save(const QString& name, int filter) {
    dialogs->saveAnswer = {name, filter};
    action("SaveDrawing")->trigger();
  }
};

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class MainWindowSessionTest : public QObject {
  Q_OBJECT
 private slots:
  // "name.png" typed while the type box says JPEG is written as name.png, a PNG with
  // three channels; the dialog then opens with PNG and a .png name; the zoom stays.
  void aTypedExtensionChoosesTheFormat() {
    QTemporaryDir dir;
    Fixture f;
    f.form.setZoom(50);
    f.save(dir.filePath("name.png"), 1);
    QVERIFY(f.dialogs->errors.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("name.png.jpg")));
    const QByteArray png = FileBytes(dir.filePath("name.png"));
    QVERIFY(png.startsWith("\x89PNG"));
    QCOMPARE(int(png[25]), 2);  // colour type RGB: an opaque drawing carries no alpha
    const velloria::PictureResult back =
        velloria::ReadPictureFile(dir.filePath("name.png").toStdString());
    QVERIFY(back.ok());
    QCOMPARE(back.bitmap, f.form.state().ws.Drawing);
    QCOMPARE(f.form.zoom(), 50);

    f.save(dir.filePath("second"), 1);  // what the dialog was opened with is recorded
    QCOMPARE(f.dialogs->offeredFilters, (QList<int>{1, 2}));
    QVERIFY(f.dialogs->proposedNames[1].endsWith(".png"));
    QVERIFY(f.dialogs->proposedNames[0].endsWith(".jpg"));

    f.save(dir.filePath("third.bmp"), 2);
    QVERIFY(FileBytes(dir.filePath("third.bmp")).startsWith("BM"));
    QVERIFY(!QFile::exists(dir.filePath("third.bmp.png")));
  }

  // The style, its parameters and the finishing options come back at the next start from
  // a parameter file beside the settings file.
  void theLastStyleAndOptionsAreRemembered() {
    QTemporaryDir dir;
    const std::string settingsPath = dir.filePath("Velloria.ini").toStdString();
    const int style = 5;
    {
      Fixture f;
      f.form.setSettingsPath(settingsPath);
      auto& model = f.form.state().model;
      model.SelectPosition(velloria::Style(style).styleListIndex);
      for (int slot = 0; slot < velloria::kParamCount; ++slot) {
        const auto& param = model.Param(slot);
        model.SetSliderValue(slot, param.min + (param.max - param.min) / 3);
      }
      model.Options.SoftenEdges = true;
      model.Options.Texture = true;
      model.Options.TextureNumber = 6;
      model.Options.TextureStrength = 40;
      f.form.close();
    }
    Fixture next;
    next.form.setSettingsPath(settingsPath);
    next.form.LoadSettings();
    const auto& model = next.form.state().model;
    QCOMPARE(model.CurrentStyle, style);
    for (int slot = 0; slot < velloria::kParamCount; ++slot) {
      const auto& param = model.Param(slot);
      if (param.hidden) continue;
      QCOMPARE(model.CurrentParams()[slot], param.min + (param.max - param.min) / 3);
    }
    QVERIFY(model.Options.SoftenEdges);
    QVERIFY(model.Options.Texture);
    QCOMPARE(model.Options.TextureNumber, 6);
    QCOMPARE(model.Options.TextureStrength, 40);
    // The settings file keeps its own lines; the work is in its own parameter file.
    QCOMPARE(next.form.rememberedWorkPath(), dir.filePath("LastWork.vlr").toStdString());
    QVERIFY(!FileBytes(dir.filePath("Velloria.ini")).contains(velloria::kFinishingOptionsHeader));
    QVERIFY(FileBytes(dir.filePath("LastWork.vlr")).contains(velloria::kFinishingOptionsHeader));
    QVERIFY(next.dialogs->errors.isEmpty());
  }

  // Quitting with a drawing changed since it was saved asks first: Cancel keeps the
  // window, Save saves, Don't save quits. A saved drawing quits without a question.
  void quittingAsksBeforeAChangedDrawingIsLost() {
    QTemporaryDir dir;
    Fixture f;
    f.form.close();  // the start-up pictures: nothing to lose
    QVERIFY(f.dialogs->saveQuestions.isEmpty());
    f.form.show();
    QVERIFY(f.draw(kNoEffectStyle, 0, 77));
    QVERIFY(f.form.drawingUnsaved());

    f.dialogs->saveChangesAnswer = SaveQuestionAnswer::Cancel;
    QVERIFY(!f.form.close());
    QVERIFY(f.form.isVisible());
    QCOMPARE(f.dialogs->saveQuestions.size(), 1);

    // Save, but the save dialog is cancelled: still open.
    f.dialogs->saveChangesAnswer = SaveQuestionAnswer::Save;
    f.dialogs->saveAnswer = {};
    QVERIFY(!f.form.close());
    QVERIFY(f.form.isVisible());

    f.dialogs->saveAnswer = {dir.filePath("kept.png"), 2};
    QVERIFY(f.form.close());
    QVERIFY(QFile::exists(dir.filePath("kept.png")));
    QVERIFY(!f.form.drawingUnsaved());

    f.form.show();
    const int asked = f.dialogs->saveQuestions.size();
    QVERIFY(f.form.close());  // saved: no question
    QCOMPARE(f.dialogs->saveQuestions.size(), asked);

    f.form.show();
    QVERIFY(f.draw(kNoEffectStyle, 0, 177));
    f.dialogs->saveChangesAnswer = SaveQuestionAnswer::Discard;
    QVERIFY(f.form.close());
    QCOMPARE(f.dialogs->saveQuestions.size(), asked + 1);
  }

  // Closing during a run asks before the run is stopped; Cancel lets it go on.
  void closingDuringARunAsksFirst() {
    Fixture f;
    f.form.state().ws.Source = Bitmap::Filled(16, 400, velloria::RgbColour(200, 100, 60));
    f.form.state().ws.UpdateSizes();
    f.dialogs->okAnswer = false;
    bool closed = true;
    bool asked = false;
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, [&] {
      if (asked || !f.form.runActive()) return;
      asked = true;
      closed = f.form.close();
    });
    poll.start();
    QVERIFY(f.draw(kNoEffectStyle, 2, 100));
    poll.stop();
    QVERIFY(asked);
    QVERIFY(!closed);
    QCOMPARE(f.dialogs->questions, QStringList{"Quit|A drawing is being made. Stop it and quit?"});
    QCOMPARE(f.form.lastRunResult().status, velloria::RunStatus::Completed);
    QVERIFY(f.form.isVisible());
  }
};

QTEST_MAIN(MainWindowSessionTest)
#include "main_window_session_test.moc"
