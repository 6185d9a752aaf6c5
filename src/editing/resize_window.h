// The resize window (ResizeWindow): a new size for the source (the drawing follows) in
// pixels or percent, with or without keeping the proportions, or the size of the screen the
// window is on; OK resizes both pictures as one history step. The resize and the packing of
// the history step run on a worker (a large picture takes seconds); meanwhile the window
// shows that it is busy and the other windows, blocked by its modality, keep repainting.
#pragma once

#include <QDialog>
#include <thread>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace velloria {

struct AppState;

class ResizeWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ResizeWindow(AppState& state, QWidget* parent = nullptr);
  // Waits for a resize still running (it owns the workspace until it ends).
  ~ResizeWindow() override;

  // The size of the screen the window is on (the main window's while hidden).
  QSize desktopSize() const;
  // OK: resizes to the typed size on a worker; resized() or failed() tells the end. A refused
  // size (under 2 pixels, over the limits, more memory than there is) keeps the window open,
  // reports why at once and changes nothing.
  void applySize();
  // True while the worker resizes; the window's controls are disabled and it cannot be
  // closed until the resize ends.
  bool isResizing() const { return worker_.joinable(); }

  // Cancel, Escape and the close box are ignored while the worker resizes.
  void reject() override;

 signals:
  // Source and drawing have the new size and are stored in the history.
  void resized();
  // The typed size was refused; nothing changed.
  void failed(const QString& message);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // One axis of the window: the size in pixels, in percent and the scroll bar.
  struct Axis {
    QLabel* caption = nullptr;
    QLineEdit* pixels = nullptr;
    QLineEdit* percent = nullptr;
    QScrollBar* bar = nullptr;
  };
  Axis buildAxis(const char* name, int column);
  void retranslate();
  int sourceSide(const Axis& axis) const;
  int otherSourceSide(const Axis& axis) const;
  Axis& other(const Axis& axis) { return &axis == &width_ ? height_ : width_; }
  void pixelsEdited(Axis& axis);
  void percentEdited(Axis& axis);
  void barMoved(Axis& axis);
  // Keeps the other axis in proportion after `changed` changed (when the ratio is kept).
  void synchronize(Axis& changed);
  void resetToSource(Axis& axis);
  void setBar(Axis& axis, int value);
  void keepRatioToggled(bool checked);
  void desktopSizeToggled(bool checked);
  // Back on the window's thread once the worker has ended.
  void resizeEnded(bool done, const QString& error);
  void showBusy(bool busy);

  AppState& app_;
  Axis width_;
  Axis height_;
  QCheckBox* keepRatio_ = nullptr;
  QCheckBox* desktop_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  bool updating_ = false;  // set while the window fills its own controls
  std::thread worker_;
};

}  // namespace velloria
