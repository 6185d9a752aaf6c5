#include "app/picture_pane.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "ui/qt_pictures.h"

namespace velloria {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void PictureView::setPicture(const Bitmap* picture) {
  picture_ = picture;
  standIn_ = QImage();
  update();
}

void PictureView::setStandIn(const QImage& part, const QRect& where, const QSize& full) {
  standIn_ = part;
  standInWhere_ = where;
  standInFull_ = full;
  update();
}

void PictureView::clearStandIn() {
  standIn_ = QImage();
  update();
}

void PictureView::setSelection(const QRect& pictureRect) {
  selection_ = pictureRect;
  update();
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!standIn_.isNull() && !standInFull_.isEmpty()) {
    const double fx = static_cast<double>(width()) / standInFull_.width();
    const double fy = static_cast<double>(height()) / standInFull_.height();
    painter.fillRect(event->rect(), QColor(kPaneColour));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, fx < 1);
    painter.drawImage(QRectF(standInWhere_.x() * fx, standInWhere_.y() * fy,
                             standInWhere_.width() * fx, standInWhere_.height() * fy),
                      standIn_);
    return;
  }
  const QImage shown = picture_ != nullptr ? ViewAsQImage(*picture_) : QImage();
  if (shown.isNull()) {
    painter.fillRect(rect(), QColor(kPaneColour));
    return;
  }
  // Only the part of the picture under the repainted region is scaled.
  const QRect target = event->rect();
  // sx and sy map widget pixels back to picture pixels: a 2000-pixel picture in a 500-pixel view
  // gives sx 4, so repainting x 10 to 20 reads picture x 40 to 80.
  const double sx = static_cast<double>(shown.width()) / width();
  const double sy = static_cast<double>(shown.height()) / height();
  const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, width() < shown.width());
  painter.drawImage(QRectF(target), shown, source);
  // Dividing by sx and sy maps the selection from picture pixels to widget pixels. The outline is
  // drawn one pixel smaller so its right and bottom edges stay inside the rectangle.
  if (!selection_.isEmpty() && !shown.isNull()) {
    const QRectF sel(selection_.x() / sx, selection_.y() / sy, selection_.width() / sx,
                     selection_.height() / sy);
    painter.fillRect(sel, QColor(255, 255, 255, 110));
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sel.adjusted(0, 0, -1, -1));
  }
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  emit pressed(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  emit moved(event->position().toPoint(), event->globalPosition().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  emit released(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked(event->position().toPoint());
}

PicturePane::PicturePane(const QString& paneName, const QString& imageName, QWidget* parent)
    : QWidget(parent), view_(new PictureView(this)) {
  setObjectName(paneName);
  view_->setObjectName(imageName);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePane::setShadowShown(bool shown) {
  // Skips the repaint when the state does not change.
  if (shadowShown_ == shown) return;
  shadowShown_ = shown;
  update();
}

void PicturePane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(kPaneColour));
  const QRect image = view_->geometry();
  // A soft shadow below and right of the picture while it leaves room for one.
  if (view_->isVisible() && shadowShown_ && image.right() < width() - 1 &&
      image.bottom() < height() - 1) {
    // The shadow depth a is one 35th of the picture height, at least 1, up to a height of 200, and
    // 7 above it; a picture 140 pixels high gives 4.
    const int a = image.height() <= 200 ? std::max(1, image.height() / 35) : 7;
    for (int k = 0; k <= a; ++k) {
      // Each line further out is fainter; with a of 4 the alphas run 120, 96, 72, 48, 24.
      const int alpha = 120 * (a + 1 - k) / (a + 1);
      painter.setPen(QColor(0, 0, 0, alpha));
      painter.drawLine(image.left() + 2 * a + k / 2, image.bottom() + 1 + k, image.right() + k + 1,
                       image.bottom() + 1 + k);
      painter.drawLine(image.right() + 1 + k, image.top() + 2 * a + k / 2, image.right() + 1 + k,
                       image.bottom() + k);
    }
  }
  // Inset look: darker strips along the top and left edges.
  QLinearGradient top(0, 0, 0, 7);
  top.setColorAt(0, QColor(0, 0, 0, 150));
  top.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRect(0, 0, width(), 7), top);
  QLinearGradient left(0, 0, 5, 0);
  left.setColorAt(0, QColor(0, 0, 0, 120));
  left.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRect(0, 0, 5, height()), left);
}

void PicturePane::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; whether they are local files is checked only on drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PicturePane::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  // A drop with no local files is not accepted and emits nothing.
  if (!paths.isEmpty()) {
    event->acceptProposedAction();
    emit filesDropped(paths);
  }
}

}  // namespace velloria
