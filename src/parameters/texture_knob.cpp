/*
 * A 64 x 64 dial whose pointer follows the mouse while the left button is held. Each move turns
 * the pointer to the atan2 angle of the cursor around the centre and restarts a 50 ms single-shot
 * timer, so a burst of moves leads to one redraw. The redraw paints the pointer and its shadow
 * onto a fresh 128 x 128 dial, reduces it to 64 x 64 and only then reports the new strength;
 * release is reported separately.
 */
#include "parameters/texture_knob.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "imaging/numeric.h"
#include "parameters/pictograms.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

constexpr int kSide = 64;
constexpr int kDrawSide = 128;       // the pointer is drawn at twice the size, then reduced
constexpr double kPointerFrom = 20;  // radii of the pointer on the 128 x 128 picture
constexpr double kPointerTo = 49;
constexpr double kShadowOffset = 4;
constexpr int kPointerWidth = 7;
constexpr int kKnobTimerMs = 50;

}  // namespace

TextureKnob::TextureKnob(QWidget* parent) : QWidget(parent) {
  setObjectName("TextureKnob");
  setFixedSize(kSide, kSide);
  setCursor(Qt::PointingHandCursor);
  knobTimer_.setObjectName("KnobTimer");
  knobTimer_.setSingleShot(true);
  knobTimer_.setInterval(kKnobTimerMs);
  connect(&knobTimer_, &QTimer::timeout, this, &TextureKnob::redraw);
  // Until the first redraw the knob shows the dial without a pointer.
  face_ =
      pictograms::KnobDial().scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Worked values: angle -1.570795 gives 1.570795 * 15.91 = 24.99, rounded 25; angle 0 gives 49.98,
// rounded 50; angles near pi give about 100.
int TextureKnob::StrengthAt(double angle) { return Round32((angle + 3.14159) * 15.91); }

void TextureKnob::turnTo(double angle) {
  angle_ = angle;
  // Restarting a running single-shot timer postpones it, so only the last angle of a quick drag is
  // drawn and reported.
  knobTimer_.start();
}

void TextureKnob::redraw() {
  QPixmap picture = pictograms::KnobDial();
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kDrawSide / 2.0, kDrawSide / 2.0);
    // Screen y points down, so a positive angle puts the pointer below the centre.
    const QPointF from = centre + QPointF(std::cos(angle_), std::sin(angle_)) * kPointerFrom;
    const QPointF to = centre + QPointF(std::cos(angle_), std::sin(angle_)) * kPointerTo;
    const QPointF shadow(kShadowOffset, kShadowOffset);
    painter.setPen(QPen(Qt::black, kPointerWidth, Qt::SolidLine, Qt::RoundCap));
    // The black copy offset by 4 pixels is drawn first so the coloured pointer covers it.
    painter.drawLine(from + shadow, to + shadow);
    painter.setPen(QPen(look::kDrawColour, kPointerWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
  }
  face_ = picture.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  update();
  emit strengthChanged(StrengthAt(angle_));
}

void TextureKnob::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, face_);
}

// Accepting the press keeps the following moves and the release on this widget.
void TextureKnob::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TextureKnob::mouseMoveEvent(QMouseEvent* event) {
  // Moves without the left button, including any with only another button, leave the pointer
  // alone.
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF at = event->position();
  turnTo(std::atan2(at.y() - kSide / 2.0, at.x() - kSide / 2.0));
}

void TextureKnob::mouseReleaseEvent(QMouseEvent* event) {
  emit released();
  event->accept();
}

}  // namespace velloria
