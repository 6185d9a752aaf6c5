// The same photograph drawn with the same style, parameters and seed gives the same bytes in
// the main window (opened with Open, drawn with Draw!) and through `velloria-cli draw`. The
// two paths take their source through different front doors; this catches any workspace
// state (mean colour, resolution, name) that one of them forgets to set.
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/main_window.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/picture_io.h"
#include "windows/scripted_dialogs.h"

using velloria::Bitmap;
using velloria::MainWindow;
using velloria::ParamRow;

namespace {

constexpr uint32_t kSeed = 4242;

struct Case {
  int style;
  std::optional<ParamRow> params;  // the style's defaults when empty
};

// Every style at its defaults, and the settings known to read the source's mean colour:
// the "No effect" contrast above the middle sharpens through the detail enhancement,
// which pulls every pixel towards the mean.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int style = 0; style < velloria::kStyleCount; ++style) cases.push_back({style, {}});
  cases.push_back({14, ParamRow{128, 200, 50, 128, 0}});
  cases.push_back({14, ParamRow{90, 255, 80, 200, 120}});
  return cases;
}

QString ParamsArgument(const ParamRow& params) {
  QStringList parts;
  for (int32_t value : params) parts << QString::number(value);
  return parts.join(',');
}

}  // namespace

class SameDrawingPathsTest : public QObject {
  Q_OBJECT
 private slots:
  void windowAndCommandLineDrawTheSameBytes() {
    const QString photo = QString(VELLORIA_TEST_DATA) + "/photo.jpg";
    const QString cli = QString(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli";
    QTemporaryDir dir;
    auto* dialogs = new ScriptedDialogs;
    MainWindow form{std::unique_ptr<velloria::Dialogs>(dialogs)};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto& model = form.state().model;
    QStringList differing;

    for (const Case& c : Cases()) {
      const QString name = QString("style %1%2").arg(c.style).arg(c.params ? " (set)" : "");
      dialogs->openAnswer = photo;
      form.findChild<QAction*>("OpenPicture")->trigger();
      QVERIFY2(dialogs->errors.isEmpty(), qPrintable(dialogs->errors.join('\n')));

      model.SelectPosition(velloria::Style(c.style).styleListIndex);
      QCOMPARE(model.CurrentStyle, c.style);
      if (c.params) model.ParamValues[c.style] = *c.params;
      const ParamRow params = model.CurrentParams();

      QSignalSpy finished(&form, &MainWindow::runFinished);
      form.SeedNextRun(kSeed);
      form.RequestDrawing(0);
      QVERIFY2(finished.wait(120000), qPrintable(name));
      // Emergence ends itself early when no shape improves the picture (a stopped run, in
      // both paths alike); refusals and failures are faults here.
      const velloria::RunStatus status = form.lastRunResult().status;
      QVERIFY2(status == velloria::RunStatus::Completed || status == velloria::RunStatus::Stopped,
               qPrintable(name));

      const QString out = dir.filePath(QString("cli_%1.png").arg(c.style));
      QProcess run;
      run.start(cli, {"draw", photo, out, "--style", QString::number(c.style), "--params",
                      ParamsArgument(params), "--seed", QString::number(kSeed), "--overwrite",
                      "--quiet"});
      QVERIFY(run.waitForFinished(120000));
      QVERIFY2(run.exitCode() == 0, qPrintable(name + ": " + run.readAllStandardError()));
      const velloria::PictureResult drawn = velloria::ReadPictureFile(out.toStdString());
      QVERIFY2(drawn.ok(), qPrintable(name));
      if (drawn.bitmap != form.state().ws.Drawing) differing << name;
    }
    QVERIFY2(differing.isEmpty(), qPrintable("different bytes: " + differing.join(", ")));
  }
};

QTEST_MAIN(SameDrawingPathsTest)
#include "same_drawing_paths_test.moc"
