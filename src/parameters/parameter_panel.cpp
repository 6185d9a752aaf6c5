/*
 * Builds the parameter panel's fixed-position rows and turns user actions into signals that carry
 * the row's slot number; the panel itself changes no model state. For each of kParamCount slots
 * there is a clickable name label, a slider that never takes focus and a bold value label, plus
 * two "x 2" check boxes and a MAX pictogram. showStyle fills names, ranges and values from a
 * ParameterModel with slider signals blocked. showExtras shows the boxes and sets maxSlot_, which
 * both value-label clicks and the pictogram read when clicked. hideExtras sets maxSlot_ back to
 * -1, so those clicks do nothing until showExtras runs again.
 */
#include "parameters/parameter_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QSlider>

#include "parameters/clickable_label.h"
#include "parameters/pictograms.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

// Places within the panel: name label, slider and value label of each row.
constexpr int kSliderLeft = 225, kSliderWidth = 162;
// The name ends a little before its slider.
constexpr int kNameLeft = 15, kNameWidth = kSliderLeft - 4 - kNameLeft;
// A name longer than its place (in some languages) is shown in a smaller font, down to this.
constexpr int kSmallestNamePixels = 10;
constexpr int kValueLeft = 390, kValueWidth = 30;
constexpr int kDoubleBoxLeft = 418;
constexpr int kRowHeight = 22;
// The MAX pictogram sits 8 pixels above the value label, 3 pixels further left once the
// value has three digits.
constexpr int kMaxPictogramLeft = 424;
constexpr int kMaxPictogramAbove = 8;

// The label's font, made smaller until `text` fits the label's width.
QFont FittingFont(const QLabel& label, const QString& text) {
  // Starts from the parent's font, not the label's own, so each call restarts at full size instead
  // of shrinking further from an earlier fit. A font sized in points has pixelSize() -1, and the
  // loop then leaves it as it is.
  QFont font = label.parentWidget()->font();
  while (QFontMetrics(font).horizontalAdvance(text) > label.contentsRect().width() &&
         font.pixelSize() > kSmallestNamePixels) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

}  // namespace

ParameterPanel::ParameterPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("ParameterPanel");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kPanelColour);
  setPalette(palette);
  QFont bold = look::WindowFont();
  bold.setBold(true);
  // Each row's vertical place comes from kParameterRows[slot].top; the horizontal places are the
  // same for every row.
  for (int slot = 0; slot < kParamCount; ++slot) {
    const ParameterRowControls& row = kParameterRows[slot];
    auto* name = new ClickableLabel(this);
    name->setObjectName(row.nameLabel);
    name->setGeometry(kNameLeft, row.top, kNameWidth, kRowHeight);
    // Capturing `slot` by value gives each label and slider its own connection, so one signal
    // serves all rows.
    connect(name, &ClickableLabel::doubleClicked, this,
            [this, slot] { emit nameDoubleClicked(slot); });
    names_[slot] = name;

    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(row.slider);
    slider->setGeometry(kSliderLeft, row.top, kSliderWidth, kRowHeight);
    slider->setFocusPolicy(Qt::NoFocus);  // never keeps the keyboard; the arrows move it
    // A page step of 1 makes a click on the groove move the slider by one unit, the same as an
    // arrow key.
    slider->setPageStep(1);
    slider->setSingleStep(1);
    slider->setTickPosition(QSlider::NoTicks);
    connect(slider, &QSlider::valueChanged, this,
            [this, slot](int value) { emit sliderMoved(slot, value); });
    // The filter only watches presses (see eventFilter); valueChanged alone would not show which
    // slider was pressed without moving.
    slider->installEventFilter(this);
    sliders_[slot] = slider;

    auto* value = new ClickableLabel(this);
    value->setObjectName(row.valueLabel);
    value->setFont(bold);
    // The extra 14 pixels leave room for the "MAX" text in bold.
    value->setGeometry(kValueLeft, row.top, kValueWidth + 14, kRowHeight);
    // maxSlot_ is read when the click happens, so showExtras and hideExtras change which row
    // answers without reconnecting.
    auto maxClick = [this, slot] {
      if (slot == maxSlot_) emit maxShortcutClicked(slot);
    };
    connect(value, &ClickableLabel::clicked, this, maxClick);
    connect(value, &ClickableLabel::doubleClicked, this, maxClick);
    values_[slot] = value;
  }
  doubleFirstBox_ = new QCheckBox(QStringLiteral("x 2"), this);
  doubleFirstBox_->setObjectName("DoubleFirstBox");
  doubleSecondBox_ = new QCheckBox(QStringLiteral("x 2"), this);
  doubleSecondBox_->setObjectName("DoubleSecondBox");
  // As wide as the indicator and the caption need with the window's font and style.
  const int doubleBoxWidth = doubleFirstBox_->sizeHint().width();
  doubleFirstBox_->setGeometry(kDoubleBoxLeft, kParameterRows[0].top, doubleBoxWidth, kRowHeight);
  doubleSecondBox_->setGeometry(kDoubleBoxLeft, kParameterRows[1].top, doubleBoxWidth, kRowHeight);
  for (QCheckBox* box : {doubleSecondBox_, doubleFirstBox_}) {
    box->setFocusPolicy(Qt::NoFocus);
    box->hide();
    connect(box, &QCheckBox::clicked, this,
            [this, box](bool checked) { emit doubleBoxClicked(box == doubleFirstBox_, checked); });
  }
  maxPictogram_ = new ClickableLabel(this);
  maxPictogram_->setObjectName("MaxPictogram");
  maxPictogram_->setPixmap(pictograms::MaxShortcut());
  maxPictogram_->setFixedSize(12, 12);
  maxPictogram_->setCursor(Qt::PointingHandCursor);
  maxPictogram_->hide();
  // The pictogram always reports the current maxSlot_ and stays silent while it is -1.
  auto pictogramClick = [this] {
    if (maxSlot_ >= 0) emit maxShortcutClicked(maxSlot_);
  };
  connect(maxPictogram_, &ClickableLabel::clicked, this, pictogramClick);
  connect(maxPictogram_, &ClickableLabel::doubleClicked, this, pictogramClick);
}

// Only presses are looked at. The event is passed on and not consumed, so the slider still handles
// the press itself.
bool ParameterPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int slot = 0; slot < kParamCount; ++slot) {
      if (watched == sliders_[slot]) emit sliderTouched(slot);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ParameterPanel::showStyle(const ParameterModel& model) {
  const ParamRow values = model.CurrentParams();
  for (int slot = 0; slot < kParamCount; ++slot) {
    const ParamInfo& param = model.Param(slot);
    QSlider* slider = sliders_[slot];
    // With signals blocked, setRange and setValue emit no valueChanged, so showing the model never
    // feeds back into sliderMoved. This matters because the window calls showStyle from its
    // sliderMoved handler.
    const QSignalBlocker quiet(slider);
    slider->setRange(param.min, param.max);
    slider->setTickInterval(param.tick);
    slider->setValue(values[slot]);
    const QString name = QString::fromStdString(model.ParamLabels[model.CurrentStyle][slot]);
    // The font is fitted before the text is set, because the width check uses the new name.
    names_[slot]->setFont(FittingFont(*names_[slot], name));
    names_[slot]->setText(name);
    values_[slot]->setText(model.MaxShown(slot) ? QStringLiteral("MAX")
                                                : QString::number(values[slot]));
    const bool shown = model.RowVisible(slot);
    names_[slot]->setVisible(shown);
    slider->setVisible(shown);
    values_[slot]->setVisible(shown);
  }
  // The pictogram moves with the value's digit count: for example, 99 puts it at x 424 and 100 at
  // x 421.
  if (maxSlot_ >= 0) placeMaxPictogram(maxSlot_, values[maxSlot_]);
}

void ParameterPanel::showExtras(const ParameterModel& model) {
  const StyleInfo& style = model.CurrentStyleInfo();
  {
    // setChecked does not emit clicked, the one connected signal; the blockers also keep the
    // boxes' other signals quiet while they mirror the model.
    const QSignalBlocker quiet15(doubleSecondBox_), quiet28(doubleFirstBox_);
    doubleSecondBox_->setChecked(model.Options.DoubleStyle15);
    doubleFirstBox_->setChecked(model.Options.DoubleStyle28);
  }
  doubleSecondBox_->setVisible(style.has(kDoubleBesideRow2));
  doubleFirstBox_->setVisible(style.has(kDoubleBesideRow1));
  // -1 means the style offers no MAX shortcut; the pointing cursor then shows on no value label.
  maxSlot_ = model.MaxShortcutSlot();
  for (int slot = 0; slot < kParamCount; ++slot) {
    values_[slot]->setCursor(slot == maxSlot_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  if (maxSlot_ >= 0) {
    placeMaxPictogram(maxSlot_, model.CurrentParams()[maxSlot_]);
    maxPictogram_->show();
    // Raised so it is drawn above the value label it overlaps.
    maxPictogram_->raise();
  } else {
    maxPictogram_->hide();
  }
}

void ParameterPanel::hideExtras() {
  doubleSecondBox_->hide();
  doubleFirstBox_->hide();
  maxPictogram_->hide();
  // Setting -1 disables both click paths: maxClick matches no slot, and pictogramClick checks for
  // >= 0.
  maxSlot_ = -1;
  for (ClickableLabel* value : values_) value->setCursor(Qt::ArrowCursor);
}

void ParameterPanel::placeMaxPictogram(int slot, int value) {
  const int left = kMaxPictogramLeft - (value >= 100 ? 3 : 0);
  maxPictogram_->move(left, kParameterRows[slot].top - kMaxPictogramAbove);
}

int ParameterPanel::neededWidth() const {
  constexpr int kRightMargin = 4;
  // right() is the last pixel column, so +1 gives the first free column. For example, a box at x
  // 418 that is 50 wide ends at 467, and the needed width is 472.
  return doubleFirstBox_->geometry().right() + 1 + kRightMargin;
}

}  // namespace velloria
