// The main window's side of the parameters window: "Load parameters" with Ctrl held reopens
// the pictures the file names (and says which one is gone), and the pointer on a style entry
// shows that style's sample beside the list.
#include <QApplication>
#include <QMouseEvent>

#include "app/style_sample_popup.h"
#include "engine/parameter_files.h"
#include "engine/style_samples.h"
#include "parameters/entry_list.h"
#include "parameters/family_stack.h"
#include "parameters/parameters_window.h"
#include "ui/qt_pictures.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::ParametersWindow;
using velloria::RgbColour;

// Each test gets a new main window from init() and loses it in cleanup(), so no picture or hook
// set in one test reaches the next.
class ParametersHooksTest : public QObject {
  Q_OBJECT
 private:
  // Rebuilt for each test by init(). It owns the dialogs object whose recorded errors the tests
  // read.
  std::unique_ptr<MainWindowFixture> main_;
  // Lives as long as the test object, so files written by one test stay on disk for the later
  // ones. The tests use different picture names, while "work.vlr" is written again by each load().
  QTemporaryDir dir_;

  // Callers use the result without a null check, so the tests assume the main window's parameters
  // window is a ParametersWindow.
  ParametersWindow* parameters() {
    return qobject_cast<ParametersWindow*>(main_->form.parametersWindow());
  }
  // A parameter file naming `source` and `result`, loaded with Ctrl held or not.
  void load(const QString& source, const QString& result, bool ctrl) {
    // The same file name on every call: a second load() writes over the first one's file.
    const QString path = dir_.filePath("work.vlr");
    std::string error;
    // The file records the current model together with the two picture paths. If the save fails,
    // QVERIFY leaves load() at once, before any hook is set or the action is triggered.
    QVERIFY(velloria::SaveParameterFile(path.toStdString(), main_->form.state().model,
                                        source.toStdString(), result.toStdString(), error));
    // With this hook in place the trigger opens no file dialog and reads `path`. The lambda holds
    // a copy of the path, so it stays valid after load() returns.
    parameters()->chooseParameterFile() = [path](QWidget*) { return path; };
    // The Ctrl state is read through this hook, so the test chooses it without pressing a key.
    parameters()->ctrlHeld() = [ctrl] { return ctrl; };
    // The tests read the state right after this call, so they rely on the load, and any reopening
    // of pictures, being done by the time trigger() returns.
    parameters()->findChild<QAction*>("LoadParameters")->trigger();
  }
  // Searches the top-level widgets on each call and returns the first StyleSamplePopup found. It
  // returns nullptr while no popup has been created yet.
  velloria::StyleSamplePopup* popup() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* p = qobject_cast<velloria::StyleSamplePopup*>(w)) return p;
    }
    return nullptr;
  }

 private slots:
  void init() { main_ = std::make_unique<MainWindowFixture>(); }
  void cleanup() { main_.reset(); }

  // The same file is loaded twice, first without Ctrl and then with it. Only the second load may
  // replace the pictures.
  void ctrlReopensTheSourceAndTheResult() {
    const QString source =
        WritePngFixture(dir_, "source.png", Bitmap::Filled(30, 20, RgbColour(200, 0, 0)));
    const QString result =
        WritePngFixture(dir_, "result.png", Bitmap::Filled(30, 20, RgbColour(0, 0, 200)));
    load(source, result, false);
    // This check can tell the two loads apart only because the start picture is not 30 pixels
    // wide.
    QVERIFY(main_->form.state().ws.SourceWidth != 30);
    load(source, result, true);
    // Bitmaps are compared by content: the source is red and the drawing is blue, so swapping them
    // would also fail.
    QCOMPARE(main_->form.state().ws.Source, Bitmap::Filled(30, 20, RgbColour(200, 0, 0)));
    QCOMPARE(main_->form.state().ws.Drawing, Bitmap::Filled(30, 20, RgbColour(0, 0, 200)));
    QVERIFY(main_->label("StatusLabel").contains("source.png"));
    QVERIFY(main_->dialogs->errors.isEmpty());
  }

  // `gone` is never written. The kept picture exists, yet the test expects nothing to be opened.
  void aGonePictureIsNamedAndNothingOpens() {
    const QString source =
        WritePngFixture(dir_, "kept.png", Bitmap::Filled(30, 20, RgbColour(200, 0, 0)));
    const QString gone = dir_.filePath("deleted.png");
    const Bitmap before = main_->form.state().ws.Source;
    load(source, gone, true);
    // Exactly one error is expected, and it must contain the full path of the missing file.
    QCOMPARE(main_->dialogs->errors.size(), 1);
    QVERIFY2(main_->dialogs->errors.first().contains(gone),
             qPrintable(main_->dialogs->errors.first()));
    // The source is unchanged, so the existing kept.png was not opened either.
    QCOMPARE(main_->form.state().ws.Source, before);
  }

  void thePointerOnAnEntryShowsItsStyleSample() {
    // Waits for the main window's commands to finish before the parameters window is opened.
    QTRY_VERIFY(!main_->form.commandsBusy());
    main_->form.ShowParametersWindow();
    QTRY_VERIFY(parameters()->isVisible());
    velloria::FamilyStack& stack = parameters()->familyStack();
    QTRY_VERIFY(!stack.animating());
    // The heading is clicked only when the family is closed, because the family has to be open
    // afterwards.
    if (!stack.isOpen(velloria::Family::Painting)) stack.headingClicked(velloria::Family::Painting);
    velloria::EntryList* list = stack.list(velloria::Family::Painting);
    QTRY_VERIFY(stack.isOpen(velloria::Family::Painting) && !stack.animating());
    QVERIFY(list->isVisible());
    // Row 1 is the second entry. The move is aimed at the centre of its rectangle in viewport
    // coordinates.
    const QRect row = list->visualItemRect(list->item(1));
    // A move with no button held, sent straight to the viewport, is a plain hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(row.center()),
                     list->viewport()->mapToGlobal(QPointF(row.center())), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QVERIFY(popup() != nullptr);
    QVERIFY(popup()->isVisible());
    // Maps the family and row to a style and takes its number, which is the same entry the pointer
    // is on.
    const int style = velloria::StyleAtListEntry(velloria::Family::Painting, 1)->number;
    // Builds the expected picture the way the popup shows it: scaled to a kPictureSide square,
    // ignoring the aspect ratio, with smooth scaling. QCOMPARE on QImage checks every pixel, so
    // any other scaling fails.
    const QImage expected = velloria::ToQImage(velloria::DrawStyleSample(style))
                                .scaled(velloria::StyleSamplePopup::kPictureSide,
                                        velloria::StyleSamplePopup::kPictureSide,
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(popup()->sample(), expected);
    // Beside the list, right of it.
    QVERIFY(popup()->x() > list->mapToGlobal(QPoint(list->width(), 0)).x());
    // Leaving the list closes it.
    QEvent leave(QEvent::Leave);
    // The Leave event goes to the list itself, not to its viewport.
    QApplication::sendEvent(list, &leave);
    QVERIFY(!popup()->isVisible());
  }
};

QTEST_MAIN(ParametersHooksTest)
#include "parameters_hooks_test.moc"
