// The fullscreen view: the source or the drawing fitted to the primary screen,
// closed by any click or key. The same window serves as the half-transparent loading
// overlay while a picture is being opened.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "imaging/bitmap.h"

namespace velloria {

class FullscreenView : public QWidget {
  Q_OBJECT
 public:
  explicit FullscreenView(QWidget* parent = nullptr);

  // Fits `picture` (shown in its pane at shownWidth x shownHeight) to the screen,
  // stretched bilinearly and sharpened, and shows the window in front.
  void showPicture(const Bitmap& picture, int shownWidth, int shownHeight);
  // The picture on screen and where it sits.
  const QImage& shownImage() const { return image_; }
  QRect shownRect() const { return target_; }
  // True from showing until 300 ms after closing, so the closing click does not act on
  // the panes under it.
  bool isShownOrClosing() const { return shown_; }

 signals:
  void closedLater();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void closeView();

  QImage image_;
  QRect target_;
  bool shown_ = false;
  QTimer closingTimer_;
};

}  // namespace velloria
