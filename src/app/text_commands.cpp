// "Add text" (Ctrl+T, icon 10, the parameters window's add-text option): the main window's
// side of the text window. The window floats its text on the drawing; the drawing pane
// repaints when it changes, a drag that starts on the text moves it, and a finished run,
// which wrote its own caption, closes the window without putting pixels back.
#include <QAction>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/picture_pane.h"
#include "app/window_commands.h"
#include "parameters/parameters_window.h"
#include "text_window/text_window.h"

namespace velloria {

namespace {
// The commands whose keys are letters or editing keys the text field needs while the
// window is open; they get them back when it closes.
constexpr const char* kTypingShortcuts[] = {"PasteImage", "CopyDrawing", "RotateLeft",
                                            "RotateRight"};

// Drags of the floating text on the drawing pane. A press on the text starts a drag, which
// the pane does not see (it would pan); over the text the pointer shows the move shape.
class TextDragFilter : public QObject {
 public:
  TextDragFilter(MainWindow& main, TextWindow& window)
      : QObject(&window), main_(main), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
      return false;
    }
    auto* view = qobject_cast<PictureView*>(watched);
    if (view == nullptr || !window_.isVisible() || main_.runActive() || main_.cropMode())
      return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint local = mouse->position().toPoint();
    const QPoint picture(local.x() * 100 / main_.zoom(), local.y() * 100 / main_.zoom());
    if (type == QEvent::MouseButtonPress) {
      if (mouse->button() != Qt::LeftButton || main_.commandsBusy() ||
          !window_.textRect().contains(picture)) {
        return false;
      }
      dragging_ = true;
      window_.beginDrag();
      return true;
    }
    if (type == QEvent::MouseButtonRelease) {
      if (!dragging_ || mouse->button() != Qt::LeftButton) return false;
      dragging_ = false;
      return true;
    }
    if (dragging_) {
      window_.dragTo(picture);
      return true;
    }
    if (mouse->buttons() == Qt::NoButton) {
      const bool over = window_.textRect().contains(picture);
      if (over != overText_) view->setCursor(over ? Qt::SizeAllCursor : Qt::OpenHandCursor);
      overText_ = over;
    }
    return false;
  }

  void reset(PictureView* view) {
    dragging_ = false;
    if (overText_) view->setCursor(Qt::OpenHandCursor);
    overText_ = false;
  }

 private:
  MainWindow& main_;
  TextWindow& window_;
  bool dragging_ = false;
  bool overText_ = false;
};

struct TakenShortcut {
  QAction* action;
  QKeySequence keys;
};

void OpenTextWindow(MainWindow& main, TextWindow& window, std::vector<TakenShortcut>& taken) {
  if (main.commandsBusy()) return;
  if (!window.isVisible()) {
    taken.clear();
    for (const char* name : kTypingShortcuts) {
      if (auto* action = main.findChild<QAction*>(name)) {
        taken.push_back({action, action->shortcut()});
        action->setShortcut(QKeySequence());
      }
    }
    main.drawingView()->setMouseTracking(true);
    window.show();
  }
  window.raise();
  window.activateWindow();
}
}  // namespace

void InstallTextCommands(MainWindow& main) {
  auto* window = new TextWindow(main.state(), &main);
  window->setDrawingBusy([&main] { return main.runActive(); });
  auto* drag = new TextDragFilter(main, *window);
  main.drawingView()->installEventFilter(drag);
  auto taken = std::make_shared<std::vector<TakenShortcut>>();

  QObject::connect(window, &TextWindow::drawingChanged, &main,
                   [&main] { main.drawingView()->update(); });
  QObject::connect(window, &TextWindow::committed, &main, [&main] { main.ShowChangedPictures(); });
  QObject::connect(window, &QDialog::finished, &main, [&main, drag, taken] {
    for (const TakenShortcut& t : *taken) t.action->setShortcut(t.keys);
    taken->clear();
    main.drawingView()->setMouseTracking(false);
    drag->reset(main.drawingView());
  });
  // A finished run wrote the caption itself when "Add text" was ticked, on a new drawing.
  QObject::connect(&main, &MainWindow::runFinished, window, [window] {
    window->forgetFloatingText();
    if (window->isVisible()) window->reject();
  });
  QObject::connect(&main, &MainWindow::sourceReplaced, window, &TextWindow::drawingReplaced);

  auto open = [&main, window, taken] { OpenTextWindow(main, *window, *taken); };
  EnableCommand(main.findChild<QAction*>("AddText"), &main, open);
  if (auto* parameters = qobject_cast<ParametersWindow*>(main.parametersWindow()))
    QObject::connect(parameters, &ParametersWindow::textWindowRequested, &main, open);
}

}  // namespace velloria
