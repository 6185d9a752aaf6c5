/*
 * Turns the label's mouse events into signals. Press, release and double-click events are
 * accepted, so they stop here instead of reaching the parent; enter and leave still go on to
 * QLabel.
 */
#include "parameters/clickable_label.h"

#include <QMouseEvent>

namespace velloria {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->button());
  event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  emit released(event->button());
  // A press dragged out of the label before release still emits released, but not clicked.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  event->accept();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  event->accept();
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
  emit entered();
  QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
  emit left();
  QLabel::leaveEvent(event);
}

}  // namespace velloria
