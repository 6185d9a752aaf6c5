// The main window's files: the start-up argument, a file dropped on the source pane, saving
// the image in progress, the wallpaper command, and the settings file written on quit and
// read at the next start.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/main_window.h"
#include "app/wallpaper.h"
#include "engine/painting_strokes.h"
#include "engine/saving.h"
#include "engine/settings_file.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/picture_io.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::MainWindow;

namespace {

// Forwards to WritePngFixture. The result is used below as the written file's path.
QString WritePng(const QTemporaryDir& dir, const QString& name, const Bitmap& picture) {
  return WritePngFixture(dir, name, picture);
}

using Fixture = MainWindowFixture;

// These three stand in for the check WallpaperCommands makes for which programs are present:
// Everything reports every program, Nothing reports none, and OnlyFeh reports only feh.
bool Everything(const QString&) { return true; }
bool Nothing(const QString&) { return false; }
bool OnlyFeh(const QString& program) { return program == "feh"; }

}  // namespace

class MainWindowFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void startupArgumentLoadsAPicture() {
    QTemporaryDir dir;
    const Bitmap picture = Bitmap::Filled(7, 3, velloria::RgbColour(9, 99, 199));
    const QString path = WritePng(dir, "start.png", picture);
    Fixture f;
    f.form.LoadStartupArgument(path.toStdString());
    QCOMPARE(f.form.state().ws.Source, picture);
    // The command line names the full path in the status text.
    QCOMPARE(f.label("StatusLabel"), path + " - 7x3 - 300 dpi");
    QVERIFY(f.dialogs->errors.isEmpty());
  }

  // Each failing argument adds exactly one error, and an argument of unknown kind adds none. A
  // picture that cannot be read leaves the current source as it was.
  void startupArgumentFailuresAreTold() {
    QTemporaryDir dir;
    Fixture f;
    const Bitmap source = f.form.state().ws.Source;
    // Nothing listens on port 9 of this machine.
    f.form.LoadStartupArgument("http://127.0.0.1:9/picture.jpg");
    // The download finishes outside this call, so the error is awaited with QTRY_COMPARE rather
    // than checked at once.
    QTRY_COMPARE(f.dialogs->errors.size(), 1);  // the download runs beside the window
    QVERIFY(
        f.dialogs->errors[0].startsWith("The picture could not be downloaded from "
                                        "http://127.0.0.1:9/picture.jpg"));
    // A missing .vlr file gives the plain text "File not found". A missing .png adds one error of
    // other wording.
    f.form.LoadStartupArgument(dir.filePath("missing.vlr").toStdString());
    QCOMPARE(f.dialogs->errors.size(), 2);
    QCOMPARE(f.dialogs->errors[1], QString("File not found"));
    f.form.LoadStartupArgument(dir.filePath("missing.png").toStdString());
    QCOMPARE(f.dialogs->errors.size(), 3);
    QCOMPARE(f.form.state().ws.Source, source);
    f.form.LoadStartupArgument("notes.txt");  // of no known kind: ignored
    QCOMPARE(f.dialogs->errors.size(), 3);
  }

  void aFileDroppedOnTheSourcePane() {
    QTemporaryDir dir;
    const Bitmap picture = Bitmap::Filled(5, 4, velloria::RgbColour(1, 2, 3));
    const QString path = WritePng(dir, "dropped.png", picture);
    Fixture f;
    auto& state = f.form.state();
    const int position = state.history.Position();
    QWidget* pane = f.form.findChild<QWidget*>("SourceScroll");
    QVERIFY(pane->acceptDrops());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // The drag must be accepted on entry before the drop is sent, so that the pane's drop handling
    // is the path under test.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &drop);
    QVERIFY2(f.dialogs->errors.isEmpty(), qPrintable(f.dialogs->errors.join(";")));
    QCOMPARE(state.ws.Source, picture);
    // The new source and its drawing, one step.
    QCOMPARE(state.history.Position(), position + 1);
    QVERIFY(f.label("StatusLabel").startsWith("Velloria image - 5x4 - "));
    // The drawing pane takes no drops.
    QVERIFY(!f.form.findChild<QWidget*>("DrawingScroll")->acceptDrops());
  }

  // Opens a 16 x 400 picture, selects Style(14) with slider 2 at 100, and saves while the drawing
  // is still running.
  void saveTheImageInProgress() {
    QTemporaryDir dir;
    Fixture f;
    auto& state = f.form.state();
    const QString tall =
        WritePng(dir, "tall.png", Bitmap::Filled(16, 400, velloria::RgbColour(200, 100, 60)));
    f.dialogs->openAnswer = tall;
    f.form.OpenPicture();
    state.model.SelectPosition(velloria::Style(14).styleListIndex);
    state.model.SetSliderValue(2, 100);
    const QString out = dir.filePath("partial");
    f.dialogs->saveAnswer = {out, 1};
    bool saved = false;
    // An interval of 0 makes the timer fire on every pass of the event loop. The first pass that
    // finds a run active triggers the save, and saved keeps later passes from saving again.
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, [&] {
      if (saved || !f.form.runActive()) return;
      saved = true;
      f.form.findChild<QAction*>("SaveInProgress")->trigger();
    });
    poll.start();
    QSignalSpy finished(&f.form, &MainWindow::runFinished);
    f.form.RequestDrawing();
    // The run may take up to two minutes. The checks that follow need it to have finished.
    QVERIFY(finished.wait(120000));
    QVERIFY(saved);
    // Filter 1 appends ".jpg"; the picture is the drawing of that moment, source-sized.
    const velloria::PictureResult read = velloria::ReadPictureFile((out + ".jpg").toStdString());
    // The saved picture has the source's 16 x 400 size, whatever stage the drawing had reached.
    QVERIFY(read.bitmap.width() == 16 && read.bitmap.height() == 400);
    QCOMPARE(f.dialogs->proposedNames.size(), 1);
    QVERIFY(f.dialogs->proposedNames[0].startsWith("Velloria "));
    // The proposed name begins with "Velloria " and ends with the opened picture's base name.
    QVERIFY(f.dialogs->proposedNames[0].endsWith(" tall.jpg"));
  }

  void brushstrokesOfPainting4ExportAsSvg() {
    QTemporaryDir dir;
    Fixture f;
    auto& state = f.form.state();
    f.dialogs->openAnswer =
        WritePng(dir, "small.png", Bitmap::Filled(40, 30, velloria::RgbColour(30, 140, 200)));
    f.form.OpenPicture();
    f.dialogs->svgAnswer = dir.filePath("strokes.svg");
    // With no Painting 4 strokes, the export gives one message and writes no file.
    f.form.ExportStrokesSvg();  // nothing drawn with Painting 4 since the picture was opened
    QCOMPARE(f.dialogs->messages.size(), 1);
    QVERIFY(!QFileInfo::exists(f.dialogs->svgAnswer));

    // Style(7) is drawn to fill the stroke memo. The file must then hold one polygon per
    // remembered stroke and the picture's 40 x 30 size.
    state.model.SelectPosition(velloria::Style(7).styleListIndex);
    QSignalSpy finished(&f.form, &MainWindow::runFinished);
    f.form.RequestDrawing();
    QVERIFY(finished.wait(120000));
    const size_t strokes = velloria::PaintingStrokes().SvgMemo.size();
    QVERIFY(strokes > 0);
    f.form.ExportStrokesSvg();
    QFile file(f.dialogs->svgAnswer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith("<svg "));
    QVERIFY(text.contains("height=\"30\"") && text.contains("width=\"40\""));
    QVERIFY(text.trimmed().endsWith("</svg>"));
    QCOMPARE(static_cast<size_t>(text.count("<polygon ")), strokes);

    // A path inside a folder that does not exist gives exactly one error.
    f.dialogs->svgAnswer = dir.filePath("no such folder/strokes.svg");
    f.form.ExportStrokesSvg();
    QCOMPARE(f.dialogs->errors.size(), 1);
  }

  void wallpaperCommandsFollowTheDesktop() {
    const QString path = "/home/u/Documents/Velloria.bmp";
    auto gnome = velloria::WallpaperCommands("ubuntu:GNOME", path, &Everything);
    QCOMPARE(gnome.size(), size_t{3});
    QCOMPARE(gnome[0].program, QString("gsettings"));
    QCOMPARE(gnome[0].arguments,
             (QStringList{"set", "org.gnome.desktop.background", "picture-uri", "file://" + path}));
    QCOMPARE(gnome[2].arguments.last(), QString("stretched"));
    auto kde = velloria::WallpaperCommands("KDE", path, &Everything);
    QCOMPARE(kde.size(), size_t{1});
    QCOMPARE(kde[0].program, QString("plasma-apply-wallpaperimage"));
    // An unknown desktop falls back to feh when present, else nothing.
    auto other = velloria::WallpaperCommands("", path, &OnlyFeh);
    QCOMPARE(other.size(), size_t{1});
    QCOMPARE(other[0].arguments, (QStringList{"--bg-scale", path}));
    // Even a known desktop gives no commands when none of its programs is present.
    QVERIFY(velloria::WallpaperCommands("GNOME", path, &Nothing).empty());
  }

  void wallpaperWithoutADesktopCommandIsTold() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    // HOME and PATH point at an empty temporary folder, so no desktop tool can be found. The error
    // names the Velloria.bmp file.
    qputenv("HOME", home.path().toUtf8());
    qputenv("PATH", home.path().toUtf8());  // no desktop tools to be found
    qunsetenv("XDG_CURRENT_DESKTOP");
    {
      Fixture f;
      f.form.findChild<QAction*>("SetWallpaper")->trigger();
      QCOMPARE(f.dialogs->errors.size(), 1);
      QVERIFY(f.dialogs->errors[0].startsWith("This desktop offers no way to set the wallpaper"));
      QVERIFY(f.dialogs->errors[0].contains("Velloria.bmp"));
    }
    qputenv("HOME", oldHome);
    qputenv("PATH", oldPath);
    // XDG_CURRENT_DESKTOP is put back only when it held a value. An unset variable and an empty
    // one are both left unset.
    if (!oldDesktop.isEmpty()) qputenv("XDG_CURRENT_DESKTOP", oldDesktop);
  }

  void settingsAreWrittenOnQuitAndReadAtStart() {
    QTemporaryDir dir;
    const std::string path = dir.filePath("Velloria.ini").toStdString();
    {
      Fixture f;
      f.form.setSettingsPath(path);
      f.form.state().ws.OpenFolder = "/pictures/holiday";
      f.form.state().ws.SaveParametersInFilename = true;
      f.form.state().model.Options.TextureNumber = 4;
      f.form.setGeometry(50, 60, 900, 640);
      f.form.close();
    }
    const velloria::Settings written = velloria::LoadSettingsFile(path);
    QCOMPARE(written.OpenFolder, std::string("/pictures/holiday"));
    QVERIFY(written.SaveParametersInFilename);
    QCOMPARE(written.TextureNumber, 4);
    QCOMPARE(written.Window.Width, 900);
    // SkinNumber is expected to be 3 although this test never sets it.
    QCOMPARE(written.SkinNumber, 3);

    // A fresh window reads the file back with LoadSettings and takes over the folder, the
    // long-name flag and texture 4.
    Fixture next;
    next.form.setSettingsPath(path);
    next.form.LoadSettings();
    QCOMPARE(next.form.state().ws.OpenFolder, std::string("/pictures/holiday"));
    QVERIFY(next.form.state().ws.SaveParametersInFilename);
    QCOMPARE(next.form.state().model.Options.TextureNumber, 4);
  }
};

QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
