/*
 * Sets up a fixed-size modal dialog for the replay scale. A slider picks a percentage of the
 * source size, and labels show the resulting drawing width and height. Every slider move goes
 * through sliderChanged, which clamps the value with AllowedPercent so neither side passes
 * kLargestSide, then refreshes the labels. Showing the window re-enables the controls that
 * startReplay disables. OK runs the replay, saves the drawing to history, reports a status text
 * and accepts the dialog.
 */
#include "parameters/high_definition_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "engine/app_state.h"
#include "engine/painting_strokes.h"
#include "i18n/language_extras.h"
#include "i18n/qt_text.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

// The slider's starting scale. showEvent rewrites the scale label from the slider, so the label's
// initial text lasts only until the window is first shown.
constexpr int kInitialPercent = 200;

// The window's pictogram: a small canvas with a magnifier over it, drawn here.
QPixmap HighDefinitionPictogram() {
  // Drawn on a transparent 48-pixel square to fit the pictogram label's geometry: a canvas
  // rectangle, then a magnifier ring centred at (30, 26) with a handle towards the lower right and
  // a plus sign inside the ring.
  QPixmap picture(48, 48);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(look::kSilver, 2));
  p.setBrush(look::kPanelColour);
  p.drawRect(4, 8, 30, 24);
  p.setPen(QPen(look::kDrawColour, 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(30, 26), 10, 10);
  p.drawLine(QPointF(37, 33), QPointF(44, 42));
  p.setPen(QPen(look::kDrawColour, 2));
  p.drawLine(QPointF(26, 26), QPointF(34, 26));
  p.drawLine(QPointF(30, 22), QPointF(30, 30));
  return picture;
}

}  // namespace

// The customize hint with only the title hint gives a title bar without the usual title-bar
// buttons, so the window is left through OK, Cancel or Escape.
HighDefinitionWindow::HighDefinitionWindow(AppState& state, RunContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(state),
      ctx_(ctx) {
  setObjectName(QStringLiteral("HighDefinitionWindow"));
  setModal(true);
  setFixedSize(236, 127);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kPanelColour);
  palette.setColor(QPalette::WindowText, look::kEntryTextColour);
  setPalette(palette);

  auto* pictogram = new QLabel(this);
  pictogram->setObjectName(QStringLiteral("Pictogram"));
  pictogram->setGeometry(16, 14, 48, 48);
  pictogram->setPixmap(HighDefinitionPictogram());

  heightLabel_ = new QLabel(this);
  heightLabel_->setObjectName(QStringLiteral("HeightLabel"));
  heightLabel_->move(70, 32);
  widthLabel_ = new QLabel(this);
  widthLabel_->setObjectName(QStringLiteral("WidthLabel"));
  widthLabel_->move(16, 64);
  // The labels are only moved, not sized, so a minimum width keeps longer numbers from being
  // clipped.
  for (QLabel* label : {heightLabel_, widthLabel_}) label->setMinimumWidth(100);

  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName(QStringLiteral("CancelButton"));
  cancelButton_->setGeometry(126, 8, 102, 25);
  okButton_ = new QPushButton(this);
  okButton_->setObjectName(QStringLiteral("OkButton"));
  okButton_->setGeometry(123, 39, 102, 42);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("ScaleSlider"));
  slider_->setGeometry(0, 90, 177, 30);
  slider_->setRange(100, 1000);
  slider_->setSingleStep(10);
  slider_->setPageStep(50);
  slider_->setTickInterval(50);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setValue(kInitialPercent);

  scaleLabel_ = new QLabel(QStringLiteral("200 %"), this);
  scaleLabel_->setObjectName(QStringLiteral("ScaleLabel"));
  scaleLabel_->setGeometry(185, 94, 50, 20);

  connect(slider_, &QSlider::valueChanged, this, &HighDefinitionWindow::sliderChanged);
  connect(okButton_, &QPushButton::clicked, this, &HighDefinitionWindow::startReplay);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  retranslate();
}

void HighDefinitionWindow::retranslate() {
  cancelButton_->setText(i18n::Tr(i18n::Text::Cancel));
  const std::string_view ok = i18n::OkCaption(i18n::CurrentLanguage().name);
  okButton_->setText(QString::fromUtf8(ok.data(), static_cast<qsizetype>(ok.size())));
}

void HighDefinitionWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

int HighDefinitionWindow::AllowedPercent(int percent, int sourceWidth, int sourceHeight) {
  // The product is taken in 64 bits so that a large side times 1000 cannot overflow, and a side of
  // zero or less skips its check. Example: width 4000 at 1000 % gives 40000, which is over 20000,
  // so percent becomes floor(20000 / 4000 * 100) = 500.
  if (sourceWidth > 0 && int64_t{percent} * sourceWidth / 100 > kLargestSide) {
    percent = static_cast<int>(std::floor(double{kLargestSide} / sourceWidth * 100));
  }
  // The height is tested with the percent the width may already have lowered, so the result fits
  // both sides. For 4000 by 5000 at 1000 %, the width gives 500, then 500 * 5000 / 100 = 25000
  // lowers it to 400.
  if (sourceHeight > 0 && int64_t{percent} * sourceHeight / 100 > kLargestSide) {
    percent = static_cast<int>(std::floor(double{kLargestSide} / sourceHeight * 100));
  }
  return percent;
}

void HighDefinitionWindow::showEvent(QShowEvent* event) {
  // Re-enables the slider and OK that a previous startReplay disabled, and refreshes the labels
  // for the current source size.
  setWindowTitle(QString());
  scaleLabel_->show();
  slider_->setEnabled(true);
  okButton_->setEnabled(true);
  sliderChanged(slider_->value());
  QDialog::showEvent(event);
}

void HighDefinitionWindow::sliderChanged(int position) {
  const int width = app_.ws.SourceWidth, height = app_.ws.SourceHeight;
  const int allowed = AllowedPercent(position, width, height);
  // Example: a 4000 by 3000 source at position 600 is lowered to 500. setValue emits valueChanged,
  // and the second call shows 500%, 20000 and 15000.
  if (allowed != position) {
    slider_->setValue(allowed);  // comes back here with the allowed position
    return;
  }
  scaleLabel_->setText(QString::number(position) + QStringLiteral("%"));
  widthLabel_->setText(QString::number(int64_t{position} * width / 100));
  heightLabel_->setText(QString::number(int64_t{position} * height / 100));
}

void HighDefinitionWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Right:
      // The arrow keys move one percent at a time, finer than the slider's step of ten, and the
      // new value still passes through sliderChanged's clamp.
      slider_->setValue(slider_->value() + 1);
      return;
    case Qt::Key_Left:
      slider_->setValue(slider_->value() - 1);
      return;
    case Qt::Key_Escape:
      cancelButton_->click();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void HighDefinitionWindow::startReplay() {
  // Emitted before the controls are disabled and the replay runs, so listeners can prepare the
  // main window first.
  emit replayStarting();
  slider_->setEnabled(false);
  okButton_->setEnabled(false);
  ctx_.Processing = true;
  ReplayStrokesHd(slider_->value() / 100.0, app_.ws, app_.model, ctx_);
  ctx_.Processing = false;
  Workspace& ws = app_.ws;
  // Built from the workspace after the replay. For example, source "cat" replayed to 3000 by 2000
  // gives "cat_HD - 3000x2000".
  const QString status = QString::fromStdString(ws.SourceName) + QStringLiteral("_HD - ") +
                         QString::number(ws.DrawingWidth) + QStringLiteral("x") +
                         QString::number(ws.DrawingHeight);
  app_.history.SaveToHistory(ws, History::kDrawingStep, ws.DrawingCaption);
  emit replayFinished(status);
  accept();
}

}  // namespace velloria
