// The icon bar under the menu: seventeen 32 x 32 icons (Open ... zoom in), the
// hovered one enlarged to 38 x 38, the zoom label and the zoom edit.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>

namespace velloria {

class IconBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kIconCount = 17;
  explicit IconBar(QWidget* parent = nullptr);

  // Left edge of icon `index` (1..17) in the bar.
  int iconLeft(int index) const;
  // The icon under x in the bar, or 0.
  int iconAt(int x) const;
  // The hint of icon `index` (1..17) in the current language; "" for no icon.
  static QString iconHint(int index);
  // Undo and redo each have an enabled and a disabled look.
  void setUndoShown(bool shown);
  void setRedoShown(bool shown);
  bool undoShown() const { return undoShown_; }
  // An icon whose command is unavailable is drawn greyed, ignores clicks and shows `reason`
  // as its hint.
  void setIconAvailable(int index, bool available, const QString& reason = {});
  bool iconEnabled(int index) const;
  // The hint an icon shows now.
  QString hint(int index) const;
  bool redoShown() const { return redoShown_; }

  // The zoom label's value ("100 %") and the edit that types one in.
  void setZoomValue(int zoom);
  QLabel* zoomLabel() const { return zoomLabel_; }
  QLineEdit* zoomEdit() const { return zoomEdit_; }
  void hideZoomEdit();

 signals:
  void iconPressed(int index, Qt::MouseButton button);
  void iconReleased(int index, Qt::MouseButton button);
  // Enter in the zoom edit with a value in 5..1000.
  void zoomTyped(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int iconTop() const { return (height() - 32) / 2; }

  QLabel* zoomLabel_;
  QLineEdit* zoomEdit_;
  int hovered_ = 0;
  int pressedIndex_ = 0;
  bool undoShown_ = false;
  bool redoShown_ = false;
  std::array<QString, kIconCount + 1> unavailableReasons_;  // empty: available
  int zoom_ = 100;
};

}  // namespace velloria
