// The main window's views driven with the mouse: panning with its glide, the zoom icons and
// the zoom edit, the fullscreen view, the context menus, the stop marker and cropping.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <functional>
#include <vector>

#include "app/fullscreen_view.h"
#include "app/main_window.h"
#include "app/picture_pane.h"
#include "app/view_rules.h"
#include "windows/scripted_dialogs.h"

using velloria::MainWindow;

namespace {

void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

struct Fixture {
  ScriptedDialogs* dialogs = new ScriptedDialogs;
  MainWindow form{std::unique_ptr<velloria::Dialogs>(dialogs)};
  Fixture() {
    form.resize(1024, 700);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qFatal("main window not exposed");
  }
  QWidget* child(const char* name) { return form.findChild<QWidget*>(name); }
  // A left drag on `w` from `from` by `step` in one move.
  void drag(QWidget* w, QPoint from, QPoint step) {
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, from + step, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, from + step, Qt::LeftButton, Qt::NoButton);
  }
  void clickIcon(int index, Qt::MouseButton button) {
    QWidget* bar = child("IconBar");
    const int left = index >= 15 ? bar->width() - 37 - (17 - index) * 38 : 5 + (index - 1) * 38;
    const QPoint at(left + 16, bar->height() / 2);
    SendMouse(bar, QEvent::MouseButtonPress, at, button, button);
    SendMouse(bar, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
};

}  // namespace

class MainWindowViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void panMovesBothPicturesAndAFlickGlides() {
    Fixture f;
    QWidget* image1 = f.child("SourcePicture");
    QWidget* image2 = f.child("DrawingPicture");
    QWidget* pane2 = f.child("DrawingScroll");
    // The 640 x 480 sample is wider than its pane and lower than it.
    QVERIFY(image2->width() > pane2->width());
    QVERIFY(image2->height() < pane2->height() - 60);
    const QPoint start1 = image1->pos();
    const QPoint start2 = image2->pos();
    f.drag(image2, {100, 100}, {-30, -20});
    QCOMPARE(image2->pos(), start2 + QPoint(-30, -20));
    QCOMPARE(image1->pos(), start1 + QPoint(-30, -20));
    // The flick (velocity twice the move) glides on and comes to rest inside the bounds.
    QVERIFY(f.form.glideRunning());
    QCOMPARE(f.form.glideVelocity(), QPoint(-60, -40));
    QTRY_VERIFY_WITH_TIMEOUT(!f.form.glideRunning(), 20000);
    QCOMPARE(image2->x(), pane2->width() - image2->width());  // stopped at the right edge
    QVERIFY(image2->y() >= 0);
    // A slow drag does not glide.
    f.drag(image2, {100, 100}, {5, 3});
    QVERIFY(!f.form.glideRunning());
  }

  void zoomIconsAndTheZoomEdit() {
    Fixture f;
    QWidget* image1 = f.child("SourcePicture");
    f.form.setZoom(150);
    QCOMPARE(image1->width(), 960);
    f.clickIcon(15, Qt::RightButton);
    QCOMPARE(f.form.zoom(), 50);
    QCOMPARE(image1->size(), QSize(320, 240));
    QCOMPARE(f.form.findChild<QLabel*>("ZoomLabel")->text(), QString("50 %"));
    f.clickIcon(17, Qt::RightButton);
    QCOMPARE(f.form.zoom(), 150);
    f.clickIcon(16, Qt::LeftButton);
    QCOMPARE(f.form.zoom(), 100);
    f.clickIcon(16, Qt::RightButton);  // fit the narrower pane
    QCOMPARE(f.form.zoom(), f.form.FitZoomForPanes(false));
    QVERIFY(f.form.zoom() < 100);

    auto* edit = f.form.findChild<QLineEdit*>("ZoomEdit");
    QLabel* label = f.form.findChild<QLabel*>("ZoomLabel");
    const int before = f.form.zoom();
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(edit->isVisible());
    edit->setText("3");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.form.zoom(), before);  // below 5: ignored
    QVERIFY(!edit->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    edit->setText("250");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.form.zoom(), 250);
  }

  void doubleClickOpensTheFullscreenView() {
    Fixture f;
    QWidget* image2 = f.child("DrawingPicture");
    SendMouse(image2, QEvent::MouseButtonDblClick, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    velloria::FullscreenView* view = f.form.fullscreenView();
    QVERIFY(view->isVisible());
    const QRect screen = view->geometry();
    const velloria::FitRect fit =
        velloria::FullscreenFit(screen.width(), screen.height(), 640, 480);
    QCOMPARE(view->shownRect(), QRect(fit.left, fit.top, fit.width, fit.height));
    QCOMPARE(view->shownImage().size(), QSize(fit.width, fit.height));
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(!view->isVisible());
    // The closing click does not start a pan until the view is fully gone.
    QVERIFY(view->isShownOrClosing());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isShownOrClosing(), 5000);
  }

  void contextMenusOfThePanes() {
    Fixture f;
    QStringList seen;
    auto readMenu = [&seen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      seen << menu->objectName();
      for (QAction* a : menu->actions()) seen << a->text();
      menu->close();
    };
    QTimer::singleShot(50, readMenu);
    SendMouse(f.child("SourcePicture"), QEvent::MouseButtonPress, {10, 10}, Qt::RightButton,
              Qt::RightButton);
    QTimer::singleShot(50, readMenu);
    SendMouse(f.child("DrawingPicture"), QEvent::MouseButtonPress, {10, 10}, Qt::RightButton,
              Qt::RightButton);
    QCOMPARE(seen, (QStringList{"SourceMenu", "Open a picture", "Paste image from clipboard",
                                "DrawingMenu", "Save the drawing as…", "Copy drawing to clipboard",
                                "Swap left and right images"}));
  }

  void draggingTheStopMarkerSetsTheStopPercentage() {
    Fixture f;
    QWidget* panel = f.child("StatusPanel");
    QWidget* marker = f.child("StopCursor");
    marker->show();
    QCOMPARE(f.form.findChild<QLabel*>("StopPercentEdit")->text(), QString("100"));
    const int target = panel->width() / 2 + 10;  // pointer x in the status bar
    SendMouse(marker, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(marker, QEvent::MouseMove, marker->mapFrom(panel, QPoint(target, 5)), Qt::NoButton,
              Qt::LeftButton);
    SendMouse(marker, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    const int left = target - 10;
    const int percent = (left * 100 + 1500) / panel->width();
    QCOMPARE(marker->x(), left);
    QCOMPARE(f.form.findChild<QLabel*>("StopPercentEdit")->text(), QString::number(percent));
    QCOMPARE(f.form.runContext().StopPercent, percent);
  }

  void aWorkingPictureShowsInTheDrawingPane() {
    Fixture f;
    auto& ws = f.form.state().ws;
    QWidget* image2 = f.child("DrawingPicture");
    // A working picture of the drawing's size: left half red, right half blue.
    velloria::Bitmap working(ws.DrawingWidth, ws.DrawingHeight);
    for (int y = 0; y < working.height(); ++y)
      for (int x = 0; x < working.width(); ++x)
        working.setColour(x, y,
                          x < working.width() / 2 ? velloria::RgbColour(255, 0, 0)
                                                  : velloria::RgbColour(0, 0, 255));
    f.form.runContext().RefreshDrawing(working);
    auto* view = qobject_cast<velloria::PictureView*>(image2);
    QVERIFY(view->hasStandIn());
    const QImage shown = image2->grab().toImage();
    const QRect visible = image2->visibleRegion().boundingRect();
    QCOMPARE(shown.pixelColor(visible.left() + 2, visible.center().y()),
             visible.left() + 2 < image2->width() / 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    QCOMPARE(shown.pixelColor(visible.right() - 2, visible.center().y()), QColor(0, 0, 255));
    // The drawing itself is shown again when the run hands the pane its drawing.
    f.form.runContext().RefreshDrawing(ws.Drawing);
    QVERIFY(!view->hasStandIn());
  }

  // The panes zoom while a run draws on its worker: the wheel, the zoom icons and the
  // keypad act on the copies the panes show, never on the pictures the run writes.
  void thePanesZoomDuringARun() {
    Fixture f;
    auto* source = qobject_cast<velloria::PictureView*>(f.child("SourcePicture"));
    auto* drawing = qobject_cast<velloria::PictureView*>(f.child("DrawingPicture"));
    const QSize sourceSize(f.form.state().ws.SourceWidth, f.form.state().ws.SourceHeight);
    // The stop question at 1 % holds the run on its worker while the window answers it.
    f.form.ShowStopPercent(1);
    f.dialogs->okAnswer = false;
    struct Seen {
      bool running, showsCopies;
      int zoom;
      QSize sourceView;
    };
    std::vector<Seen> seen;
    auto look = [&] {
      seen.push_back({f.form.runActive() && f.form.runContext().Processing,
                      source->picture() == nullptr && drawing->picture() == nullptr, f.form.zoom(),
                      source->size()});
    };
    f.dialogs->whileAsking = [&] {
      look();
      QWheelEvent wheel(QPointF(10, 10), QPointF(f.form.mapToGlobal(QPoint(10, 10))), QPoint(),
                        QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&f.form, &wheel);
      look();
      f.clickIcon(15, Qt::RightButton);
      look();
      QTest::keyClick(&f.form, Qt::Key_Plus, Qt::KeypadModifier);
      look();
    };
    QSignalSpy finished(&f.form, &MainWindow::runFinished);
    QVERIFY(f.form.StartStyleRun());
    while (finished.isEmpty()) finished.wait(1000);
    QCOMPARE(f.dialogs->questions.size(), 1);
    QCOMPARE(seen.size(), size_t{4});
    auto scaled = [&](int zoom) {
      return QSize(sourceSize.width() * zoom / 100, sourceSize.height() * zoom / 100);
    };
    using velloria::ClampZoom;
    const int zoomedOut = ClampZoom(velloria::ZoomOutClick(104));
    const int zooms[4] = {100, 104, zoomedOut, ClampZoom(velloria::ZoomInClick(zoomedOut))};
    for (size_t i = 0; i < seen.size(); ++i) {
      QVERIFY(seen[i].running);
      QVERIFY(seen[i].showsCopies);
      QCOMPARE(seen[i].zoom, zooms[i]);
      QCOMPARE(seen[i].sourceView, scaled(zooms[i]));
    }
    // After the run the panes show the pictures themselves again.
    QCOMPARE(source->picture(), &f.form.state().ws.Source);
    QCOMPARE(drawing->picture(), &f.form.state().ws.Drawing);
  }

  void cropTheSourceWithTheMouse() {
    Fixture f;
    auto& state = f.form.state();
    const int position = state.history.Position();
    f.clickIcon(7, Qt::LeftButton);
    QVERIFY(f.form.cropMode());
    // From (10, 10) to (50, 40) at 100 %: the cut keeps 10 <= x < 51, 10 <= y < 41.
    const velloria::Bitmap before = state.ws.Source;
    f.drag(f.child("SourcePicture"), {10, 10}, {40, 30});
    QCOMPARE(f.dialogs->questions, QStringList{"?|Do you wish to crop the image?"});
    QVERIFY(!f.form.cropMode());
    QCOMPARE(state.ws.SourceWidth, 41);
    QCOMPARE(state.ws.SourceHeight, 31);
    QCOMPARE(state.ws.Source.colourAt(0, 0), before.colourAt(10, 10));
    QCOMPARE(state.ws.Source.colourAt(40, 30), before.colourAt(50, 40));
    QCOMPARE(state.history.Position(), position + 1);
    QCOMPARE(f.child("SourcePicture")->size(), QSize(41, 31));
    // Declining keeps the picture.
    f.dialogs->okAnswer = false;
    f.clickIcon(7, Qt::LeftButton);
    f.drag(f.child("DrawingPicture"), {5, 5}, {20, 20});
    QCOMPARE(state.ws.DrawingWidth, 640);
    QCOMPARE(state.history.Position(), position + 1);
  }

  // A quick left click on zoom - or + makes one step, as the right button does; held, the
  // zoom glides and the release adds no step of its own. The keypad keys alike.
  void aQuickClickOnTheZoomIconsMakesOneStep() {
    Fixture f;
    QCOMPARE(f.form.zoom(), 100);
    f.clickIcon(15, Qt::LeftButton);
    QCOMPARE(f.form.zoom(), 90);
    f.clickIcon(17, Qt::LeftButton);
    QCOMPARE(f.form.zoom(), 190);
    QTest::keyClick(&f.form, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(f.form.zoom(), 90);
    QTest::keyClick(&f.form, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(f.form.zoom(), 190);

    QWidget* bar = f.child("IconBar");
    const QPoint zoomIn(bar->width() - 37 + 16, bar->height() / 2);
    SendMouse(bar, QEvent::MouseButtonPress, zoomIn, Qt::LeftButton, Qt::LeftButton);
    QTRY_VERIFY(f.form.zoom() > 200);
    const int held = f.form.zoom();
    SendMouse(bar, QEvent::MouseButtonRelease, zoomIn, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(f.form.zoom(), held);
  }

  // The parameters window is a tool window of the main window: it stays above it, and
  // F10, its icon and the menu bring it back even when it was minimised or closed.
  void theParametersWindowCannotGetLost() {
    Fixture f;
    QWidget* parameters = f.form.parametersWindow();
    QVERIFY(parameters != nullptr);
    QCOMPARE(parameters->parentWidget(), &f.form);
    QCOMPARE(parameters->windowType(), Qt::Tool);
    struct Way {
      const char* name;
      std::function<void()> bringBack;
    };
    const std::vector<Way> ways = {
        {"menu", [&] { f.form.findChild<QAction*>("DrawingParameters")->trigger(); }},
        {"F10", [&] { QTest::keyClick(&f.form, Qt::Key_F10); }},
        {"icon", [&] { f.clickIcon(9, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
      for (bool minimise : {true, false}) {
        if (minimise) {
          parameters->showMinimized();
        } else {
          parameters->close();
        }
        QVERIFY2(minimise ? parameters->isMinimized() : !parameters->isVisible(), way.name);
        way.bringBack();
        QVERIFY2(parameters->isVisible(), way.name);
        QVERIFY2(!parameters->isMinimized(), way.name);
      }
    }
  }
};

QTEST_MAIN(MainWindowViewsTest)
#include "main_window_views_test.moc"
