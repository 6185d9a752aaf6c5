/*
 * Builds and runs the main window. The constructor loads the start pictures, builds the menus with
 * empty captions, the icon bar, the two picture panes, the splitter and the status panel, then
 * wires timers and commands. doLayout places every child from the window size and the workspace's
 * SplitterOffset, on each resize and each splitter move. An application-wide event filter sends
 * this window's key presses to handleKey. A 50 ms idle timer clears the run flags whenever no run,
 * side work, preview or modal dialog is active. Settings are read by LoadSettings at start and
 * written by closeEvent; the destructor stops side work and the run before the window's members
 * go.
 */
#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <chrono>
#include <thread>

#include "app/batch_window.h"
#include "app/fullscreen_view.h"
#include "app/help_commands.h"
#include "app/icon_bar.h"
#include "app/language_menu.h"
#include "app/picture_pane.h"
#include "app/status_panel.h"
#include "app/view_rules.h"
#include "app/window_commands.h"
#include "app/window_style.h"
#include "engine/machine_memory.h"
#include "imaging/parallel_rows.h"

#if __has_include("parameters/parameters_window.h")
#include "parameters/parameters_window.h"
#include "parameters/preview_controller.h"
// Defined only when the parameters window's header is present; without it, the preview helpers
// below report no preview and connectParametersWindow does nothing.
#define VELLORIA_HAS_PARAMETERS_WINDOW 1
#endif

namespace velloria {

namespace {

// Qt's available geometry leaves out areas the desktop reserves, such as panels, so
// KeepWindowOnDesktop works with the usable part of each screen.
ScreenArea AreaOf(const QScreen* screen) {
  const QRect r = screen->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

// Pixel heights of the icon bar and the status bar, used by doLayout; the ms values are the idle
// timer's interval and the tick of a zoom held on the keypad.
constexpr int kIconBarHeight = 44;
constexpr int kStatusHeight = 26;
constexpr int kIdleCheckMs = 50;
constexpr int kKeyZoomTickMs = 25;

// The splitter between the panes (ResizeImage): dragging it moves the panes' border on
// release, with a guide line while the button is held; a double-click re-centres it.
class SplitterBar : public QWidget {
 public:
  // The guide line is a child of the parent, not of the splitter, so it can be drawn over the
  // panes beside the splitter; it stays hidden until a left press.
  SplitterBar(QWidget* parent, std::function<void(int x, bool recentre)> released)
      : QWidget(parent), released_(std::move(released)), guide_(new QWidget(parent)) {
    setObjectName("ResizeImage");
    setCursor(Qt::SplitHCursor);
    guide_->setObjectName("SplitterGuide");
    guide_->setAutoFillBackground(true);
    QPalette pal = guide_->palette();
    pal.setColor(QPalette::Window, QColor(20, 20, 20));
    guide_->setPalette(pal);
    guide_->hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x2B, 0x2B, 0x2B));
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    // The guide starts at the splitter's middle, one pixel wide and as tall as the splitter;
    // raise() keeps it above the panes.
    guide_->setGeometry(x() + width() / 2, y(), 1, height());
    guide_->show();
    guide_->raise();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // The event position is relative to the splitter, so adding x() turns it into the parent's
    // coordinates.
    if (guide_->isVisible()) guide_->move(x() + static_cast<int>(e->position().x()), y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    guide_->hide();
    // Qt sends press, release, double-click, release, so the flag set by the double-click reaches
    // the second release; it is cleared before the callback so the next drag is a plain move.
    const bool recentre = recentre_;
    recentre_ = false;
    released_(static_cast<int>(e->position().x()), recentre);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { recentre_ = true; }

 private:
  std::function<void(int, bool)> released_;
  QWidget* guide_;
  bool recentre_ = false;
};

}  // namespace

// With no `dialogs` given, the real Qt dialogs answer the questions.
MainWindow::MainWindow(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>()) {
  setObjectName("MainWindow");
  setWindowTitle("Velloria");
  setMinimumSize(770, 110);
  setAutoFillBackground(true);

  LoadStartPictures(state_);
  // The loaded pictures become the first history entry before any view or command can change them.
  state_.history.SaveToHistory(state_.ws, History::kBothSteps, {});
  ctx_.MeanRed = state_.ws.MeanRed;
  ctx_.MeanGreen = state_.ws.MeanGreen;
  ctx_.MeanBlue = state_.ws.MeanBlue;

  buildMenus();
  buildRunMenu();
  iconBar_ = new IconBar(this);
  sourcePane_ = new PicturePane("SourceScroll", "SourcePicture", this);
  drawingPane_ = new PicturePane("DrawingScroll", "DrawingPicture", this);
  sourcePane_->setAcceptDrops(true);
  // `x` is the release point relative to the splitter's left edge. For a 1000-pixel window with
  // offset 0, the splitter sits at 494; releasing at x = -100 gives offset 500 - 494 + 100 = 106,
  // so the border moves 106 pixels left.
  splitter_ = new SplitterBar(this, [this](int x, bool recentre) {
    state_.ws.SplitterOffset = recentre ? 0 : width() / 2 - splitter_->x() - x;
    doLayout();
  });
  status_ = new StatusPanel(this);
  // No parent: the fullscreen view is a window of its own, and the destructor deletes it.
  fullscreenView_ = new FullscreenView(nullptr);

  // The views keep pointers into the workspace's bitmaps; state_ is a member, so they stay valid
  // for the window's lifetime.
  sourcePane_->view()->setPicture(&state_.ws.Source);
  drawingPane_->view()->setPicture(&state_.ws.Drawing);
  connectViews();
  connectRunContext();
  connect(status_, &StatusPanel::stopPercentChanged, this,
          [this](int percent) { ctx_.StopPercent = percent; });
  connect(sourcePane_, &PicturePane::filesDropped, this, [this](const QStringList& paths) {
    // Drops are ignored while ctx_.Processing is set.
    if (!ctx_.Processing) DropFiles(paths);
  });

  runTimer_.setObjectName("RunTimer");
  connect(&runTimer_, &QTimer::timeout, this, &MainWindow::onRunTimer);
  // The idle timer repeats every kIdleCheckMs from construction on; onIdle decides each time
  // whether the moment counts as idle.
  idleTimer_.setInterval(kIdleCheckMs);
  connect(&idleTimer_, &QTimer::timeout, this, &MainWindow::onIdle);
  idleTimer_.start();
  accelTimer_.setObjectName("AccelTimer");
  accelTimer_.setInterval(100);
  connect(&accelTimer_, &QTimer::timeout, this, &MainWindow::onGlideTick);
  heldZoomTimer_.setObjectName("HeldZoomTimer");
  connect(&heldZoomTimer_, &QTimer::timeout, this, &MainWindow::onContinuousZoomTick);

  // Installed on the whole application, so key events reach handleKey whichever child has the
  // focus; eventFilter then keeps only this window's widgets.
  qApp->installEventFilter(this);
  resize(1024, 700);
  applyZoomSizes();
  showStatusOfSource();
  updateUndoRedo();
  connectParametersWindow();
  InstallHelpCommands(*this);
  InstallWindowCommands(*this);
  InstallBatchCommand(*this);
  // The start drawing counts as saved, so quitting right away asks no save question.
  markDrawingSaved();
  InstallLanguageMenu(*this);
  retranslate();
}

// The order matters: side work is stopped first, then the run without a question; the worker is
// waited for through runDone_ and joined before the pending saves finish and the live-view
// callback is cleared.
MainWindow::~MainWindow() {
  if (stopSideWork_) stopSideWork_();
  ctx_.stopWithoutAsking();
  if (runWorker_.joinable()) {
    ctx_.waitForWorker(runDone_);
    runWorker_.join();
  }
  savePool_.waitForDone();
  ctx_.onLiveView = nullptr;
  // parametersWindow_ is a QPointer, so data() is null if that window is already gone, and
  // deleting null does nothing.
  delete parametersWindow_.data();
  delete fullscreenView_;
}

// A null `slot` leaves the entry disabled with a tooltip; the caption stays empty for
// retranslate() to write.
QAction* MainWindow::addCommand(QMenu* menu, const QString& name, const QKeySequence& shortcut,
                                void (MainWindow::*slot)()) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  if (slot != nullptr) {
    connect(action, &QAction::triggered, this, slot);
  } else {
    action->setEnabled(false);
    action->setToolTip("Not available in this version");
  }
  return action;
}

// The menus' captions are left empty here: retranslate() writes each one from the current
// language's catalogue, and the language entries come from InstallLanguageMenu.
void MainWindow::buildMenus() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName("MenuBar");
  // Kept inside the window rather than in a desktop-wide menu bar, so doLayout can place it and
  // lay the run menu bar over it.
  menuBar_->setNativeMenuBar(false);

  QMenu* file = menuBar_->addMenu(QString());
  file->setObjectName("FileMenu");
  addCommand(file, "OpenPicture", QKeySequence("Ctrl+O"), &MainWindow::OpenPicture);
  addCommand(file, "SaveDrawing", QKeySequence("Ctrl+S"), &MainWindow::SaveDrawingAs);
  addCommand(file, "Print", QKeySequence("Ctrl+P"), nullptr);
  QAction* quit = file->addAction(QString());
  quit->setObjectName("Quit");
  quit->setShortcut(QKeySequence("Ctrl+Q"));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar_->addMenu(QString());
  edit->setObjectName("EditMenu");
  undoAction_ = addCommand(edit, "Undo", QKeySequence("Ctrl+Z"), &MainWindow::UndoStep);
  redoAction_ = addCommand(edit, "Redo", QKeySequence("Ctrl+Alt+Z"), &MainWindow::RedoStep);
  addCommand(edit, "CopyDrawing", QKeySequence("Ctrl+C"), &MainWindow::CopyDrawing);
  addCommand(edit, "PasteImage", QKeySequence("Ctrl+V"), &MainWindow::PasteFromClipboard);
  addCommand(edit, "SwapImages", QKeySequence("F12"), &MainWindow::SwapImages);
  addCommand(edit, "SetWallpaper", QKeySequence("Ctrl+W"), &MainWindow::SetAsWallpaper);
  edit->addSeparator();
  addCommand(edit, "RetouchSource", QKeySequence("F9"), nullptr);
  addCommand(edit, "ResizeSource", QKeySequence("Ctrl+R"), nullptr);
  QAction* right = edit->addAction(QString());
  right->setObjectName("RotateRight");
  right->setShortcut(QKeySequence("R"));
  // Both rotate entries call the same command with a direction, so they connect lambdas instead of
  // going through addCommand.
  connect(right, &QAction::triggered, this, [this] { Rotate(RotateDirection::Right); });
  QAction* left = edit->addAction(QString());
  left->setObjectName("RotateLeft");
  left->setShortcut(QKeySequence("L"));
  connect(left, &QAction::triggered, this, [this] { Rotate(RotateDirection::Left); });
  addCommand(edit, "AutomaticContrast", QKeySequence("Ctrl+A"), &MainWindow::AutomaticContrast);
  addCommand(edit, "InvertColours", QKeySequence("Ctrl+I"), &MainWindow::InvertImages);
  edit->addSeparator();
  addCommand(edit, "DrawingParameters", QKeySequence("F10"), &MainWindow::ShowParametersWindow);
  addCommand(edit, "AddText", QKeySequence("Ctrl+T"), nullptr);
  edit->addSeparator();
  addCommand(edit, "Batch", QKeySequence("Ctrl+B"), nullptr);
  addCommand(edit, "Script", QKeySequence("F5"), nullptr);

  QMenu* help = menuBar_->addMenu(QString());
  help->setObjectName("HelpMenu");
  addCommand(help, "OnlineHelp", QKeySequence("F1"), nullptr);
  addCommand(help, "CheckForUpdate", QKeySequence("Ctrl+U"), nullptr);
  QMenu* language = help->addMenu(QString());
  language->setObjectName("LanguageMenu");
  // The window styles: kept out of sight; the parameters window's Insert key reaches Slate.
  QMenu* styles = help->addMenu(QString());
  styles->setObjectName("WindowStyleMenu");
  styles->menuAction()->setVisible(false);
  auto* group = new QActionGroup(styles);
  const char* names[] = {"Charcoal", "Slate", "Obsidian", "Light"};
  for (int i = 0; i < 4; ++i) {
    QAction* a = styles->addAction(names[i]);
    // Object names get a "1" suffix: "Charcoal1", "Slate1" and so on.
    a->setObjectName(QString(names[i]) + "1");
    a->setCheckable(true);
    // Index 2, Obsidian, starts checked; it is skin 3, the style ApplyWindowStyle(3) sets at
    // start.
    a->setChecked(i == 2);
    group->addAction(a);
    // Skin numbers run 1 to 4, one above the loop index.
    const int skin = i + 1;
    connect(a, &QAction::triggered, this, [this, skin] {
      // The skin is recorded only when ApplyWindowStyle reports success.
      if (ApplyWindowStyle(skin)) state_.ws.SkinNumber = skin;
    });
  }
  addCommand(help, "Credits", {}, nullptr);
  QAction* about = help->addAction(QString());
  about->setObjectName("About");
  connect(about, &QAction::triggered, this, [this] {
    dialogs_->ShowMessage(this, "Velloria\nTurns a photograph into a drawing or a painting.");
  });
  addCommand(help, "Donation", QKeySequence("F2"), nullptr);
}

void MainWindow::buildRunMenu() {
  // The run menu bar gets the same geometry as the main menu bar in doLayout and stays hidden
  // until a run shows it.
  runMenuBar_ = new QMenuBar(this);
  runMenuBar_->setObjectName("RunMenuBar");
  runMenuBar_->setNativeMenuBar(false);
  QAction* cancel = runMenuBar_->addAction(QString());
  cancel->setObjectName("CancelRun");
  connect(cancel, &QAction::triggered, this, &MainWindow::CancelRun);
  QAction* save = runMenuBar_->addAction(QString());
  save->setObjectName("SaveInProgress");
  save->setShortcut(QKeySequence("Ctrl+S"));
  connect(save, &QAction::triggered, this, &MainWindow::SaveImageInProgress);
  runMenuBar_->hide();
}

void MainWindow::connectParametersWindow() {
#ifdef VELLORIA_HAS_PARAMETERS_WINDOW
  // A tool window of this one: it stays above the main window and has no minimise of
  // its own, so it cannot get lost behind it.
  auto* window = new ParametersWindow(state_, ctx_, this);
  // Held in a QPointer, so it reads as null once the window is destroyed.
  parametersWindow_ = window;
  connect(window, &ParametersWindow::drawRequested, this, [this] {
    // While another window has taken Draw!, the request starts no run here.
    if (!drawTakenElsewhere_) RequestDrawing();
  });
  // Offset 0 puts the border back in the middle.
  connect(window, &ParametersWindow::splitterResetRequested, this, [this] { sweepSplitter(0); });
  connect(window, &ParametersWindow::svgExportRequested, this, &MainWindow::ExportStrokesSvg);
  connect(window, &ParametersWindow::highDefinitionRequested, this,
          &MainWindow::ShowHighDefinitionWindow);
  connect(window, &ParametersWindow::slateStyleRequested, this, [this] {
    if (ApplyWindowStyle(2)) state_.ws.SkinNumber = 2;
  });
  // A new source: the preview starts again at 100 % on the middle of the picture.
  connect(this, &MainWindow::sourceReplaced, window, [this, window] {
    PreviewView& view = window->preview().view();
    const PreviewOrigin origin = PreviewOriginFor(state_.ws.SourceWidth, state_.ws.SourceHeight);
    view.zoom = 100;
    view.originX = origin.x;
    view.originY = origin.y;
    // The preview is only armed when the window is visible; a hidden window keeps just the new
    // zoom and origin.
    if (window->isVisible()) window->preview().arm(500);
  });
#endif
}

// False, with no parameters window or while parametersWindow_ is null.
bool MainWindow::previewComputing() {
#ifdef VELLORIA_HAS_PARAMETERS_WINDOW
  if (auto* window = qobject_cast<ParametersWindow*>(parametersWindow_.data())) {
    return window->preview().computing();
  }
#endif
  return false;
}

// Blocks until the preview's worker has stopped, so the workspace can be changed afterwards.
void MainWindow::settlePreview() {
#ifdef VELLORIA_HAS_PARAMETERS_WINDOW
  if (auto* window = qobject_cast<ParametersWindow*>(parametersWindow_.data())) {
    window->preview().stopAndWait();
  }
#endif
}

// Null when there is no parameters window.
Bitmap* MainWindow::previewBase() {
#ifdef VELLORIA_HAS_PARAMETERS_WINDOW
  if (auto* window = qobject_cast<ParametersWindow*>(parametersWindow_.data()))
    return &window->preview().state().base;
#endif
  return nullptr;
}

void MainWindow::resizeEvent(QResizeEvent*) { doLayout(); }

// Worked layout for 1024 x 700, offset 0 and a 22-pixel menu: panes start at y 74 and are 587
// high; splitter at x 506, 9 wide; source pane 4 to 506; drawing pane from 515, 502 wide. Adding w
// % 2 gives the right pane the odd pixel.
void MainWindow::doLayout() {
  const int w = width();
  const int h = height();
  Workspace& ws = state_.ws;
  // Clamped before use, so a stored or dragged offset cannot push a pane below its minimum for
  // this width.
  ws.SplitterOffset = ClampSplitterOffset(ws.SplitterOffset, w);
  const int off = ws.SplitterOffset;
  const int mb = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, w, mb);
  runMenuBar_->setGeometry(0, 0, w, mb);
  iconBar_->setGeometry(4, mb + 4, w - 9, kIconBarHeight);
  const int paneTop = kIconBarHeight + mb + 8;
  const int paneHeight = std::max(1, h - kIconBarHeight - kStatusHeight - mb - 21);
  splitter_->setGeometry(w / 2 - off - 6, paneTop, 9, paneHeight);
  sourcePane_->setGeometry(4, paneTop, std::max(1, w / 2 - off - 9), paneHeight);
  drawingPane_->setGeometry(w / 2 - off + 3, paneTop, std::max(1, w / 2 + off + (w % 2) - 10),
                            paneHeight);
  // Re-centred after the panes have their new sizes, since centring depends on them.
  CenterImages();
  // bottom() is top + height - 1, so in the example the status bar starts at 660 + 1 + 5 = 666.
  status_->setGeometry(4, sourcePane_->geometry().bottom() + 1 + 5, w - 9, kStatusHeight);
  // The marker is placed again because the status bar's width may have changed.
  status_->placeStopMarker(status_->stopPercent());
}

void MainWindow::sweepSplitter(int offset) {
  state_.ws.SplitterOffset = offset;
  doLayout();
}

void MainWindow::onIdle() {
  // A run or a preview waiting in its loop, or a modal dialog, is not an idle moment.
  if (runActive_ || stopSideWork_ || ctx_.PumpDepth() > 0 || previewComputing() ||
      QApplication::activeModalWidget() != nullptr) {
    return;
  }
  if (isVisible()) {
    // Nothing runs, so flags left by a finished or cancelled run are cleared here.
    ctx_.StopRequested = false;
    ctx_.Processing = false;
    ctx_.ProgressMuted = false;
    if (state_.ws.ShowParametersWhenIdle && isActiveWindow()) {
      // Cleared before the call, so the parameters window is opened once, not on every idle tick.
      state_.ws.ShowParametersWhenIdle = false;
      ShowParametersWindow();
    }
  }
  if (!status_->isHidden() && isVisible()) {
    const QPoint p = mapFromGlobal(QCursor::pos());
    // The stop marker shows only while the pointer is lower than 100 pixels above the status bar.
    status_->setStopMarkerShown(p.y() > status_->y() - 100);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // mayClose asks about a run going on and an unsaved drawing; a refusal keeps the window open.
  if (!mayClose()) {
    event->ignore();
    return;
  }
  // The run is stopped and waited for before the settings are collected, so the worker no longer
  // owns the workspace.
  stopRunAndWait();
  ctx_.StopRequested = true;
  if (!settingsPath_.empty()) {
    std::string ignored;
    // A write error is ignored: the window closes anyway.
    SaveSettingsFile(settingsPath_, CollectSettings(), &ignored);
    saveRememberedWork();
  }
  if (parametersWindow_) parametersWindow_->close();
  fullscreenView_->hide();
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // window() of a widget in the parameters window or the fullscreen view is that window, so
    // their keys pass through untouched.
    if (widget != nullptr && widget->window() == this &&
        handleKey(static_cast<QKeyEvent*>(event), type == QEvent::KeyPress)) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool MainWindow::handleKey(QKeyEvent* event, bool press) {
  // The zoom edit keeps its own keys.
  if (QApplication::focusWidget() == iconBar_->zoomEdit()) return false;
  const int key = event->key();
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  if (keypad && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
    // Auto-repeats are swallowed so only the first press and the real release drive the held zoom;
    // zoomHeld() blocks zooming during other work.
    if (event->isAutoRepeat() || zoomHeld()) return true;
    if (press && !zoomKeyHeld_) {
      zoomKeyHeld_ = true;
      beginHeldZoom(key == Qt::Key_Plus ? kZoomIn : kZoomOut, kKeyZoomTickMs);
    } else if (!press) {
      zoomKeyHeld_ = false;
      endHeldZoom();
    }
    return true;
  }
  if (press && key == Qt::Key_Escape) {
    if (ctx_.Processing) EscapePressed();
    // Escape is consumed only during processing; otherwise it goes on to the focused widget.
    return ctx_.Processing;
  }
  // The remaining keys act on release, ignoring the releases auto-repeat generates.
  if (press || event->isAutoRepeat()) return false;
  switch (key) {
    case Qt::Key_Right:
      // Right pushes the border toward the right edge (offset 10 - w/2, -502 for a 1024-pixel
      // window), widening the source pane; Left does the opposite. doLayout's clamp then limits
      // both.
      sweepSplitter(10 - width() / 2);
      return true;
    case Qt::Key_Left:
      sweepSplitter(width() / 2 - 10);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
      sweepSplitter(0);
      return true;
    case Qt::Key_End:
      if (ctx_.Processing) return false;
      // Toggled only while no run is processing.
      state_.ws.SaveParametersInFilename = !state_.ws.SaveParametersInFilename;
      dialogs_->ShowMessage(
          this, state_.ws.SaveParametersInFilename ? "Long filenames ON" : "Long filenames OFF");
      return true;
    default:
      return false;
  }
}

void MainWindow::LoadSettings() {
  if (settingsPath_.empty()) return;
  Settings start = CollectSettings();
  // Default bounds: 95 % of the monitor, centred.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    start.Window.Width = r.width() * 95 / 100;
    start.Window.Height = r.height() * 95 / 100;
    start.Window.Left = r.width() / 2 - start.Window.Width / 2;
    start.Window.Top = r.height() / 2 - start.Window.Height / 2;
  }
  // `start` supplies the values the file does not set.
  Settings read = LoadSettingsFile(settingsPath_, start);
  std::vector<ScreenArea> screens;
  // The primary screen goes first in the list, followed by the other screens.
  if (const QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(AreaOf(primary));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen()) screens.push_back(AreaOf(screen));
  }
  KeepWindowOnDesktop(read.Window, screens);
  ApplySettings(read);
  SetThreadCount(read.Threads);  // 0: every core of the machine
  // A positive megabyte count is shifted into bytes (512 becomes 536870912); zero or less takes
  // the default derived from the machine's memory.
  state_.history.SetByteBudget(read.HistoryMegabytes > 0
                                   ? size_t(read.HistoryMegabytes) << 20
                                   : History::DefaultByteBudget(TotalMemoryBytes()));
  // The remembered style and parameters are loaded after the settings, which give their path.
  loadRememberedWork();
}

Settings MainWindow::CollectSettings() const {
  // Starts from the last applied settings, so fields not set below keep the values read from the
  // file.
  Settings s = settings_;
  const Workspace& ws = state_.ws;
  const FinishingOptions& o = state_.model.Options;
  // Always written as skin 3, whichever style was chosen in the hidden menu.
  s.SkinNumber = 3;
  if (isMaximized()) {
    // A maximised window is stored as the maximised marker, not its geometry.
    s.Window = WindowBounds::Maximised();
  } else {
    const QRect g = geometry();
    s.Window = {g.x(), g.y(), g.width(), g.height()};
  }
  s.LanguageName = ws.LanguageName;
  s.OpenFolder = ws.OpenFolder;
  s.BrushFolder = ws.BrushFolder;
  s.AddFrame = o.AddFrame;
  s.Frames = o.Frame;
  s.Text = o.Text;
  s.TextureNumber = o.TextureNumber;
  s.TextureWeight = o.TextureWeight;
  s.CheckForUpdates = ws.CheckForUpdates;
  s.SaveParametersInFilename = ws.SaveParametersInFilename;
  return s;
}

void MainWindow::ApplySettings(const Settings& s) {
  settings_ = s;
  Workspace& ws = state_.ws;
  ws.LanguageName = s.LanguageName;
  ws.OpenFolder = s.OpenFolder;
  ws.BrushFolder = s.BrushFolder;
  ws.SaveParametersInFilename = s.SaveParametersInFilename;
  state_.model.Options.TextureNumber = s.TextureNumber;
  state_.model.Options.TextureWeight = s.TextureWeight;
  state_.model.Options.Frame = s.Frames;
  state_.model.Options.Text = s.Text;
  if (s.Window.IsMaximised()) {
    // Maximised after a 350 ms delay rather than at once.
    QTimer::singleShot(350, this, [this] { showMaximized(); });
  } else if (s.Window.Width > 0 && s.Window.Height > 0) {
    // A bounds record without a positive width and height leaves the window's size as it is.
    setGeometry(s.Window.Left, s.Window.Top, s.Window.Width, s.Window.Height);
  }
}

}  // namespace velloria
