// The batch window driven as a user drives it: files added, dropped and removed, the output
// folder, the overwrite question, the style chosen in the parameters window with Draw!, the
// conversion beside the window, cancel inside a file, and the summary.
#include "app/batch_window.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "imaging/codecs/picture_io.h"
#include "parameters/parameters_window.h"
#include "windows/main_window_fixture.h"

using velloria::BatchWindow;
using velloria::Bitmap;

namespace {

constexpr uint32_t kSeed = 777;

// A picture with some structure to draw: smooth ramps crossed by a sine pattern.
Bitmap Pattern(int width, int height, int phase) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = picture.row(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<uint8_t>(x * 255 / width);
      row[3 * x + 1] = static_cast<uint8_t>(y * 255 / height);
      row[3 * x + 2] = static_cast<uint8_t>(128 + 120 * std::sin((x + phase) * 0.09 + y * 0.05));
    }
  }
  return picture;
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("fixture not written: %s", qPrintable(path));
  return path;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Serves events until `done`; no time limit (a hang shows as the test program's hang).
void WaitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct BatchFixture : MainWindowFixture {
  BatchWindow* batch = nullptr;

  BatchFixture() {
    action("Batch")->trigger();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<BatchWindow*>(window)) batch = found;
    if (batch == nullptr || !batch->isVisible()) qFatal("the batch window did not open");
  }

  velloria::ParametersWindow* parameters() {
    return qobject_cast<velloria::ParametersWindow*>(form.parametersWindow());
  }

  // Process, then `style` chosen in the parameters window and its Draw! pressed; returns
  // when the summary is shown.
  void convert(int style) {
    QSignalSpy finished(batch, &BatchWindow::batchFinished);
    batch->findChild<QPushButton*>("BatchProcess")->click();
    QVERIFY(batch->choosingParameters());
    QVERIFY(parameters()->isVisible());
    QCOMPARE(parameters()->windowModality(), Qt::ApplicationModal);
    auto& model = form.state().model;
    model.SelectPosition(velloria::Style(style).styleListIndex);
    QCOMPARE(model.CurrentStyle, style);
    parameters()->showModel();
    parameters()->findChild<QToolButton*>("DrawButton")->click();
    WaitUntil([&] { return !finished.isEmpty(); });
    QVERIFY(!batch->converting());
    QVERIFY(form.isEnabled());
    // Draw! went to the batch: the main window drew nothing meanwhile.
    QVERIFY(!form.runActive());
  }
};

}  // namespace

class BatchWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Three files, the middle one not a picture: the two pictures come out with the same
  // bytes as `velloria-cli batch` writes with the same style and seed, the broken one is
  // reported with its reason and does not stop the others.
  void convertsLikeTheCommandLine() {
    QTemporaryDir dir;
    const QString one = WritePngFixture(dir, "one.png", Pattern(96, 72, 0));
    const QString broken = WriteFile(dir.filePath("broken.jpg"), "this is not a JPEG file");
    std::string error;
    const QString two = dir.filePath("two.jpg");
    QVERIFY(velloria::WritePicture(two.toStdString(), Pattern(80, 100, 40),
                                   velloria::SaveFormat::Jpeg, 300, &error));
    QVERIFY(QDir(dir.path()).mkdir("window") && QDir(dir.path()).mkdir("cli"));
    const QString windowOut = dir.filePath("window"), cliOut = dir.filePath("cli");

    BatchFixture f;
    auto* filesBar = f.batch->findChild<QProgressBar*>("BatchFilesDone");
    QVERIFY(!filesBar->isTextVisible());  // no "0 of 1" over an empty list
    f.batch->addPaths({one, broken, two});
    QCOMPARE(filesBar->text(), QString("0 of 3 files"));
    f.batch->setOutputFolder(windowOut);
    f.batch->seedEveryFile(kSeed);
    f.convert(1);

    QProcess cli;
    cli.start(QString(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli",
              {"batch", one, broken, two, "--out", cliOut, "--style", "1", "--seed",
               QString::number(kSeed), "--jobs", "1", "--quiet"});
    QVERIFY(cli.waitForFinished(-1));
    QCOMPARE(cli.exitCode(), 1);  // one file failed

    const QStringList expected{"one_Velloria.png", "two_Velloria.jpg"};
    QCOMPARE(FilesIn(cliOut), expected);
    QCOMPARE(FilesIn(windowOut), expected);
    for (const QString& name : expected) {
      const QByteArray bytes = ReadFile(windowOut + "/" + name);
      QVERIFY2(!bytes.isEmpty() && bytes == ReadFile(cliOut + "/" + name), qPrintable(name));
    }
    const QString summary = f.batch->summary();
    QVERIFY2(summary.startsWith("Converted: 2, skipped: 0, failed: 1"), qPrintable(summary));
    // The reason follows the file's name, without its path a second time.
    QVERIFY2(summary.contains("Failed: broken.jpg: "), qPrintable(summary));
    QVERIFY2(!summary.contains(broken), qPrintable(summary));
    // The failed file stays listed for another try; the converted ones leave the list.
    QCOMPARE(f.batch->files(), QStringList{broken});
  }

  // Outputs that exist already: the check box replaces them unasked, otherwise the
  // question decides (OK replaces, Cancel keeps them and skips their pictures).
  void existingOutputsAndTheOverwriteQuestion() {
    struct Case {
      const char* name;
      bool boxChecked;
      bool answer;
      bool asked;
      bool replaced;
    };
    const Case cases[] = {
        {"question answered OK", false, true, true, true},
        {"question answered Cancel", false, false, true, false},
        {"box checked", true, false, false, true},
    };
    for (const Case& c : cases) {
      QTemporaryDir dir;
      const QString one = WritePngFixture(dir, "one.png", Pattern(40, 30, 0));
      const QString two = WritePngFixture(dir, "two.png", Pattern(40, 30, 9));
      QVERIFY(QDir(dir.path()).mkdir("out"));
      const QString out = dir.filePath("out");
      const QByteArray old = "an older drawing";
      WriteFile(out + "/one_Velloria.png", old);

      BatchFixture f;
      f.dialogs->overwriteAnswer = c.answer;
      f.batch->addPaths({one, two});
      f.batch->setOutputFolder(out);
      f.batch->findChild<QCheckBox*>("BatchOverwrite")->setChecked(c.boxChecked);
      f.convert(1);

      QCOMPARE(f.dialogs->warnings.size(), c.asked ? 1 : 0);
      if (c.asked) QVERIFY2(f.dialogs->warnings[0].contains("1 of the output files"), c.name);
      const QByteArray now = ReadFile(out + "/one_Velloria.png");
      QVERIFY2((now != old) == c.replaced, c.name);
      if (c.replaced) {
        QVERIFY2(velloria::ReadPictureFile((out + "/one_Velloria.png").toStdString()).ok(), c.name);
      }
      QVERIFY2(QFile::exists(out + "/two_Velloria.png"), c.name);
      QVERIFY2(f.batch->summary().contains("Skipped: one.png") == !c.replaced,
               qPrintable(f.batch->summary()));
    }
  }

  // Cancel while the second file is being drawn: the first output is whole, nothing of the
  // second or third is written (no half-written file, no temporary left), and the two are
  // still listed.
  void cancelInsideAFileKeepsFinishedFilesWhole() {
    QTemporaryDir dir;
    QStringList inputs;
    for (int i = 0; i < 3; ++i)
      inputs << WritePngFixture(dir, QString("p%1.png").arg(i), Pattern(640, 480, 30 * i));
    QVERIFY(QDir(dir.path()).mkdir("out"));
    const QString out = dir.filePath("out");

    BatchFixture f;
    f.batch->addPaths(inputs);
    f.batch->setOutputFolder(out);
    auto* list = f.batch->findChild<QListWidget*>("BatchFiles");
    auto* percent = f.batch->findChild<QProgressBar*>("BatchFilePercent");
    bool cancelled = false;
    QObject::connect(percent, &QProgressBar::valueChanged, f.batch, [&](int value) {
      if (!cancelled && list->currentRow() == 1 && value > 0 && value < 100) {
        cancelled = true;
        f.batch->findChild<QPushButton*>("BatchCancel")->click();
      }
    });
    f.convert(5);

    QVERIFY(cancelled);
    QCOMPARE(FilesIn(out), QStringList{"p0_Velloria.png"});
    const auto first = velloria::ReadPictureFile((out + "/p0_Velloria.png").toStdString());
    QVERIFY(first.ok());
    QCOMPARE(first.bitmap.width(), 640);
    QCOMPARE(first.bitmap.height(), 480);
    QVERIFY2(f.batch->summary().contains("Not converted (cancelled): 2"),
             qPrintable(f.batch->summary()));
    QCOMPARE(f.batch->files(), inputs.mid(1));
  }

  // Dropping onto the list: a folder adds its pictures by name (not its other files nor
  // its subfolders), files are added when they are pictures; the empty output folder
  // takes the first picture's folder.
  void droppedFilesAndFolders() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("holiday/inner"));
    const QString holiday = dir.filePath("holiday");
    const Bitmap small = Pattern(8, 6, 0);
    std::string error;
    QVERIFY(velloria::WritePicture((holiday + "/b.png").toStdString(), small,
                                   velloria::SaveFormat::Png, 300, &error));
    QVERIFY(velloria::WritePicture((holiday + "/A.JPG").toStdString(), small,
                                   velloria::SaveFormat::Jpeg, 300, &error));
    QVERIFY(velloria::WritePicture((holiday + "/inner/c.png").toStdString(), small,
                                   velloria::SaveFormat::Png, 300, &error));
    WriteFile(holiday + "/notes.txt", "not a picture");
    const QString loose = WritePngFixture(dir, "loose.png", small);
    const QString text = WriteFile(dir.filePath("readme.txt"), "text");

    struct Case {
      const char* name;
      QStringList dropped;
      QStringList listed;
      QString folder;
      bool leftOutShown;
    };
    const Case cases[] = {
        {"folder", {holiday}, {holiday + "/A.JPG", holiday + "/b.png"}, holiday + "/", false},
        {"files", {text, loose}, {loose}, dir.path() + "/", true},
    };
    for (const Case& c : cases) {
      BatchFixture f;
      QWidget* target = f.batch->findChild<QListWidget*>("BatchFiles")->viewport();
      QMimeData mime;
      QList<QUrl> urls;
      for (const QString& path : c.dropped) urls << QUrl::fromLocalFile(path);
      mime.setUrls(urls);
      QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      QVERIFY2(enter.isAccepted(), c.name);
      QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &drop);
      QCOMPARE(f.batch->files(), c.listed);
      QCOMPARE(f.batch->outputFolder(), c.folder);
      QCOMPARE(!f.batch->findChild<QLabel*>("BatchCurrentFile")->text().isEmpty(), c.leftOutShown);
    }
  }
};

QTEST_MAIN(BatchWindowTest)
#include "batch_window_test.moc"
