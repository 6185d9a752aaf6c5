/*
 * Shows a picture full screen in a frameless, always-on-top window. showPicture stretches the
 * picture to the size FullscreenFit gives for the screen, sharpens it and keeps it as a QImage,
 * and paintEvent draws it on black at the fitted position. Any mouse press or key hides the window
 * and starts a 300 ms single-shot timer; shown_ stays true until that timer fires and emits
 * closedLater.
 */
#include "app/fullscreen_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "app/view_rules.h"
#include "imaging/filters.h"
#include "imaging/resample.h"
#include "ui/qt_pictures.h"

namespace velloria {

FullscreenView::FullscreenView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("FullscreenView");
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  closingTimer_.setObjectName("ClosingTimer");
  closingTimer_.setSingleShot(true);
  closingTimer_.setInterval(300);
  connect(&closingTimer_, &QTimer::timeout, this, [this] {
    shown_ = false;
    emit closedLater();
  });
}

void FullscreenView::showPicture(const Bitmap& picture, int shownWidth, int shownHeight) {
  if (picture.empty()) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, the area 1280 x 800 at the origin is used.
  const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
  const FitRect fit =
      FullscreenFit(screenRect.width(), screenRect.height(), shownWidth, shownHeight);
  // At least 1 x 1, so a zero fit size still gives a bitmap to stretch into.
  Bitmap fitted(std::max(1, fit.width), std::max(1, fit.height));
  BilinearStretch(picture, fitted);
  Sharpen(fitted);
  image_ = ToQImage(fitted);
  target_ = QRect(fit.left, fit.top, fit.width, fit.height);
  setGeometry(screenRect);
  shown_ = true;
  // Showing again during the closing delay cancels the pending timeout, so shown_ is not cleared
  // while a new picture is up.
  closingTimer_.stop();
  show();
  raise();
  activateWindow();
  update();
}

void FullscreenView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!image_.isNull()) p.drawImage(target_.topLeft(), image_);
}

void FullscreenView::closeView() {
  hide();
  closingTimer_.start();
}

void FullscreenView::mousePressEvent(QMouseEvent*) { closeView(); }
void FullscreenView::keyPressEvent(QKeyEvent*) { closeView(); }

}  // namespace velloria
