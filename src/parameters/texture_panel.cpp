/*
 * Slides a panel up from just above the option bar and down again. A single-shot show timer opens
 * it when the texture option is on, a repeating hide timer closes it at once when the mouse is
 * neither over it nor over the 38 pixels below, and leaving the panel closes it with a slide. A
 * slide is eight 8-pixel steps, one every 5 ms, changing top and height together so the bottom
 * edge stays at 425. Open means visible with a height above 0.
 */
#include "parameters/texture_panel.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "i18n/qt_text.h"
#include "parameters/texture_knob.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

// Places in the window: open, while sliding (it starts just above the option bar), closed.
constexpr int kLeft = 2, kWidth = 290;
constexpr int kOpenTop = 361, kOpenHeight = 64;
// 425, the bottom of the open panel; an opening slide starts here with height 0 and grows upward.
constexpr int kSlideStartTop = kOpenTop + kOpenHeight;
constexpr int kClosedTop = 441;
constexpr int kCreatedTop = 523;
constexpr int kSlideSteps = 8, kSlideStep = 8, kSlideStepMs = 5;
constexpr int kFirstShowMs = 500, kLaterShowMs = 850, kHideCheckMs = 750;

}  // namespace

// The first show waits 500 ms; every later one waits 850 ms once the timer has fired.
TexturePanel::TexturePanel(QWidget* parent) : QWidget(parent), showInterval_(kFirstShowMs) {
  setObjectName("TexturePanel");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kPanelColour);
  setPalette(palette);
  setGeometry(kLeft, kCreatedTop, kWidth, 0);
  hide();

  name_ = new QLabel(this);
  name_->setObjectName("TextureName");
  name_->setGeometry(5, 25, 97, 22);
  auto* arrows = new QWidget(this);
  arrows->setObjectName("TextureArrows");
  arrows->setGeometry(102, 27, 40, 20);
  auto* layout = new QHBoxLayout(arrows);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  previous_ = new QToolButton(arrows);
  previous_->setArrowType(Qt::LeftArrow);
  next_ = new QToolButton(arrows);
  next_->setArrowType(Qt::RightArrow);
  for (QToolButton* button : {previous_, next_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(20, 20);
    layout->addWidget(button);
  }
  connect(previous_, &QToolButton::clicked, this, [this] { emit textureStepped(-1); });
  connect(next_, &QToolButton::clicked, this, [this] { emit textureStepped(1); });
  // The number ends where the "%" begins, so three digits fit.
  strength_ = new QLabel(this);
  strength_->setObjectName("TextureStrengthLabel");
  strength_->setGeometry(158, 25, 35, 22);
  strength_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  strength_->setText(QStringLiteral("0"));
  auto* percent = new QLabel(QStringLiteral("%"), this);
  percent->setObjectName("TexturePercent");
  percent->setGeometry(194, 25, 20, 22);
  knob_ = new TextureKnob(this);
  knob_->move(220, 1);

  textureOn = [] { return false; };
  mouseNearby = [this] {
    // The 38 extra pixels below the panel cover the option bar, so moving to it keeps the panel
    // open.
    return rect().adjusted(0, 0, 0, 38).contains(mapFromGlobal(QCursor::pos()));
  };
  showTimer_.setObjectName("ShowTextureTimer");
  showTimer_.setSingleShot(true);
  connect(&showTimer_, &QTimer::timeout, this, [this] {
    showInterval_ = kLaterShowMs;
    // The panel opens only if the option is still on when the timer fires.
    if (!isOpen() && textureOn()) open();
  });
  hideTimer_.setObjectName("HideTextureTimer");
  hideTimer_.setInterval(kHideCheckMs);
  connect(&hideTimer_, &QTimer::timeout, this, [this] {
    // A panel in the middle of a slide is left alone; the check runs again 750 ms later.
    if (isOpen() && !sliding() && !mouseNearby()) close(false);
  });
  hideTimer_.start();
  slideTimer_.setInterval(kSlideStepMs);
  connect(&slideTimer_, &QTimer::timeout, this, &TexturePanel::slideStep);
}

void TexturePanel::showTextureNumber(int number) {
  // Shows the number plus one, so texture 0 reads as 1, followed by two blanks.
  name_->setText(i18n::TrLabel(i18n::Text::Texture) + QLatin1Char(' ') +
                 QString::number(number + 1) + QStringLiteral("  "));
}

void TexturePanel::showStrength(int strength) { strength_->setText(QString::number(strength)); }

// A negative ms (the default) uses the current show interval.
void TexturePanel::armShowTimer(int ms) { showTimer_.start(ms >= 0 ? ms : showInterval_); }

void TexturePanel::open() {
  setGeometry(kLeft, kSlideStartTop, kWidth, 0);
  show();
  raise();
  slideDirection_ = -1;
  slideSteps_ = 0;
  slideTimer_.start();
}

void TexturePanel::close(bool slide) {
  // A closed panel, or one of zero height, is not slid; it is put straight to its closed place.
  if (slide && isOpen()) {
    slideDirection_ = 1;
    slideSteps_ = 0;
    slideTimer_.start();
    return;
  }
  slideTimer_.stop();
  setGeometry(kLeft, kClosedTop, kWidth, 0);
  hide();
}

void TexturePanel::slideStep() {
  ++slideSteps_;
  const int change = kSlideStep * slideDirection_;
  // Opening: top moves from 425 up by 8 and height grows by 8 each step, ending at 361 and 64
  // after eight steps.
  setGeometry(kLeft, y() + change, kWidth, height() - change);
  if (slideSteps_ < kSlideSteps) return;
  slideTimer_.stop();
  if (slideDirection_ < 0) {
    // The exact open geometry is set at the end so the panel ends precisely at its open place.
    setGeometry(kLeft, kOpenTop, kWidth, kOpenHeight);
  } else {
    // A finished closing slide ends at height 0 at 425, then is moved to 441 and hidden.
    close(false);
  }
}

void TexturePanel::leaveEvent(QEvent* event) {
  // Only a leave with the cursor really outside the panel's own rectangle, not the wider band the
  // hide timer uses, starts a closing slide.
  if (isOpen() && !sliding() && !rect().contains(mapFromGlobal(QCursor::pos()))) close(true);
  QWidget::leaveEvent(event);
}

}  // namespace velloria
