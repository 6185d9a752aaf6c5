// The preview picture (220 x 220) with its inner shadow: shows what the preview
// controller hands it and reports the mouse (drag to pan, wheel to zoom).
#pragma once

#include <QImage>
#include <QWidget>

namespace velloria {

class PreviewImage : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewImage(QWidget* parent = nullptr);

  void setPicture(const QImage& picture, int percent);
  const QImage& picture() const { return picture_; }

 signals:
  void pressed(QPoint at, Qt::MouseButton button);
  void moved(QPoint at);
  void released(QPoint at, Qt::MouseButton button);
  // +1 for each notch rolled towards the user (wheel down), -1 for each notch away.
  void wheelTurned(int notchesDown);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImage picture_;
  int percent_ = -1;
  int wheelRest_ = 0;  // wheel angle not yet turned into whole notches
};

}  // namespace velloria
