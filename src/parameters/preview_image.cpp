/*
 * Shows the preview picture at 220 x 220 and hands mouse input to whoever connects to it.
 * paintEvent fills the panel colour, stretches the current picture over the whole widget and, when
 * percent is not negative, writes the progress in the centre. A child InnerShadow widget paints
 * the shadow above it and lets mouse events pass through, so presses, moves and releases reach
 * PreviewImage, which only re-emits them as signals with integer positions. Wheel input is
 * gathered into whole notches before it is reported.
 */
#include "parameters/preview_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "parameters/pictograms.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

constexpr int kSide = 220;
constexpr int kWheelNotch = 120;  // angle delta of one wheel notch

// InnerShadowdark: the shadow over the preview; it lets the mouse through.
class InnerShadow : public QWidget {
 public:
  explicit InnerShadow(QWidget* parent) : QWidget(parent) {
    setObjectName("InnerShadowdark");
    // Without this the shadow, covering the whole preview, would take every press and move meant
    // for panning.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, kSide, kSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    pictograms::PaintInnerShadow(painter, rect());
  }
};

}  // namespace

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {
  setObjectName("PreviewImage");
  setFixedSize(kSide, kSide);
  setCursor(Qt::PointingHandCursor);
  // Owned by its parent; as a child it is painted after the parent's paintEvent, so the shadow
  // lies over the picture.
  new InnerShadow(this);
}

void PreviewImage::setPicture(const QImage& picture, int percent) {
  picture_ = picture;
  percent_ = percent;
  update();
}

void PreviewImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), look::kPanelColour);
  // A null picture leaves only the panel colour.
  if (!picture_.isNull()) painter.drawImage(rect(), picture_);
  if (percent_ >= 0) {
    QFont font = look::WindowFont();
    font.setBold(true);
    painter.setFont(font);
    const QString text = QString::number(percent_) + " %";
    // The same text drawn first one pixel down and right in translucent black gives it a shadow on
    // light pictures.
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(rect().translated(1, 1), Qt::AlignCenter, text);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text);
  }
}

void PreviewImage::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->position().toPoint(), event->button());
}

void PreviewImage::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position().toPoint()); }

void PreviewImage::mouseReleaseEvent(QMouseEvent* event) {
  emit released(event->position().toPoint(), event->button());
}

void PreviewImage::wheelEvent(QWheelEvent* event) {
  // Qt reports a negative y delta when the wheel rolls towards the user; the rest keeps its sign
  // between events.
  wheelRest_ += event->angleDelta().y();
  // Example: fine-grained deltas of -40 three times emit one +1 on the third event; a single -240
  // emits +1 twice.
  while (wheelRest_ <= -kWheelNotch) {
    wheelRest_ += kWheelNotch;
    emit wheelTurned(1);
  }
  while (wheelRest_ >= kWheelNotch) {
    wheelRest_ -= kWheelNotch;
    emit wheelTurned(-1);
  }
  event->accept();
}

}  // namespace velloria
