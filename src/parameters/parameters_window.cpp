/*
 * Builds and drives the tool window for choosing a style and its parameters. It has a left column
 * (FamilyStack, OptionBar), a right part (ParameterPanel, preview image, zoom pictograms, button
 * column), a read-only style name box and a MasterList. Widget signals arrive at handlers that
 * change app_.model, refresh the widgets and arm the PreviewController with a delay.
 * afterStyleSwitch is the shared path after a switch or reset: it hides the previous style's
 * extras, sets ctx_.StopRequested, shows the model again and arms the preview only while the
 * window is visible. fitToContent widens columns to the current texts, and rightShift_ records the
 * shift already applied.
 */
#include "parameters/parameters_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

#include "engine/app_state.h"
#include "engine/painting_strokes.h"
#include "imaging/colour.h"
#include "parameters/clickable_label.h"
#include "parameters/entry_list.h"
#include "parameters/family_stack.h"
#include "parameters/master_list.h"
#include "parameters/option_bar.h"
#include "parameters/parameter_panel.h"
#include "parameters/pictograms.h"
#include "parameters/preview_controller.h"
#include "parameters/preview_image.h"
#include "parameters/preview_navigation.h"
#include "parameters/style_texts.h"
#include "parameters/texture_knob.h"
#include "parameters/texture_panel.h"
#include "parameters/window_look.h"
#include "ui/gui_run_context.h"

namespace velloria {
namespace {

// The base client size. fitToContent may widen it, but the height stays 463.
constexpr int kClientWidth = 767, kClientHeight = 463;
// The style box lies above the visible client area; the master list opens under it.
constexpr int kStyleBoxLeft = 236, kStyleBoxWidth = 290, kStyleBoxHeight = 24;
constexpr int kMasterListHeight = 300;
// The arrangement the window is laid out from: the left column (family stack, options),
// the right part from kRightPartLeft (parameters, preview) and in it the button column.
// Texts wider than their place in the fonts in use widen the column they are in.
constexpr int kStackWidth = 290;
// The dividing line fitToContent uses: every direct child of the client at or right of this x
// (plus the current shift) counts as the right part and moves with the left column's growth.
constexpr int kRightPartLeft = 300;
constexpr int kButtonColumnLeft = 550, kButtonColumnWidth = 206;
constexpr int kButtonGap = 6;
constexpr int kLoadBrushWidth = 105, kResetBrushWidth = 95;
constexpr int kParameterPanelWidth = 450;
constexpr int kRightMargin = 11;
// Preview delays after a style switch (longer while a drawing run is being stopped), after
// the MAX shortcut and after an "x 2" box.
constexpr int kSwitchPreviewMs = 400, kSwitchWhileRunningMs = 800;
constexpr int kMaxShortcutPreviewMs = 200;
constexpr int kDoubleBoxPreviewMs = 500;

QPalette WindowPalette() {
  QPalette palette;
  palette.setColor(QPalette::Window, look::kWindowColour);
  palette.setColor(QPalette::WindowText, look::kHoverTextColour);
  palette.setColor(QPalette::Base, look::kPanelColour);
  palette.setColor(QPalette::Text, look::kHoverTextColour);
  palette.setColor(QPalette::Button, look::kPanelColour);
  palette.setColor(QPalette::ButtonText, look::kHoverTextColour);
  palette.setColor(QPalette::Highlight, look::kHoverRowColour);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}

// Auto-fill is needed for the panel to paint its Window colour behind the controls placed on it.
QWidget* PanelAt(QWidget* parent, const char* name, QRect place, const QColor& colour) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setGeometry(place);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  return panel;
}

}  // namespace

ParametersWindow::ParametersWindow(AppState& state, GuiRunContext& ctx, QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      app_(state),
      ctx_(ctx) {
  setObjectName("ParametersWindow");
  // Its controls stand in fixed places, which a right-to-left reading order would not mirror:
  // it keeps left to right also when the main window reads right to left.
  setLayoutDirection(Qt::LeftToRight);
  setPalette(WindowPalette());
  setAutoFillBackground(true);
  setFont(look::WindowFont());
  // The widgets must exist before showModel and the texture calls below use them.
  buildMenu();
  buildClient();
  retranslate();
  // Forwards live pictures from a running computation to the preview. The destructor clears the
  // callback, so ctx_ does not call into a destroyed window.
  ctx_.onLiveView = [this](const Bitmap& picture, int percent) {
    preview_->showLive(picture, percent);
  };
  // Installed on the whole application and removed again in the destructor.
  qApp->installEventFilter(this);
  // The state at creation: the model's style shown, the texture name, the options.
  showModel();
  // A negative texture number is shown as 0, for example -1 becomes 0; the texture hint in
  // buildClient adds 1 and then reads "Texture 1".
  texturePanel_->showTextureNumber(std::max(app_.model.Options.TextureNumber, 0));
  texturePanel_->showStrength(app_.model.Options.TextureStrength);
  // Centred on the desktop, except for a silent run that shows nothing.
  if (QScreen* screen = QGuiApplication::primaryScreen();
      screen != nullptr && !app_.ws.SilentMode) {
    // Moves the top-left corner by half the window size, so the window's centre lands on the
    // centre of the available area.
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
}

ParametersWindow::~ParametersWindow() {
  qApp->removeEventFilter(this);
  ctx_.onLiveView = nullptr;
}

void ParametersWindow::buildMenu() {
  QMenuBar* bar = menuBar();
  QAction* load = bar->addAction(QString());
  load->setObjectName("LoadParameters");
  connect(load, &QAction::triggered, this, &ParametersWindow::loadParameters);
  QAction* save = bar->addAction(QString());
  save->setObjectName("SaveParameters");
  connect(save, &QAction::triggered, this, &ParametersWindow::saveParameters);
  QAction* reset = bar->addAction(QString());
  reset->setObjectName("ResetParameters");
  // Resets every parameter, then takes the full style-switch path so the controls refresh and the
  // preview is armed again.
  connect(reset, &QAction::triggered, this, [this] {
    app_.model.ResetAll();
    afterStyleSwitch();
  });
  QAction* percent = bar->addAction(QStringLiteral("%"));
  percent->setObjectName("PercentAction");
  percent->setVisible(false);
}

void ParametersWindow::buildClient() {
  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  stack_ = new FamilyStack(client);
  stack_->setGeometry(2, 8, 290, 421);
  connect(stack_, &FamilyStack::entryClicked, this, &ParametersWindow::onEntryClicked);

  options_ = new OptionBar(client);
  options_->setGeometry(2, 425, 290, 38);
  connect(options_, &OptionBar::clicked, this, &ParametersWindow::onOptionClicked);
  connect(options_, &OptionBar::entered, this, [this](OptionPicto picto) {
    // Hovering the texture pictogram arms the texture panel's show timer only while the texture
    // option is on.
    if (picto == OptionPicto::Texture && app_.model.Options.Texture) texturePanel_->armShowTimer();
  });
  options_->setHint(OptionPicto::Soften, QStringLiteral("Soften edges"));
  options_->setHint(OptionPicto::Frame, QStringLiteral("Add a frame"));
  options_->setHint(OptionPicto::AddText, QStringLiteral("Add text"));
  options_->setHint(OptionPicto::EraseBackground, QStringLiteral("Don't erase background"));
  options_->setHint(
      OptionPicto::Texture,
      QStringLiteral("Texture %1").arg(std::max(app_.model.Options.TextureNumber, 0) + 1));
  options_->setHint(OptionPicto::Script, QStringLiteral("Script"));

  texturePanel_ = new TexturePanel(client);
  // A callback rather than a copied flag, so the panel always reads the option's current value.
  texturePanel_->textureOn = [this] { return app_.model.Options.Texture; };
  connect(texturePanel_, &TexturePanel::textureStepped, this, &ParametersWindow::onTextureStepped);
  connect(texturePanel_->knob(), &TextureKnob::strengthChanged, this,
          &ParametersWindow::onKnobStrength);
  connect(texturePanel_->knob(), &TextureKnob::released, this,
          [this] { preview_->startTextureRefresh(); });

  params_ = new ParameterPanel(client);
  params_->setGeometry(305, 8, kParameterPanelWidth, 181);
  connect(params_, &ParameterPanel::sliderMoved, this, &ParametersWindow::onSliderMoved);
  // Pressing a slider makes it the one the arrow keys move.
  connect(params_, &ParameterPanel::sliderTouched, this,
          [this](int slot) { app_.model.ArrowKeySlot = slot; });
  connect(params_, &ParameterPanel::nameDoubleClicked, this,
          &ParametersWindow::onNameDoubleClicked);
  connect(params_, &ParameterPanel::maxShortcutClicked, this, &ParametersWindow::onMaxShortcut);
  connect(params_, &ParameterPanel::doubleBoxClicked, this, &ParametersWindow::onDoubleBox);

  buildPreview(client);
  buildButtons(client);

  styleNameEdit_ = new QLineEdit(client);
  styleNameEdit_->setObjectName("StyleNameEdit");
  styleNameEdit_->setReadOnly(true);
  styleNameEdit_->setFocusPolicy(Qt::NoFocus);
  styleNameEdit_->setGeometry(kStyleBoxLeft, -kStyleBoxHeight - 20, kStyleBoxWidth,
                              kStyleBoxHeight);
  master_ = new MasterList(client);
  // Starts 13 pixels below the style box's height; fitToContent later adjusts only its left edge
  // and width.
  master_->setGeometry(kStyleBoxLeft, kStyleBoxHeight + 13, kStyleBoxWidth, kMasterListHeight);
  connect(master_, &MasterList::positionClicked, this, &ParametersWindow::onMasterListClicked);
  // Raised last, so the texture panel and the master list lie above the widgets built after them.
  texturePanel_->raise();
  master_->raise();
}

void ParametersWindow::fitToContent() {
  // Runs again after every change of language: each place is worked out from the base
  // arrangement, and the right part moves by the difference to the shift it has now.
  QWidget* client = centralWidget();
  const int stackWidth = std::max(kStackWidth, stack_->widestEntryWidth());
  // For example, a widest entry of 320 gives a shift of 30. If rightShift_ is already 10,
  // right-part children at x >= 310 move by only 20.
  const int shift = stackWidth - kStackWidth;
  stack_->resize(stackWidth, stack_->height());
  options_->resize(stackWidth, options_->height());
  for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The threshold includes rightShift_ because those children were already moved by the previous
    // call.
    if (child->x() >= kRightPartLeft + rightShift_)
      child->move(child->x() + shift - rightShift_, child->y());
  }
  rightShift_ = shift;
  // The button column: wide enough for the brush buttons' captions side by side.
  auto needed = [](QPushButton* button, int base) {
    return std::max(base, button->sizeHint().width());
  };
  const int leftWidth = std::max(needed(loadBrushButton_, kLoadBrushWidth),
                                 needed(loadMarkBrushButton_, kLoadBrushWidth));
  const int rightWidth = std::max(needed(resetBrushButton_, kResetBrushWidth),
                                  needed(resetMarkBrushButton_, kResetBrushWidth));
  // The parameter panel above ends with the column: it widens when the panel needs more.
  const int columnWidth = std::max(
      {kButtonColumnWidth, leftWidth + kButtonGap + rightWidth, brushButton_->sizeHint().width(),
       kButtonColumnWidth + params_->neededWidth() - kParameterPanelWidth});
  const int growth = columnWidth - kButtonColumnWidth;
  const int columnLeft = kButtonColumnLeft + shift;
  for (QPushButton* button : {loadBrushButton_, loadMarkBrushButton_}) {
    // The load buttons get leftWidth; the reset buttons start after the gap and fill the rest of
    // the column.
    button->setGeometry(columnLeft, button->y(), leftWidth, button->height());
  }
  for (QPushButton* button : {resetBrushButton_, resetMarkBrushButton_}) {
    button->setGeometry(columnLeft + leftWidth + kButtonGap, button->y(),
                        columnWidth - leftWidth - kButtonGap, button->height());
  }
  // The brush and draw panels, and each widget directly inside them, take the full column width.
  for (QWidget* panel : {brushButton_->parentWidget(), drawPanel_}) {
    panel->resize(columnWidth, panel->height());
    for (QWidget* inside : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      inside->resize(columnWidth, inside->height());
    }
  }
  params_->resize(kParameterPanelWidth + growth, params_->height());
  // In the base arrangement 550 + 206 + 11 is exactly 767, so the client only grows when a column
  // grows.
  const int clientWidth = std::max(kClientWidth, columnLeft + columnWidth + kRightMargin);
  client->setFixedSize(clientWidth, kClientHeight);
  // The master list opens under the style box, as wide as its longest line, inside the window.
  const int listWidth =
      std::min(std::max(kStyleBoxWidth, master_->widestLineWidth()), clientWidth - 4);
  // The list is at least as wide as the style box and at most 4 pixels narrower than the client.
  // Its left edge moves left so it ends 2 pixels inside. For example, with client 767 and list
  // 600, left = min(236, 165) = 165.
  const int listLeft = std::min(kStyleBoxLeft, clientWidth - listWidth - 2);
  master_->setGeometry(listLeft, master_->y(), listWidth, master_->height());
  // The window keeps the size its content needs. Not adjustSize(): it caps a window at two
  // thirds of the screen, which cut the right column off at 150 % display scaling.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (layout() != nullptr) layout()->activate();
  setFixedSize(sizeHint());
}

void ParametersWindow::buildPreview(QWidget* client) {
  image_ = new PreviewImage(client);
  image_->move(305, 205);
  // Parented to the window, so it lives as long as the window.
  preview_ = new PreviewController(app_, ctx_, this);
  connect(preview_, &PreviewController::pictureShown, image_, &PreviewImage::setPicture);
  // The quiet busy sign while a newer preview computes beside the window.
  connect(preview_, &PreviewController::computingChanged, image_, [this](bool computing) {
    if (computing) {
      image_->setCursor(Qt::BusyCursor);
    } else {
      image_->unsetCursor();
    }
  });
  connect(preview_, &PreviewController::previewStarting, this, [this] {
    // Runs before each preview: showStyleControls first works out eraseOffered_ again, and the
    // check below depends on it.
    showStyleControls();
    // Painting over a drawing that is still the source gains nothing: the box is cleared.
    if (eraseOffered_ && app_.ws.Drawing == app_.ws.Source)
      app_.model.Options.EraseBackground = false;
    updateCheckBoxPicto();
  });
  connect(image_, &PreviewImage::pressed, this, [this](QPoint at, Qt::MouseButton) {
    // The zoom is taken from the slider before the drag begins, so the drag uses the zoom
    // currently shown.
    preview_->view().zoom = ZoomAtSliderPosition(zoomSlider_->value());
    preview_->beginDrag(at);
  });
  connect(image_, &PreviewImage::moved, preview_, &PreviewController::dragTo);
  connect(image_, &PreviewImage::released, this, [this](QPoint, Qt::MouseButton button) {
    // The brush paintings paint on a canvas colour the right button picks.
    if (button == Qt::RightButton && app_.model.CurrentStyleInfo().has(kPaintsOnCanvasColour)) {
      const QColor colour = QColorDialog::getColor(Qt::white, this);
      // A cancelled dialog returns an invalid colour and leaves the canvas colour as it was; the
      // drag is ended either way.
      if (colour.isValid()) {
        app_.model.CanvasColour = RgbColour(colour.red(), colour.green(), colour.blue());
      }
    }
    preview_->endDrag();
  });
  connect(image_, &PreviewImage::wheelTurned, this,
          [this](int notchesDown) { stepZoomSlider(-notchesDown); });

  zoomSlider_ = new QSlider(Qt::Horizontal, client);
  zoomSlider_->setObjectName("PreviewZoomSlider");
  // The slider stays hidden; its value is the zoom state that the wheel and the pictograms change
  // and that the preview follows.
  zoomSlider_->setRange(kZoomSliderFirst, kZoomSliderLast);
  zoomSlider_->setValue(kZoomSliderFirst);
  zoomSlider_->hide();
  connect(zoomSlider_, &QSlider::valueChanged, preview_, &PreviewController::zoomSliderMoved);

  // While the mouse rests on a zoom pictogram the zoom keeps moving.
  constexpr int kZoomRepeatMs = 30;
  zoomOut_ = new ClickableLabel(client);
  zoomOut_->setObjectName("ZoomOutPicto");
  zoomOut_->setPixmap(pictograms::Zoom(false));
  zoomOut_->setGeometry(475, 397, 24, 24);
  zoomIn_ = new ClickableLabel(client);
  zoomIn_->setObjectName("ZoomInPicto");
  zoomIn_->setPixmap(pictograms::Zoom(true));
  zoomIn_->setGeometry(495, 397, 24, 24);
  zoomInTimer_.setObjectName("ZoomInTimer");
  zoomInTimer_.setInterval(kZoomRepeatMs);
  zoomOutTimer_.setObjectName("ZoomOutTimer");
  zoomOutTimer_.setInterval(kZoomRepeatMs);
  connect(&zoomInTimer_, &QTimer::timeout, this, [this] { stepZoomSlider(-1); });
  connect(&zoomOutTimer_, &QTimer::timeout, this, [this] { stepZoomSlider(1); });
  // Resting on a pictogram starts its repeat timer, and leaving it stops the timer; zoom-in also
  // stops when the mouse is released.
  connect(zoomIn_, &ClickableLabel::entered, &zoomInTimer_, qOverload<>(&QTimer::start));
  connect(zoomIn_, &ClickableLabel::left, &zoomInTimer_, &QTimer::stop);
  connect(zoomIn_, &ClickableLabel::released, &zoomInTimer_, &QTimer::stop);
  connect(zoomOut_, &ClickableLabel::entered, &zoomOutTimer_, qOverload<>(&QTimer::start));
  connect(zoomOut_, &ClickableLabel::left, &zoomOutTimer_, &QTimer::stop);

  highDefinitionIcon_ = new ClickableLabel(client);
  highDefinitionIcon_->setObjectName("HighDefinitionIcon");
  svgIcon_ = new ClickableLabel(client);
  svgIcon_->setObjectName("SvgIcon");
  QFont bold = look::WindowFont();
  bold.setBold(true);
  // Under the preview, clear of it and of its zoom pictograms.
  for (auto [icon, text, left] :
       {std::tuple{highDefinitionIcon_, "HD", 305}, std::tuple{svgIcon_, "SVG", 359}}) {
    icon->setText(QString::fromLatin1(text));
    icon->setFont(bold);
    icon->setAlignment(Qt::AlignCenter);
    icon->setGeometry(left, 429, 50, 30);
    icon->setCursor(Qt::PointingHandCursor);
    icon->setStyleSheet(
        QStringLiteral("color: white; background: rgba(0,0,0,140); border-radius: 8px;"));
    icon->hide();
  }
  // Both icons only forward the request as this window's signals.
  connect(highDefinitionIcon_, &ClickableLabel::clicked, this,
          &ParametersWindow::highDefinitionRequested);
  connect(svgIcon_, &ClickableLabel::clicked, this, &ParametersWindow::svgExportRequested);
}

void ParametersWindow::buildButtons(QWidget* client) {
  QFont bold = look::WindowFont();
  bold.setBold(true);
  // Panels are placed in the base arrangement; fitToContent then moves and widens them.
  QWidget* brushPanel = PanelAt(client, "BrushPanel", QRect(550, 225, 206, 42), look::kPanelColour);
  brushButton_ = new QPushButton(brushPanel);
  brushButton_->setObjectName("BrushButton");
  brushButton_->setGeometry(0, 0, 206, 42);
  brushButton_->setFont(bold);
  brushButton_->setFocusPolicy(Qt::NoFocus);
  connect(brushButton_, &QPushButton::clicked, this, &ParametersWindow::onManualBrush);

  drawPanel_ = PanelAt(client, "DrawPanel", QRect(550, 285, 206, 110), look::kDrawColour);
  drawButton_ = new QToolButton(drawPanel_);
  drawButton_->setObjectName("DrawButton");
  drawButton_->setGeometry(0, 0, 206, 110);
  drawButton_->setAutoRaise(true);
  drawButton_->setFocusPolicy(Qt::NoFocus);
  drawButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  drawButton_->setIcon(QIcon(pictograms::DrawPicture()));
  drawButton_->setIconSize(QSize(32, 32));
  QFont drawFont = bold;
  drawFont.setPixelSize(22);
  drawButton_->setFont(drawFont);
  drawButton_->setStyleSheet(QStringLiteral(
      "QToolButton { color: white; background: transparent; border: none; padding-left: 10px; }"));
  connect(drawButton_, &QToolButton::clicked, this, &ParametersWindow::onDraw);

  // Every button starts hidden; showStyleControls shows each pair according to its own style flag.
  auto makeButton = [&](const char* name, QRect place) {
    auto* button = new QPushButton(client);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
  };
  // The right rectangle starts at 550 + 105 + 6 = 661 and ends at 661 + 95 = 756, the column's
  // right edge (550 + 206).
  const QRect left(kButtonColumnLeft, 415, kLoadBrushWidth, 42),
      right(661, 415, kResetBrushWidth, 42);
  loadBrushButton_ = makeButton("LoadBrushButton", left);
  resetBrushButton_ = makeButton("ResetBrushButton", right);
  loadMarkBrushButton_ = makeButton("LoadMarkBrushButton", left);
  resetMarkBrushButton_ = makeButton("ResetMarkBrushButton", right);
  // false is passed to the shared custom-brush handler; the mark-brush button has its own handler.
  connect(loadBrushButton_, &QPushButton::clicked, this, [this] { onLoadCustomBrush(false); });
  connect(loadMarkBrushButton_, &QPushButton::clicked, this, &ParametersWindow::onLoadMarkBrush);
  connect(resetBrushButton_, &QPushButton::clicked, this, &ParametersWindow::onResetBrush);
  connect(resetMarkBrushButton_, &QPushButton::clicked, this, &ParametersWindow::onResetSkinBrush);
}

// --- Style selection and sliders ---

void ParametersWindow::applyStyleSwitch() {
  // Refreshes only when the model reports that the style actually changed.
  if (app_.model.ApplyStyleSwitch()) afterStyleSwitch();
}

// Shows the model without arming a preview.
void ParametersWindow::showModel() {
  params_->showStyle(app_.model);
  showStyleControls();
  stack_->setSelectedEntry(app_.model.SelectedEntry);
  stack_->setSizesDiffer(sizesDiffer());
  master_->setSizesDiffer(sizesDiffer());
  showStyleName();
  options_->showOptions(app_.model.Options, eraseOffered_);
}

void ParametersWindow::afterStyleSwitch() {
  // The previous style's extras go first; then a running preview is stopped.
  params_->hideExtras();
  for (QPushButton* button :
       {loadBrushButton_, resetBrushButton_, loadMarkBrushButton_, resetMarkBrushButton_})
    button->hide();
  // Cleared so the option bar greys the erase pictogram until showStyleControls works out the
  // offer for the new style.
  eraseOffered_ = false;
  updateCheckBoxPicto();
  // Requested before anything else, so a computation for the old style stops as early as possible.
  ctx_.StopRequested = true;
  image_->update();
  params_->showStyle(app_.model);
  showStyleName();
  stack_->setSelectedEntry(app_.model.SelectedEntry);
  showStyleControls();
  // A hidden window still shows the new state, but no preview is armed.
  if (!isVisible()) return;
  if (ctx_.Processing) {
    ctx_.StopRequested = true;
    // A running computation needs time to stop, so the delay is longer: 800 ms instead of 400.
    preview_->arm(kSwitchWhileRunningMs);
  } else {
    preview_->arm(kSwitchPreviewMs);
  }
}

void ParametersWindow::showStyleControls() {
  const StyleInfo& style = app_.model.CurrentStyleInfo();
  params_->showExtras(app_.model);
  loadBrushButton_->setVisible(style.has(kBrushButtons));
  resetBrushButton_->setVisible(style.has(kBrushButtons));
  loadMarkBrushButton_->setVisible(style.has(kSkinBrushButtons));
  resetMarkBrushButton_->setVisible(style.has(kSkinBrushButtons));
  eraseOffered_ = style.has(kPaintsOverDrawing);
  updateCheckBoxPicto();
}

void ParametersWindow::updateCheckBoxPicto() {
  options_->showOptions(app_.model.Options, eraseOffered_);
}

bool ParametersWindow::sizesDiffer() const {
  // Either dimension differing counts.
  return app_.ws.Source.width() != app_.ws.Drawing.width() ||
         app_.ws.Source.height() != app_.ws.Drawing.height();
}

void ParametersWindow::showStyleName() {
  styleNameEdit_->setText(StyleNameText(app_.model.CurrentStyleInfo()));
}

void ParametersWindow::onEntryClicked(Family family, int index) {
  const bool differ = sizesDiffer();
  stack_->setSizesDiffer(differ);
  // The stack is told about differing sizes before the model decides. The selection is shown even
  // when no switch happened.
  const bool switched = app_.model.ClickEntry(family, index, differ);
  stack_->setSelectedEntry(app_.model.SelectedEntry);
  if (switched) afterStyleSwitch();
}

void ParametersWindow::onMasterListClicked(int position) {
  // A click on a heading is ignored and the list stays open.
  if (IsHeadingPosition(position)) return;
  const bool switched = app_.model.ClickMasterList(position, sizesDiffer());
  master_->hide();
  if (switched) afterStyleSwitch();
}

void ParametersWindow::moveInMasterList(int step) {
  master_->setSizesDiffer(sizesDiffer());
  master_->show();
  master_->raise();
  // The list is shown first; the model then moves the selection, and the list scrolls to the new
  // position.
  const bool switched = app_.model.MoveInMasterList(step, sizesDiffer());
  master_->showPosition(app_.model.SelectedPosition);
  if (switched) afterStyleSwitch();
}

void ParametersWindow::openSelectedFamily() {
  const Family family = app_.model.SelectedEntry.family;
  // headingClicked is called only while the family is closed, so an open family is left untouched.
  if (!stack_->isOpen(family)) stack_->headingClicked(family);
}

void ParametersWindow::onSliderMoved(int slot, int value) {
  app_.model.SetSliderValue(slot, value);
  // The model may have pinned another slider (Pixelation: parameter 4 at most parameter 5).
  params_->showStyle(app_.model);
  // Slot 3 (the fourth slider) is the one slider that leaves the high-definition icons shown.
  if (slot != 3) showHighDefinitionIcons(false);
  // Each move requests a stop and restarts the debounce, so a fast drag starts one preview after
  // it settles.
  ctx_.StopRequested = true;
  preview_->startDebounce();
}

void ParametersWindow::onNameDoubleClicked(int slot) {
  // Resetting one parameter takes the full switch path, so values, names and extras all refresh.
  app_.model.ResetParameter(slot);
  afterStyleSwitch();
}

void ParametersWindow::onMaxShortcut(int slot) {
  ctx_.StopRequested = true;
  // A stop is requested even when the model declines the shortcut.
  if (!app_.model.ApplyMaxShortcut(slot)) return;
  params_->showStyle(app_.model);
  preview_->arm(kMaxShortcutPreviewMs);
}

void ParametersWindow::onDoubleBox(bool style28, bool checked) {
  (style28 ? app_.model.Options.DoubleStyle28 : app_.model.Options.DoubleStyle15) = checked;
  app_.model.ArrowKeySlot = 0;  // the focus moves to the first slider
  preview_->arm(kDoubleBoxPreviewMs);
}

void ParametersWindow::showHighDefinitionIcons(bool shown) {
  // The flag on PaintingStrokes() is set together with the icons' visibility.
  PaintingStrokes().ExportIconsVisible = shown;
  highDefinitionIcon_->setVisible(shown);
  svgIcon_->setVisible(shown);
}

}  // namespace velloria
