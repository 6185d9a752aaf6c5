// One pane of the main window : the dark background with the
// shadow of the picture, and the picture control placed freely on it,
// sized by the zoom. The pane shows a picture of the workspace in place; during a run a
// copy of the working picture may stand in for it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "imaging/bitmap.h"

namespace velloria {

inline constexpr QRgb kPaneColour = 0x242424;

// The picture control: paints its picture stretched to its own size.
class PictureView : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);

  // Shows `picture` (not owned; read at every paint). Clears a stand-in copy.
  void setPicture(const Bitmap* picture);
  const Bitmap* picture() const { return picture_; }
  // A copy of the part `where` of a working picture of size `full`, shown instead of the
  // picture until setPicture() or clearStandIn(); the rest of the control shows the pane
  // colour (it lies outside the pane when the part covers what is visible).
  void setStandIn(const QImage& part, const QRect& where, const QSize& full);
  void clearStandIn();
  bool hasStandIn() const { return !standIn_.isNull(); }

  // The crop selection in picture pixels, drawn brightened with a dotted outline; an
  // empty rectangle draws none.
  void setSelection(const QRect& pictureRect);

 signals:
  void pressed(Qt::MouseButton button, QPoint local, QPoint global);
  void moved(QPoint local, QPoint global);
  void released(Qt::MouseButton button, QPoint local, QPoint global);
  void doubleClicked(QPoint local);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const Bitmap* picture_ = nullptr;
  QImage standIn_;
  QRect standInWhere_;
  QSize standInFull_;
  QRect selection_;
};

// The pane: background, shadow and inset strips, holding one PictureView.
class PicturePane : public QWidget {
  Q_OBJECT
 public:
  PicturePane(const QString& paneName, const QString& imageName, QWidget* parent = nullptr);

  PictureView* view() const { return view_; }
  // Continuous zoom draws no shadow (it would lag behind the picture).
  void setShadowShown(bool shown);

 signals:
  void filesDropped(const QStringList& paths);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  PictureView* view_;
  bool shadowShown_ = true;
};

}  // namespace velloria
