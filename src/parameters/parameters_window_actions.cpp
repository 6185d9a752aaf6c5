// ParametersWindow's actions: the keyboard, Draw!, the manual brush, the option pictograms and the
// texture, showing, activating and closing the window, and the parameter-file menu.
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

#include "engine/app_state.h"
#include "engine/custom_brushes.h"
#include "engine/painting_strokes.h"
#include "engine/parameter_files.h"
#include "i18n/qt_text.h"
#include "parameters/family_stack.h"
#include "parameters/master_list.h"
#include "parameters/option_bar.h"
#include "parameters/parameter_panel.h"
#include "parameters/parameters_window.h"
#include "parameters/preview_controller.h"
#include "parameters/preview_navigation.h"
#include "parameters/texture_knob.h"
#include "parameters/texture_panel.h"
#include "parameters/window_look.h"
#include "ui/gui_run_context.h"

namespace velloria {
namespace {

constexpr int kShowPreviewMs = 500;     // the first preview after the window opens
constexpr int kCloseRetryMs = 500;      // the close asked for during a drawing run
constexpr int kTextureShowMs = 500;     // the texture panel slides up this long after a click
constexpr int kLowestScreenRoom = 600;  // the window is moved up to keep this much room
constexpr int kMaxTexture = 9;          // textures 0..9
constexpr int kEmergenceStyle = 22;     // its preview is stopped when the window closes

}  // namespace

// Installed on the application: it sees the events of every widget before the widget does.
bool ParametersWindow::eventFilter(QObject* watched, QEvent* event) {
  // Every event of the Draw! button returns false here, so the button still receives it; a key
  // pressed while that button has focus also returns false here and skips handleKey.
  if (watched == drawButton_) {
    // The Draw! panel darkens while the mouse is over the button.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
      QPalette palette = drawPanel_->palette();
      palette.setColor(QPalette::Window,
                       event->type() == QEvent::Enter ? look::kDrawHoverColour : look::kDrawColour);
      drawPanel_->setPalette(palette);
    }
    return false;
  }
  // Keys reach the window before the control that has the focus.
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets whose top-level window is this one; true from handleKey consumes the key so the
    // focused control never sees it, false passes it on.
    if (widget != nullptr && widget->window() == this) {
      return handleKey(static_cast<QKeyEvent*>(event)->key());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Returns true for each key it takes, even when a run (ctx_.Processing) blocks the action, so
// Insert and Enter are swallowed during a run.
bool ParametersWindow::handleKey(int key) {
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Left: {
      // QSlider::setValue clamps to the slider's range, so at either end the arrow changes
      // nothing.
      QSlider* slider = params_->slider(app_.model.ArrowKeySlot);
      slider->setValue(slider->value() + (key == Qt::Key_Right ? 1 : -1));
      return true;
    }
    case Qt::Key_Space:
      emit splitterResetRequested();
      return true;
    case Qt::Key_Insert:
      if (!ctx_.Processing) emit slateStyleRequested();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // fromKey true makes onLoadCustomBrush skip the style 7 and style 30 paths and ask for one
      // round-brush picture in any style.
      if (!ctx_.Processing) onLoadCustomBrush(true);
      return true;
    case Qt::Key_Escape:
      // Escape only hides the master list; the window stays open.
      master_->hide();
      return true;
    case Qt::Key_Up:
      // Up steps back one master-list position, Down forward one.
      moveInMasterList(-1);
      return true;
    case Qt::Key_Down:
      moveInMasterList(1);
      return true;
    default:
      return false;
  }
}

void ParametersWindow::onDraw() {
  // Erasing the background means the run does not start from the source picture.
  app_.ws.StartFromSource = !app_.model.Options.EraseBackground;
  openSelectedFamily();
  // Stops the preview run before the main window starts its own drawing run, then hands the focus
  // back to it.
  ctx_.StopRequested = true;
  emit drawRequested();
  hide();
  if (QWidget* main = parentWidget()) main->activateWindow();
}

void ParametersWindow::onManualBrush() {
  // Leaving the brush mode is the main window's; entering it closes this window first.
  if (!ctx_.Retouching) {
    close();
    ctx_.StopRequested = true;
  }
  emit brushModeRequested();
}

void ParametersWindow::onOptionClicked(OptionPicto picto) {
  FinishingOptions& options = app_.model.Options;
  switch (picto) {
    case OptionPicto::Soften:
      options.SoftenEdges = !options.SoftenEdges;
      // Of these toggles only Soften re-arms the preview; Frame and AddText only ask for their
      // windows when switched on, and switching off just clears the flag.
      preview_->armMore(100, 500);
      break;
    case OptionPicto::Frame:
      options.AddFrame = !options.AddFrame;
      if (options.AddFrame) emit frameWindowRequested();
      break;
    case OptionPicto::Texture:
      onTexturePicto();
      break;
    case OptionPicto::AddText:
      options.AddText = !options.AddText;
      if (options.AddText) emit textWindowRequested();
      break;
    case OptionPicto::EraseBackground:
      // While the erase choice is not offered (eraseOffered_ false) a click leaves the option as
      // it is.
      if (eraseOffered_) options.EraseBackground = !options.EraseBackground;
      break;
    case OptionPicto::Script:
      emit scriptWindowRequested();
      break;
  }
  // Runs after every pictogram, Script included, which changes no option.
  updateCheckBoxPicto();
}

void ParametersWindow::onTexturePicto() {
  TextureKnob* knob = texturePanel_->knob();
  // The first use points the knob up: strength 25.
  if (knob->angle() == 0) knob->turnTo(TextureKnob::kFirstAngle);
  FinishingOptions& options = app_.model.Options;
  options.Texture = !options.Texture;
  // The refresh starts in both directions; switching off also closes an open panel and puts the
  // untextured base picture back as the result at once.
  preview_->startTextureRefresh();
  if (options.Texture) {
    texturePanel_->armShowTimer(kTextureShowMs);
  } else {
    if (texturePanel_->isOpen()) texturePanel_->close(true);
    preview_->state().result = preview_->state().base;
  }
}

void ParametersWindow::onTextureStepped(int step) {
  FinishingOptions& options = app_.model.Options;
  // A negative number counts as 0 before the step: -1 stepped +1 gives 1, and 9 stepped +1 stays
  // 9; any step also switches the texture on.
  options.TextureNumber = std::clamp(std::max(options.TextureNumber, 0) + step, 0, kMaxTexture);
  options.Texture = true;
  texturePanel_->showTextureNumber(options.TextureNumber);
  // The hint shows the number plus one, so texture 0 reads as "Texture 1".
  options_->setHint(OptionPicto::Texture, textureHint());
  updateCheckBoxPicto();
  preview_->startTextureRefresh();
}

void ParametersWindow::onKnobStrength(int strength) {
  app_.model.Options.TextureStrength = strength;
  texturePanel_->showStrength(strength);
  preview_->startTextureRefresh();
}

void ParametersWindow::stepZoomSlider(int step) {
  // Keeps the hidden slider within kZoomSliderFirst..kZoomSliderLast; the slider in turn drives
  // the preview zoom.
  zoomSlider_->setValue(std::clamp(zoomSlider_->value() + step, kZoomSliderFirst, kZoomSliderLast));
}

void ParametersWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events from the window system (such as restoring a minimised window) stop here; the setup
  // below runs only when the program shows the window.
  if (event->spontaneous()) return;
  ctx_.ForPreview = true;
  if (QScreen* screen = this->screen()) {
    const int screenHeight = screen->availableGeometry().height();
    // Example: available height 1000 and y 500 gives 1000 < 1100, so the window moves up to y 400;
    // a screen under 600 high puts it at y 0.
    if (screenHeight < y() + kLowestScreenRoom)
      move(x(), std::max(0, screenHeight - kLowestScreenRoom));
  }
  activated();
  // While retouching with a style lacking kNeedsEqualSizes, the preview is neither reset to the
  // raw region nor armed.
  const bool brushing = ctx_.Retouching && !app_.model.CurrentStyleInfo().has(kNeedsEqualSizes);
  if (!brushing) preview_->showRawRegion();
  ParameterModel& model = app_.model;
  bool switched = false;
  // A negative position means nothing is selected, so position 1 is; position 34 gives way to 36
  // when sizesDiffer() holds, and afterStyleSwitch runs only if a selection changed.
  if (model.SelectedPosition < 0) switched = model.SelectPosition(1);
  if (model.SelectedPosition == 34 && sizesDiffer()) switched = model.SelectPosition(36);
  if (switched) afterStyleSwitch();
  showModel();
  // A Painting 4 run shows the icons; opening a picture or moving sliders hides them.
  showHighDefinitionIcons(PaintingStrokes().ExportIconsVisible);
  // The first show opens the Pencil family through its heading unless a family is already open;
  // later shows open the selected family.
  if (firstShow_ && !stack_->anyOpen()) {
    stack_->headingClicked(Family::Pencil);
  } else {
    openSelectedFamily();
  }
  firstShow_ = false;
  if (!brushing) preview_->arm(kShowPreviewMs);
}

void ParametersWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // ForPreview follows the program's own show and hide, set in showEvent and cleared here.
  if (!event->spontaneous()) ctx_.ForPreview = false;
}

void ParametersWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // showEvent also calls activated, so a show that activates the window runs it twice; only the
  // first call ever centres the preview.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) activated();
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void ParametersWindow::activated() {
  FinishingOptions& options = app_.model.Options;
  // Negative texture number or weight are raised to 0 before the panel and hint show them.
  if (options.TextureNumber < 0) options.TextureNumber = 0;
  if (options.TextureWeight < 0) options.TextureWeight = 0;
  texturePanel_->showTextureNumber(options.TextureNumber);
  options_->setHint(OptionPicto::Texture, textureHint());
  if (!firstActivation_) return;
  firstActivation_ = false;
  CentreFirstPreview(preview_->view(), app_.ws.Source.width());
  preview_->showRawRegion();
}

void ParametersWindow::closeEvent(QCloseEvent* event) {
  // During a run the close is refused and retried after kCloseRetryMs; the retry calls close()
  // again, which comes back here and repeats while the run lasts.
  if (ctx_.Processing) {
    // A drawing run is going on: stop it and close once it has ended.
    ctx_.StopRequested = true;
    closeRequested_ = true;
    if (!closeTimer_.isActive()) {
      closeTimer_.setSingleShot(true);
      // Disconnecting first keeps one retry slot on the timer; the isActive check stops further
      // close requests from restarting the wait.
      closeTimer_.disconnect();
      connect(&closeTimer_, &QTimer::timeout, this, [this] {
        if (!closeRequested_) return;
        closeRequested_ = false;
        close();
      });
      closeTimer_.start(kCloseRetryMs);
    }
    event->ignore();
    return;
  }
  master_->hide();
  if (preview_->state().runningStyle == kEmergenceStyle) ctx_.StopRequested = true;
  event->accept();
}

void ParametersWindow::loadParameters() {
  // A test hook, when set, replaces the keyboard and the dialog; Ctrl is read before the dialog
  // opens, so its state at the start counts.
  const bool withPictures =
      ctrlHeld_ ? ctrlHeld_()
                : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
  const QString path = chooseParameterFile_ ? chooseParameterFile_(this)
                                            : QFileDialog::getOpenFileName(
                                                  this, i18n::TrLabel(i18n::Text::LoadParameters),
                                                  QString(), parameterFileFilter());
  // Cancelling leaves the model untouched.
  if (path.isEmpty()) return;
  ParameterFileExtras extras;
  std::string error;
  if (!LoadParameterFile(path.toStdString(), app_.model, extras, error)) {
    QMessageBox::warning(this, windowTitle(), i18n::TrEngine(error));
    return;
  }
  // The Painting 4 brushes the file names are loaded again.
  if (extras.customBrushSection) {
    const std::string brushError = LoadParameterFileBrushes(app_.model);
    // A brush error only warns; afterStyleSwitch still shows what was loaded.
    if (!brushError.empty()) QMessageBox::warning(this, windowTitle(), i18n::TrEngine(brushError));
  }
  afterStyleSwitch();
  // The pictures are reopened only with Ctrl held and a file that has a file-names section.
  if (withPictures && extras.fileNamesSection) {
    emit picturesReopenRequested(QString::fromStdString(extras.sourceName),
                                 QString::fromStdString(extras.resultName));
  }
}

void ParametersWindow::saveParameters() {
  const QString path = QFileDialog::getSaveFileName(this, i18n::TrLabel(i18n::Text::SaveParameters),
                                                    QString::fromLatin1(kProposedParameterFileName),
                                                    parameterFileFilter());
  if (path.isEmpty()) return;
  std::string error;
  // The chosen path goes through WithParameterFileExtension, and the last opened and saved file
  // names are written with the model.
  if (!SaveParameterFile(WithParameterFileExtension(path.toStdString()), app_.model,
                         app_.ws.LastOpenedFile, app_.ws.LastSavedFile, error)) {
    QMessageBox::warning(this, windowTitle(), i18n::TrEngine(error));
  }
}

}  // namespace velloria
