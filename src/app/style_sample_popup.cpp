/*
 * Drives the sample popup with three timers. showSample sets the picture, position and starting
 * opacity, then starts the fade delay and the leave check. When the delay ends, the fade steps
 * start and raise the opacity until it is full. Any hiding stops all three timers and restores the
 * starting opacity, so the next showing fades in again.
 */
#include "app/style_sample_popup.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>

namespace velloria {

StyleSamplePopup::StyleSamplePopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("StyleSamplePopup");
  setFixedSize(kSide, kSide);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  fadeDelay_.setSingleShot(true);
  fadeDelay_.setInterval(750);
  // After 750 ms the fade begins: from 150, steps of 10 every 5 ms reach exactly 240 after 9
  // steps, about 45 ms later.
  connect(&fadeDelay_, &QTimer::timeout, this, [this] { fadeStep_.start(); });
  fadeStep_.setInterval(5);
  connect(&fadeStep_, &QTimer::timeout, this, [this] {
    setAlpha(alpha_ + 10);
    if (alpha_ >= kFullAlpha) fadeStep_.stop();
  });
  leaveCheck_.setInterval(1000);
  connect(&leaveCheck_, &QTimer::timeout, this, [this] {
    // A missing or hidden style area counts as left, so the popup also closes when the lists go
    // away.
    if (!styleArea_ || !styleArea_->isVisible() ||
        !styleArea_->rect().contains(styleArea_->mapFromGlobal(QCursor::pos()))) {
      hide();
    }
  });
}

void StyleSamplePopup::setAlpha(int alpha) {
  alpha_ = alpha;
  setWindowOpacity(alpha_ / 255.0);
}

void StyleSamplePopup::showSample(const QImage& sample, QPoint topLeft) {
  sample_ =
      sample.scaled(kPictureSide, kPictureSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  move(topLeft);
  setAlpha(kStartAlpha);
  show();
  raise();
  update();
  // A new sample that arrives mid-fade stops the steps, so it starts again from 150 after the full
  // delay.
  fadeStep_.stop();
  fadeDelay_.start();
  leaveCheck_.start();
}

void StyleSamplePopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The white 3-pixel outline around the picture.
  p.fillRect(rect(), Qt::white);
  // With sides of 201 and 195 the margin is (201 - 195) / 2 = 3, leaving the white border on every
  // side.
  const int margin = (kSide - kPictureSide) / 2;
  const QRect inner(margin, margin, kPictureSide, kPictureSide);
  p.fillRect(inner, QColor(35, 35, 35));
  if (!sample_.isNull()) p.drawImage(inner.topLeft(), sample_);
}

void StyleSamplePopup::mouseMoveEvent(QMouseEvent*) { hide(); }

void StyleSamplePopup::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && onArrowKey) {
    onArrowKey(event->key());
    return;
  }
  QWidget::keyPressEvent(event);
}

void StyleSamplePopup::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  fadeDelay_.stop();
  fadeStep_.stop();
  leaveCheck_.stop();
  setAlpha(kStartAlpha);
  // Focus goes back to the owner only while the owner is shown, so keyboard input returns there
  // after the popup closes.
  if (owner_ && owner_->isVisible()) owner_->activateWindow();
}

}  // namespace velloria
