// The texture knob (TextureKnob): a 64 x 64 dial whose pointer angle sets the strength of
// the paper texture, 0 with the pointer to the left, 25 up, 50 right, 100 after a full turn.
#pragma once

#include <QTimer>
#include <QWidget>

namespace velloria {

class TextureKnob : public QWidget {
  Q_OBJECT
 public:
  explicit TextureKnob(QWidget* parent = nullptr);

  // TextureStrength for a pointer angle (radians, atan2 of the mouse around the centre,
  // y pointing down): round((angle + 3.14159) * 15.91), ties to even.
  static int StrengthAt(double angle);
  // The angle of the first use: the pointer straight up (strength 25).
  static constexpr double kFirstAngle = -1.570795;

  double angle() const { return angle_; }
  // Sets KnobAngle and starts KnobTimer, which redraws the pointer and reports the strength.
  void turnTo(double angle);

 signals:
  // KnobTimer fired: the strength the pointer now shows.
  void strengthChanged(int strength);
  // The mouse button was released on the knob.
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void redraw();

  double angle_ = 0;  // KnobAngle; 0 means never turned
  QTimer knobTimer_;
  QPixmap face_;  // the 64 x 64 picture shown
};

}  // namespace velloria
