// The main window when what it is given would cost it its memory or its time: a picture
// too large for the memory left, a drawing run that would not fit, a start-up download from a
// server that stalls, and stored bounds that would put the window off the screen.
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "address_space_limit.h"
#include "engine/local_http_server.h"
#include "engine/run_memory.h"
#include "engine/saving.h"
#include "engine/settings_file.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/picture_io.h"
#include "windows/shown_main_window.h"

using velloria::Bitmap;

namespace {

Bitmap Marked(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.setColour(x, y, velloria::RgbColour(40 * x, 70 * y, 5));
  return b;
}

// The memory the drawing runs are told is available: a megabyte.
std::optional<uint64_t> OneMegabyte() { return uint64_t{1} << 20; }

// Serves the window's events until the run it started has ended.
void WaitForRunEnd(const QSignalSpy& finished) {
  while (finished.isEmpty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

class MainWindowHostileInputTest : public QObject {
  Q_OBJECT
 private slots:
  void aPictureWithoutTheMemoryForItLeavesTheWorkspace() {
    QTemporaryDir dir;
    // 3000 x 3000 takes 27 MB: it can be read in what is allowed, but not copied again.
    const Bitmap big = Bitmap::Filled(3000, 3000, velloria::RgbColour(9, 99, 199));
    const QString path = dir.filePath("big.png");
    QVERIFY(velloria::WritePicture(path.toStdString(), big, velloria::SaveFormat::Png, 0));
    ShownMainWindow f;
    const Bitmap source = f.form.state().ws.Source;
    const Bitmap drawing = f.form.state().ws.Drawing;
    const int position = f.form.state().history.Position();
    f.dialogs->openAnswer = path;
    {
      const AddressSpaceLimit limit(size_t{40} << 20);
      f.form.OpenPicture();
    }
    QCOMPARE(f.dialogs->errors.size(), 1);
    QVERIFY(f.dialogs->errors[0].endsWith(velloria::kPictureOutOfMemory));
    QCOMPARE(f.form.state().ws.Source, source);
    QCOMPARE(f.form.state().ws.Drawing, drawing);
    QCOMPARE(f.form.state().history.Position(), position);
  }

  void aDrawingThatWouldNotFitIsRefusedWithTheWorkspaceUnchanged() {
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.png");
    QVERIFY(
        velloria::WritePicture(path.toStdString(), Marked(60, 40), velloria::SaveFormat::Png, 0));
    ShownMainWindow f;
    f.dialogs->openAnswer = path;
    f.form.OpenPicture();
    auto& state = f.form.state();
    state.model.SelectPosition(velloria::Style(0).styleListIndex);
    const Bitmap source = state.ws.Source;
    const Bitmap drawing = state.ws.Drawing;
    const int position = state.history.Position();

    velloria::InstallAvailableMemorySource(&OneMegabyte);
    QSignalSpy finished(&f.form, &velloria::MainWindow::runFinished);
    f.form.RequestDrawing();
    WaitForRunEnd(finished);
    velloria::InstallAvailableMemorySource(nullptr);

    const QString needed = QString::fromStdString(velloria::GigabytesNeeded(
        velloria::EstimatedRunBytes(velloria::Style(0), 60, 40, /*recordsHistory=*/true)));
    QCOMPARE(f.dialogs->errors,
             QStringList{"This drawing needs about " + needed +
                         " GB of memory; 0.00 GB are available. Make the picture smaller (Edit > "
                         "Resize source image...) or close other programs."});
    QCOMPARE(state.ws.Source, source);
    QCOMPARE(state.ws.Drawing, drawing);
    QCOMPARE(state.history.Position(), position);
    QVERIFY(!f.form.runActive());

    // With the memory there again, the same request draws.
    finished.clear();
    f.form.RequestDrawing();
    WaitForRunEnd(finished);
    QCOMPARE(f.dialogs->errors.size(), 1);
    QCOMPARE(state.history.Position(), position + 1);
    QVERIFY(!(state.ws.Drawing == drawing));
  }

  void aStartupDownloadRunsBesideTheWindowAndCanBeCancelled() {
    std::map<std::string, velloria::LocalServer::Answer> routes;
    routes["/slow"].hang = true;
    routes["/pic.png"].body = velloria::EncodePng(Marked(3, 2));
    velloria::LocalServer server(routes);
    ShownMainWindow f;
    const Bitmap source = f.form.state().ws.Source;

    // The call returns at once; the progress window offers Cancel while the server says
    // nothing, and the main window goes on answering.
    f.form.LoadStartupArgument(server.url("/slow"));
    velloria::StartupDownload* download = f.form.startupDownload();
    QVERIFY(download != nullptr);
    QVERIFY(download->progressWindow()->isVisible());
    QTest::qWait(300);
    QVERIFY(!download->finished());
    QCOMPARE(f.form.state().ws.Source, source);
    QPushButton* cancel = download->progressWindow()->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(f.form.startupDownload() == nullptr);
    QVERIFY(f.dialogs->errors.isEmpty());  // cancelled on request: nothing to tell
    QCOMPARE(f.form.state().ws.Source, source);

    // A server that answers: the picture becomes the source once it has arrived.
    f.form.LoadStartupArgument(server.url("/pic.png"));
    QTRY_COMPARE(f.form.state().ws.Source, Marked(3, 2));
    QVERIFY(f.dialogs->errors.isEmpty());
    QTRY_VERIFY(f.form.startupDownload() == nullptr);
  }

  void storedBoundsOffTheScreenAreBroughtBack() {
    QTemporaryDir dir;
    const std::string path = dir.filePath("Velloria.ini").toStdString();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const velloria::WindowBounds cases[] = {
        {-5000, -5000, 300, 200},
        {-5000, 40, 300, 200},
        {screen.right() + 5000, screen.bottom() + 5000, 300, 200},
        {10, 10, 2000000000, 2000000000},
    };
    for (const velloria::WindowBounds& stored : cases) {
      velloria::Settings settings;
      settings.Window = stored;
      QVERIFY(velloria::SaveSettingsFile(path, settings, nullptr));
      ShownMainWindow f;
      f.form.setSettingsPath(path);
      f.form.LoadSettings();
      const QRect placed = f.form.geometry();
      QVERIFY2(screen.contains(placed.topLeft()), qPrintable(QString::number(stored.Left)));
      QVERIFY2(placed.width() <= screen.width() && placed.height() <= screen.height(),
               qPrintable(QString::number(stored.Width)));
    }
  }
};

QTEST_MAIN(MainWindowHostileInputTest)
#include "main_window_hostile_input_test.moc"
