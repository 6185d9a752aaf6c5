// A label that reports clicks, double-clicks, presses, releases and the mouse entering and
// leaving it: the headings, parameter names, value labels and pictograms of the window.
#pragma once

#include <QLabel>

namespace velloria {

class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickableLabel(QWidget* parent = nullptr);

 signals:
  void clicked();
  void doubleClicked();
  void pressed(Qt::MouseButton button);
  void released(Qt::MouseButton button);
  void entered();
  void left();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

}  // namespace velloria
