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

#include "app/fullscreen_view.h"
#include "app/icon_bar.h"
#include "app/picture_pane.h"
#include "app/status_panel.h"
#include "app/view_rules.h"
#include "app/window_style.h"

#if __has_include("parameters/parameters_window.h")
#include "parameters/parameters_window.h"
#include "parameters/preview_controller.h"
#define VELLORIA_HAS_PARAMETERS_WINDOW 1
#endif

namespace velloria {

namespace {

ScreenArea AreaOf(const QScreen* screen) {
  const QRect r = screen->availableGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

constexpr int kIconBarHeight = 44;
constexpr int kStatusHeight = 26;
constexpr int kIdleCheckMs = 50;
constexpr int kKeyZoomTickMs = 25;

// The splitter between the panes (ResizeImage): dragging it moves the panes' border on
// release, with a guide line while the button is held; a double-click re-centres it.
class SplitterBar : public QWidget {
 public:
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
    guide_->setGeometry(x() + width() / 2, y(), 1, height());
    guide_->show();
    guide_->raise();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (guide_->isVisible()) guide_->move(x() + static_cast<int>(e->position().x()), y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    guide_->hide();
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

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>()) {
  setObjectName("Form1");
  setWindowTitle("Velloria");
  setMinimumSize(770, 110);
  setAutoFillBackground(true);

  LoadStartPictures(state_);
  state_.history.SaveToHistory(state_.ws, History::kBothSteps, {});
  ctx_.MeanRed = state_.ws.MeanRed;
  ctx_.MeanGreen = state_.ws.MeanGreen;
  ctx_.MeanBlue = state_.ws.MeanBlue;

  buildMenus();
  buildRunMenu();
  iconBar_ = new IconBar(this);
  pane1_ = new PicturePane("ScrollBox1", "Image1", this);
  pane2_ = new PicturePane("ScrollBox2", "Image2", this);
  pane1_->setAcceptDrops(true);
  pane1_->view()->setToolTip("Double-click for fullscreen preview");
  pane2_->view()->setToolTip("Double-click for fullscreen preview");
  splitter_ = new SplitterBar(this, [this](int x, bool recentre) {
    state_.ws.SplitterOffset = recentre ? 0 : width() / 2 - splitter_->x() - x;
    doLayout();
  });
  status_ = new StatusPanel(this);
  form7_ = new FullscreenView(nullptr);

  pane1_->view()->setPicture(&state_.ws.Source);
  pane2_->view()->setPicture(&state_.ws.Drawing);
  connectViews();
  connectRunContext();
  connect(status_, &StatusPanel::stopPercentChanged, this,
          [this](int percent) { ctx_.StopPercent = percent; });
  connect(pane1_, &PicturePane::filesDropped, this, [this](const QStringList& paths) {
    if (!ctx_.Processing) DropFiles(paths);
  });

  timer1_.setObjectName("Timer1");
  connect(&timer1_, &QTimer::timeout, this, &TForm1::onRunTimer);
  idleTimer_.setInterval(kIdleCheckMs);
  connect(&idleTimer_, &QTimer::timeout, this, &TForm1::onIdle);
  idleTimer_.start();
  accelTimer_.setObjectName("AccelTimer");
  accelTimer_.setInterval(100);
  connect(&accelTimer_, &QTimer::timeout, this, &TForm1::onGlideTick);
  timer3_.setObjectName("Timer3");
  connect(&timer3_, &QTimer::timeout, this, &TForm1::onContinuousZoomTick);

  qApp->installEventFilter(this);
  resize(1024, 700);
  applyZoomSizes();
  showStatusOfSource();
  updateUndoRedo();
  connectParametersWindow();
  markDrawingSaved();
}

TForm1::~TForm1() {
  ctx_.StopRequested = true;
  ctx_.onLiveView = nullptr;
  delete form4_.data();
  delete form7_;
}

QAction* TForm1::addCommand(QMenu* menu, const QString& name, const QString& text,
                            const QKeySequence& shortcut, void (TForm1::*slot)()) {
  QAction* action = menu->addAction(text);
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

void TForm1::buildMenus() {
  menuBar1_ = new QMenuBar(this);
  menuBar1_->setObjectName("ActionMainMenuBar1");
  menuBar1_->setNativeMenuBar(false);

  QMenu* file = menuBar1_->addMenu("File");
  addCommand(file, "Openpicture1", "Open a picture", QKeySequence("Ctrl+O"), &TForm1::OpenPicture);
  addCommand(file, "Savepicture1", "Save the drawing as…", QKeySequence("Ctrl+S"),
             &TForm1::SaveDrawingAs);
  addCommand(file, "Print1", "Print…", QKeySequence("Ctrl+P"), nullptr);
  QAction* quit = file->addAction("Quit");
  quit->setObjectName("Quit1");
  quit->setShortcut(QKeySequence("Ctrl+Q"));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar1_->addMenu("Edit");
  undoAction_ = addCommand(edit, "Annuler1", "Undo", QKeySequence("Ctrl+Z"), &TForm1::UndoStep);
  redoAction_ =
      addCommand(edit, "Rtablir1", "Redo", QKeySequence("Ctrl+Alt+Z"), &TForm1::RedoStep);
  addCommand(edit, "Copierledessindanslepressepapier1", "Copy drawing to clipboard",
             QKeySequence("Ctrl+C"), &TForm1::CopyDrawing);
  addCommand(edit, "Colleruneimagedepuislepressepapier1", "Paste image from clipboard",
             QKeySequence("Ctrl+V"), &TForm1::PasteFromClipboard);
  addCommand(edit, "Swap1", "Swap left and right images", QKeySequence("F12"),
             &TForm1::SwapImages);
  addCommand(edit, "EnregistrerenfonddcranWindows1", "Set the drawing as wallpaper",
             QKeySequence("Ctrl+W"), &TForm1::SetAsWallpaper);
  edit->addSeparator();
  addCommand(edit, "Modifiersource1", "Modify source image", QKeySequence("F9"), nullptr);
  addCommand(edit, "Resizesource1", "Resize source image...", QKeySequence("Ctrl+R"), nullptr);
  QAction* right = edit->addAction("Rotate right");
  right->setObjectName("Rotateright1");
  right->setShortcut(QKeySequence("R"));
  connect(right, &QAction::triggered, this, [this] { Rotate(RotateDirection::Right); });
  QAction* left = edit->addAction("Rotate left");
  left->setObjectName("Rotateleft1");
  left->setShortcut(QKeySequence("L"));
  connect(left, &QAction::triggered, this, [this] { Rotate(RotateDirection::Left); });
  addCommand(edit, "Automaticcontrast1", "Automatic contrast and sharpening",
             QKeySequence("Ctrl+A"), &TForm1::AutomaticContrast);
  addCommand(edit, "Invert1", "Invert colors", QKeySequence("Ctrl+I"), &TForm1::InvertImages);
  edit->addSeparator();
  addCommand(edit, "Drawingparameters1", "Drawing parameters...", QKeySequence("F10"),
             &TForm1::ShowParametersWindow);
  addCommand(edit, "Addtext1", "Add text", QKeySequence("Ctrl+T"), nullptr);
  edit->addSeparator();
  addCommand(edit, "Batch1", "Batch processing...", QKeySequence("Ctrl+B"), nullptr);
  addCommand(edit, "Script1", "Script", QKeySequence("F5"), nullptr);

  QMenu* help = menuBar1_->addMenu("Help");
  addCommand(help, "Onlinehelp1", "Online help", QKeySequence("F1"), nullptr);
  addCommand(help, "Checkforupdate1", "Check for update", QKeySequence("Ctrl+U"), nullptr);
  QMenu* language = help->addMenu("Change language…");
  language->setObjectName("Changelanguage1");
  QAction* english = language->addAction("English");
  english->setCheckable(true);
  english->setChecked(true);
  // The window styles: kept out of sight; the parameters window's Insert key reaches Slate.
  QMenu* styles = help->addMenu("Change window style");
  styles->setObjectName("Changewindowstyle1");
  styles->menuAction()->setVisible(false);
  auto* group = new QActionGroup(styles);
  const char* names[] = {"Charcoal", "Slate", "Obsidian", "Light"};
  for (int i = 0; i < 4; ++i) {
    QAction* a = styles->addAction(names[i]);
    a->setObjectName(QString(names[i]) + "1");
    a->setCheckable(true);
    a->setChecked(i == 2);
    group->addAction(a);
    const int skin = i + 1;
    connect(a, &QAction::triggered, this, [this, skin] {
      if (ApplyWindowStyle(skin)) state_.ws.SkinNumber = skin;
    });
  }
  addCommand(help, "Credits1", "Credits", {}, nullptr);
  QAction* about = help->addAction("About Velloria");
  about->setObjectName("About1");
  connect(about, &QAction::triggered, this, [this] {
    dialogs_->ShowMessage(this, "Velloria\nTurns a photograph into a drawing or a painting.");
  });
  addCommand(help, "Coffee1", "How about a coffee?", QKeySequence("F2"), nullptr);
}

void TForm1::buildRunMenu() {
  menuBar2_ = new QMenuBar(this);
  menuBar2_->setObjectName("ActionMainMenuBar2");
  menuBar2_->setNativeMenuBar(false);
  QAction* cancel = menuBar2_->addAction("Interrupt process (ESC)");
  cancel->setObjectName("Canceloperation1");
  connect(cancel, &QAction::triggered, this, &TForm1::CancelRun);
  QAction* save = menuBar2_->addAction("Save the drawing as…");
  save->setObjectName("Saveinprogress1");
  save->setShortcut(QKeySequence("Ctrl+S"));
  connect(save, &QAction::triggered, this, &TForm1::SaveImageInProgress);
  menuBar2_->hide();
}

void TForm1::connectParametersWindow() {
#ifdef VELLORIA_HAS_PARAMETERS_WINDOW
  // A tool window of this one: it stays above the main window and has no minimise of
  // its own, so it cannot get lost behind it.
  auto* window = new TForm4(state_, ctx_, this);
  form4_ = window;
  connect(window, &TForm4::drawRequested, this, [this] { RequestDrawing(); });
  connect(window, &TForm4::splitterResetRequested, this, [this] { sweepSplitter(0); });
  connect(window, &TForm4::svgExportRequested, this, &TForm1::ExportStrokesSvg);
  connect(window, &TForm4::highDefinitionRequested, this, &TForm1::ShowHighDefinitionWindow);
  connect(window, &TForm4::slateStyleRequested, this, [this] {
    if (ApplyWindowStyle(2)) state_.ws.SkinNumber = 2;
  });
  // A new source: the preview starts again at 100 % on the middle of the picture.
  connect(this, &TForm1::sourceReplaced, window, [this, window] {
    PreviewView& view = window->preview().view();
    const PreviewOrigin origin = PreviewOriginFor(state_.ws.SourceWidth, state_.ws.SourceHeight);
    view.zoom = 100;
    view.originX = origin.x;
    view.originY = origin.y;
    if (window->isVisible()) window->preview().arm(500);
  });
#endif
}

bool TForm1::previewComputing() {
#ifdef VELLORIA_HAS_PARAMETERS_WINDOW
  if (auto* window = qobject_cast<TForm4*>(form4_.data())) {
    return window->preview().state().runningStyle != 0;
  }
#endif
  return false;
}

Bitmap* TForm1::previewBase() {
#ifdef VELLORIA_HAS_PARAMETERS_WINDOW
  if (auto* window = qobject_cast<TForm4*>(form4_.data())) return &window->preview().state().base;
#endif
  return nullptr;
}

void TForm1::resizeEvent(QResizeEvent*) { doLayout(); }

void TForm1::doLayout() {
  const int w = width();
  const int h = height();
  Workspace& ws = state_.ws;
  ws.SplitterOffset = ClampSplitterOffset(ws.SplitterOffset, w);
  const int off = ws.SplitterOffset;
  const int mb = menuBar1_->sizeHint().height();
  menuBar1_->setGeometry(0, 0, w, mb);
  menuBar2_->setGeometry(0, 0, w, mb);
  iconBar_->setGeometry(4, mb + 4, w - 9, kIconBarHeight);
  const int paneTop = kIconBarHeight + mb + 8;
  const int paneHeight = std::max(1, h - kIconBarHeight - kStatusHeight - mb - 21);
  splitter_->setGeometry(w / 2 - off - 6, paneTop, 9, paneHeight);
  pane1_->setGeometry(4, paneTop, std::max(1, w / 2 - off - 9), paneHeight);
  pane2_->setGeometry(w / 2 - off + 3, paneTop, std::max(1, w / 2 + off + (w % 2) - 10),
                      paneHeight);
  CenterImages();
  status_->setGeometry(4, pane1_->geometry().bottom() + 1 + 5, w - 9, kStatusHeight);
  status_->placeStopMarker(status_->stopPercent());
}

void TForm1::sweepSplitter(int offset) {
  state_.ws.SplitterOffset = offset;
  doLayout();
}

void TForm1::onIdle() {
  // A run or a preview waiting in its loop, or a modal dialog, is not an idle moment.
  if (runActive_ || ctx_.PumpDepth() > 0 || QApplication::activeModalWidget() != nullptr) {
    return;
  }
  if (isVisible()) {
    ctx_.StopRequested = false;
    ctx_.Processing = false;
    ctx_.ProgressMuted = false;
    if (state_.ws.ShowParametersWhenIdle && isActiveWindow()) {
      state_.ws.ShowParametersWhenIdle = false;
      ShowParametersWindow();
    }
  }
  if (!status_->isHidden() && isVisible()) {
    const QPoint p = mapFromGlobal(QCursor::pos());
    status_->setStopMarkerShown(p.y() > status_->y() - 100);
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  ctx_.StopRequested = true;
  if (!settingsPath_.empty()) {
    std::string ignored;
    SaveSettingsFile(settingsPath_, CollectSettings(), &ignored);
    saveRememberedWork();
  }
  if (form4_) form4_->close();
  form7_->hide();
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this &&
        handleKey(static_cast<QKeyEvent*>(event), type == QEvent::KeyPress)) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::handleKey(QKeyEvent* event, bool press) {
  // The zoom edit keeps its own keys.
  if (QApplication::focusWidget() == iconBar_->zoomEdit()) return false;
  const int key = event->key();
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  if (keypad && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
    if (event->isAutoRepeat() || ctx_.Processing) return true;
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
    return ctx_.Processing;
  }
  if (press || event->isAutoRepeat()) return false;
  switch (key) {
    case Qt::Key_Right: sweepSplitter(10 - width() / 2); return true;
    case Qt::Key_Left: sweepSplitter(width() / 2 - 10); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space: sweepSplitter(0); return true;
    case Qt::Key_End:
      if (ctx_.Processing) return false;
      state_.ws.SaveParametersInFilename = !state_.ws.SaveParametersInFilename;
      dialogs_->ShowMessage(this, state_.ws.SaveParametersInFilename ? "Long filenames ON"
                                                                     : "Long filenames OFF");
      return true;
    default: return false;
  }
}

void TForm1::LoadSettings() {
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
  Settings read = LoadSettingsFile(settingsPath_, start);
  std::vector<ScreenArea> screens;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(AreaOf(primary));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen()) screens.push_back(AreaOf(screen));
  }
  KeepWindowOnDesktop(read.Window, screens);
  ApplySettings(read);
  loadRememberedWork();
}

Settings TForm1::CollectSettings() const {
  Settings s = settings_;
  const Workspace& ws = state_.ws;
  const FinishingOptions& o = state_.model.Options;
  s.SkinNumber = 3;
  if (isMaximized()) {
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

void TForm1::ApplySettings(const Settings& s) {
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
    QTimer::singleShot(350, this, [this] { showMaximized(); });
  } else if (s.Window.Width > 0 && s.Window.Height > 0) {
    setGeometry(s.Window.Left, s.Window.Top, s.Window.Width, s.Window.Height);
  }
}

}  // namespace velloria
