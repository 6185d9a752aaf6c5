// The style-sample popup (StyleSamplePopup): a small borderless window beside the parameters
// window's style lists showing a sample of the style under the pointer. It fades in, closes
// when the pointer moves over it or has left the style lists, and passes Up and Down on.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace velloria {

class StyleSamplePopup : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSide = 201;
  static constexpr int kPictureSide = 195;
  static constexpr int kStartAlpha = 150;
  static constexpr int kFullAlpha = 240;

  explicit StyleSamplePopup(QWidget* parent = nullptr);

  // Shows `sample` (scaled to 195 x 195) with its top-left corner at `topLeft` (screen).
  void showSample(const QImage& sample, QPoint topLeft);
  // The area the pointer must stay over (the style lists); checked once a second.
  void setStyleArea(QWidget* area) { styleArea_ = area; }
  // The window that takes the focus back when the popup closes.
  void setOwner(QWidget* owner) { owner_ = owner; }
  // Up and Down pressed in the popup go to the master style list.
  std::function<void(int key)> onArrowKey;

  int alpha() const { return alpha_; }
  const QImage& sample() const { return sample_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void setAlpha(int alpha);

  QImage sample_;
  int alpha_ = kStartAlpha;
  QTimer fadeDelay_;   // 750 ms after showing
  QTimer fadeStep_;    // +10 every 5 ms
  QTimer leaveCheck_;  // every second
  QPointer<QWidget> styleArea_;
  QPointer<QWidget> owner_;
};

}  // namespace velloria
