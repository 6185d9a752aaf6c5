// The retouch-brush window (RetouchBrushWindow): the brush's size and strength, "X 2" that
// doubles the stamp and the cursor, and a preview of the brush with its strength. A small
// stay-on-top tool window beside the main window; the painting itself is the main window's
// (retouch_brush.h).
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;

namespace velloria {

class RetouchBrushWindow : public QWidget {
  Q_OBJECT
 public:
  explicit RetouchBrushWindow(QWidget* parent);

  int brushSize() const;
  int strength() const;
  bool doubled() const;
  // One wheel notch: away from the user shrinks the brush, towards the user grows it.
  void stepSize(bool awayFromUser);
  // Closes the window without counting as the user's close.
  void dismiss();

 signals:
  // The size, the strength or "X 2" changed.
  void brushChanged();
  // The user closed the window.
  void closedByUser();

 protected:
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void retranslate();
  void showBrush();
  QSlider* addSlider(const char* name, int low, int high, int start, int top);

  QLabel* preview_ = nullptr;
  QLabel* sizeIcon_ = nullptr;
  QLabel* strengthIcon_ = nullptr;
  QSlider* size_ = nullptr;
  QSlider* strength_ = nullptr;
  QCheckBox* double_ = nullptr;
  bool dismissing_ = false;
};

}  // namespace velloria
