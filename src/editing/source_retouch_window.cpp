/*
 * Adjusts the source picture with five sliders and previews the result on a square cut from the
 * source at origin_, which the user pans by dragging. A slider move updates its caption and
 * restarts a single-shot timer, so a burst of moves produces one adjusted preview; while dragging,
 * only the unadjusted square is shown. Apply runs ApplySourceRetouch on a copy of the source in
 * worker_, sharing ctx_ so that a stop request ends it. applyFinished, queued back to the window's
 * thread, then installs the result as one history step. The vibrancy button instead changes the
 * source in place on the window's thread.
 */
#include "editing/source_retouch_window.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <new>

#include "engine/app_state.h"
#include "engine/drawing_run.h"
#include "i18n/qt_text.h"
#include "imaging/colour_ops.h"
#include "ui/qt_pictures.h"

namespace velloria {

namespace {

using i18n::Text;

// Indexes into sliders_ and captions_; the order must match kSliderCaptions and the names, lows
// and highs arrays in the constructor.
enum Slot { kBrightness, kContrast, kSaturation, kBlurSharpen, kMedian };
constexpr Text kSliderCaptions[5] = {Text::Luminosity, Text::Contrast, Text::Saturation,
                                     Text::BlurSharpen, Text::MedianSimplification};

// The vibrancy button's picture: three overlapping colour discs, drawn here.
QIcon VibrancyIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Additive blending mixes the overlaps toward lighter colours, e.g. red and green together give
  // yellow.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setBrush(QColor(230, 30, 30));
  p.drawEllipse(QPointF(12, 12), 9, 9);
  p.setBrush(QColor(30, 200, 30));
  p.drawEllipse(QPointF(20, 12), 9, 9);
  p.setBrush(QColor(30, 60, 230));
  p.drawEllipse(QPointF(16, 20), 9, 9);
  return QIcon(picture);
}

// A quiet context for the preview: nothing is shown, no events are served, so a preview
// never re-enters the window; it reads the same colour means as the real runs.
class PreviewContext : public RunContext {
 public:
  // Only the three colour means and the preview flag are taken from the real context, so a stop
  // request set on ctx_ is not seen by the preview.
  explicit PreviewContext(const RunContext& from) {
    MeanRed = from.MeanRed;
    MeanGreen = from.MeanGreen;
    MeanBlue = from.MeanBlue;
    ForPreview = true;
  }
};

}  // namespace

SourceRetouchWindow::SourceRetouchWindow(AppState& state, RunContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Tool),
      app_(state),
      ctx_(ctx),
      preview_(kRetouchPreviewSide, kRetouchPreviewSide) {
  setObjectName("SourceRetouchWindow");
  auto* grid = new QGridLayout(this);
  const char* names[5] = {"LuminositySlider", "ContrastSlider", "SaturationSlider",
                          "BlurSharpenSlider", "MedianSlider"};
  const int lows[5] = {-kRetouchPercentLimit, -kRetouchPercentLimit, -kRetouchPercentLimit,
                       -kRetouchBlurSharpenLimit, 0};
  const int highs[5] = {kRetouchPercentLimit, kRetouchPercentLimit, kRetouchPercentLimit,
                        kRetouchBlurSharpenLimit, kRetouchMedianLimit};
  for (int i = 0; i < 5; ++i) {
    captions_[i] = new QLabel(this);
    captions_[i]->setObjectName(QString(names[i]).replace("Slider", "Label"));
    // Captions take the even rows 0 to 8 and sliders the odd rows 1 to 9; the preview spans rows 0
    // to 8 of column 1, the vibrancy button takes row 9 and the buttons row 10.
    grid->addWidget(captions_[i], 2 * i, 0);
    sliders_[i] = addSlider(names[i], lows[i], highs[i], 2 * i + 1);
  }
  previewLabel_ = new QLabel(this);
  previewLabel_->setObjectName("RetouchPreview");
  previewLabel_->setFixedSize(kRetouchPreviewSide, kRetouchPreviewSide);
  previewLabel_->setCursor(Qt::OpenHandCursor);
  previewLabel_->installEventFilter(this);
  grid->addWidget(previewLabel_, 0, 1, 9, 1, Qt::AlignTop);

  vibrancyButton_ = new QToolButton(this);
  vibrancyButton_->setObjectName("AutomaticVibrancy");
  vibrancyButton_->setIcon(VibrancyIcon());
  vibrancyButton_->setIconSize(QSize(32, 32));
  connect(vibrancyButton_, &QToolButton::clicked, this, &SourceRetouchWindow::applyVibrancy);
  grid->addWidget(vibrancyButton_, 9, 1, Qt::AlignCenter);

  resetButton_ = new QPushButton(this);
  resetButton_->setObjectName("ResetValues");
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName("CancelRetouch");
  applyButton_ = new QPushButton(this);
  applyButton_->setObjectName("ApplyChanges");
  applyButton_->setDefault(true);
  connect(resetButton_, &QPushButton::clicked, this, &SourceRetouchWindow::resetValues);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(applyButton_, &QPushButton::clicked, this, &SourceRetouchWindow::applyChanges);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(resetButton_);
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  buttons->addWidget(applyButton_);
  grid->addLayout(buttons, 10, 0, 1, 2);

  // Single-shot and restarted on each slider move, so the preview is computed once the sliders
  // have been still for kPreviewDelayMs.
  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(kPreviewDelayMs);
  connect(&previewTimer_, &QTimer::timeout, this, &SourceRetouchWindow::refreshPreview);
  retranslate();
}

QSlider* SourceRetouchWindow::addSlider(const char* name, int low, int high, int row) {
  auto* slider = new QSlider(Qt::Horizontal, this);
  slider->setObjectName(name);
  slider->setRange(low, high);
  slider->setValue(0);
  slider->setMinimumWidth(220);
  connect(slider, &QSlider::valueChanged, this, [this] {
    // Refreshes the captions so each one shows its slider's current value.
    retranslate();
    previewTimer_.start();
  });
  // layout() is the grid the constructor created, which must exist before the first addSlider
  // call.
  static_cast<QGridLayout*>(layout())->addWidget(slider, row, 0);
  return slider;
}

void SourceRetouchWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::SourceRetouchCaption));
  for (int i = 0; i < 5; ++i) {
    captions_[i]->setText(i18n::TrLabel(kSliderCaptions[i]) +
                          QString::number(sliders_[i]->value()));
  }
  vibrancyButton_->setToolTip(i18n::TrLabel(Text::AutomaticVibrancy));
  resetButton_->setText(i18n::Tr(Text::ResetValues));
  cancelButton_->setText(i18n::Tr(Text::Cancel));
  applyButton_->setText(i18n::Tr(Text::ApplyChanges));
}

void SourceRetouchWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

SourceRetouchSettings SourceRetouchWindow::settings() const {
  SourceRetouchSettings s;
  s.brightness = sliders_[kBrightness]->value();
  s.contrast = sliders_[kContrast]->value();
  s.saturation = sliders_[kSaturation]->value();
  s.blurSharpen = sliders_[kBlurSharpen]->value();
  s.median = sliders_[kMedian]->value();
  return s;
}

void SourceRetouchWindow::showEvent(QShowEvent* event) {
  // A running preview or drawing stops; the window starts from the top of the source.
  ctx_.StopRequested = true;
  origin_ = ClampRetouchOrigin(kRetouchPreviewStartX, kRetouchPreviewStartY, app_.ws.SourceWidth,
                               app_.ws.SourceHeight);
  // The preview starts from a new bitmap of the preview side on each show.
  preview_ = Bitmap(kRetouchPreviewSide, kRetouchPreviewSide);
  // Resetting may start the timer through valueChanged; the refreshPreview right after draws at
  // once and stops the timer.
  resetValues();
  refreshPreview();
  resetButton_->setFocus();
  QDialog::showEvent(event);
}

void SourceRetouchWindow::resetValues() {
  for (QSlider* slider : sliders_) slider->setValue(0);
}

void SourceRetouchWindow::showSquare(bool adjusted) {
  // The square is cut again from the current source at origin_ on every call, so adjustments never
  // pile up on the preview.
  preview_ = RetouchPreviewSquare(app_.ws.Source, origin_, preview_);
  if (adjusted) {
    PreviewContext quiet(ctx_);
    ApplySourceRetouch(preview_, settings(), quiet);
  }
  DrawRetouchPreviewBorder(preview_);
  previewLabel_->setPixmap(QPixmap::fromImage(ToQImage(preview_)));
}

void SourceRetouchWindow::refreshPreview() {
  // Stopping the timer drops a pending timeout, so a direct call does not compute the same preview
  // twice.
  previewTimer_.stop();
  showSquare(true);
}

void SourceRetouchWindow::setBusy(bool busy) {
  for (QWidget* w : std::initializer_list<QWidget*>{resetButton_, cancelButton_, applyButton_,
                                                    vibrancyButton_}) {
    w->setEnabled(!busy);
  }
  for (QSlider* slider : sliders_) slider->setEnabled(!busy);
  if (busy) {
    // The cursor is an application-wide override, so each setBusy(true) must be paired with a
    // setBusy(false) that restores it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void SourceRetouchWindow::applyChanges() {
  // Ignored while any run holds the shared context or an apply is still on its worker.
  if (ctx_.Processing || isApplying()) return;
  previewTimer_.stop();
  setBusy(true);
  // Processing stays true until applyFinished, which keeps this window's apply and vibrancy
  // refused; the stop request is cleared so the run starts unstopped.
  ctx_.Processing = true;
  ctx_.StopRequested = false;
  emit applyStarted();
  // The source is copied, changed and packed for the history on the worker: each of these
  // takes a noticeable time on a 12 MP picture. The main window holds the commands that
  // would change the source meanwhile.
  worker_ = std::thread([this, settings = settings()]() mutable {
    bool done = false;
    bool outOfMemory = false;
    Bitmap adjusted;
    History::PackedPicture packed;
    try {
      // The copy is made inside the try, so running out of memory while copying is reported like
      // any other allocation failure.
      adjusted = app_.ws.Source;
      done = ApplySourceRetouch(adjusted, settings, ctx_);
      // Packing is skipped when the run failed or a stop was requested, since that result will be
      // discarded.
      if (done && !ctx_.StopRequested)
        packed = History::PackForStep(adjusted, History::kSourceStep);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
      done = false;
    }
    // The picture and the packed step are moved into the queued call, which runs applyFinished on
    // the window's thread.
    QMetaObject::invokeMethod(
        this,
        [this, done, outOfMemory, picture = std::move(adjusted),
         snapshot = std::move(packed)]() mutable {
          applyFinished(done, outOfMemory, std::move(picture), std::move(snapshot));
        },
        Qt::QueuedConnection);
  });
}

void SourceRetouchWindow::applyFinished(bool done, bool outOfMemory, Bitmap adjusted,
                                        History::PackedPicture packed) {
  // When stopAndWait has already joined the worker, worker_ is no longer joinable and this join is
  // skipped.
  if (worker_.joinable()) worker_.join();
  const bool stopped = ctx_.StopRequested;  // Escape or the close box, even at the very end
  ctx_.Processing = false;
  setBusy(false);
  emit applyEnded();
  if (outOfMemory) emit failed(i18n::TrEngine(kNotEnoughMemoryMessage));
  // A stopped or failed run leaves the source and the history untouched; an out-of-memory run has
  // already reported why.
  if (!done || stopped) return;
  app_.ws.Source = std::move(adjusted);
  // The picture packed on the worker becomes the history step, so this thread does not pack it
  // again.
  app_.history.SavePackedStep(app_.ws, std::move(packed), {});
  emit sourceChanged();
  if (isVisible()) accept();
}

void SourceRetouchWindow::stopAndWait() {
  if (!isApplying()) return;
  // The worker sees the request at its next check and returns; join blocks the window's thread
  // until then.
  ctx_.StopRequested = true;
  worker_.join();
}

void SourceRetouchWindow::reject() {
  stopAndWait();  // the worker ends at its next check; nothing is applied
  QDialog::reject();
}

SourceRetouchWindow::~SourceRetouchWindow() { stopAndWait(); }

void SourceRetouchWindow::applyVibrancy() {
  if (ctx_.Processing || isApplying()) return;
  try {
    // Runs in place, with the source as both input and output, on the window's thread rather than
    // on a worker.
    EnhanceColours(app_.ws.Source, app_.ws.Source, kVibrancyPercent);
  } catch (const std::bad_alloc&) {
    // When memory runs out, no history step is saved and the window stays open.
    emit failed(i18n::TrEngine(kNotEnoughMemoryMessage));
    return;
  }
  app_.history.SaveToHistory(app_.ws, History::kSourceStep, {});
  emit sourceChanged();
  if (isVisible()) accept();
}

bool SourceRetouchWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the preview label's events are handled here; everything else goes to the base filter.
  if (watched != previewLabel_) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      // Other mouse buttons fall through to the base filter.
      if (e->button() != Qt::LeftButton) break;
      dragging_ = true;
      dragLast_ = e->position().toPoint();
      // Stopping the timer keeps an adjusted preview from being drawn while the square moves.
      previewTimer_.stop();
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragging_) break;
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // The square follows the hand: dragging right shows what lies further left.
      origin_ = ClampRetouchOrigin(origin_.x - (at.x() - dragLast_.x()),
                                   origin_.y - (at.y() - dragLast_.y()), app_.ws.SourceWidth,
                                   app_.ws.SourceHeight);
      dragLast_ = at;
      // The square stays unadjusted during the drag; the release below schedules the adjusted one.
      showSquare(false);
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (!dragging_) break;
      dragging_ = false;
      // Restarting the timer brings back the adjusted preview shortly after the drag ends.
      previewTimer_.start();
      return true;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velloria
