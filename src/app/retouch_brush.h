// The retouch brush in the main window (RetouchBrush): brush mode entered and left with
// the parameters window's "Manual brush" button, the circle cursor the size of the brush at
// the current zoom, the magenta tint while the user drags over the drawing, scrolling at the
// pane's edges, the mouse wheel sizing the brush, and the stroke applied on release: the
// current style computed on the touched region beside the window (brush_region.h), blended
// in through the mask, one history step per stroke. Escape or Cancel during the computation
// leaves the drawing as it was.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "app/retouch_brush_window.h"
#include "engine/brush_region.h"
#include "engine/history.h"

class QCursor;

namespace velloria {

class MainWindow;

class RetouchBrush : public QObject {
  Q_OBJECT
 public:
  explicit RetouchBrush(MainWindow& main);
  ~RetouchBrush() override;

  bool active() const;
  // A stroke's style is being computed beside the window.
  bool strokeComputing() const { return worker_.joinable(); }
  // Pressed and not yet applied.
  bool strokeOpen() const { return stroke_ != nullptr; }
  RetouchBrushWindow* window() const { return window_; }

  // The "Manual brush" button: on when off, off when on.
  void toggle();
  void enter();
  // Leaves brush mode; `showParameters` when the user closed the brush window.
  void leave(bool showParameters);

 signals:
  // A stroke ended: applied, cancelled or painted nothing.
  void strokeEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press();
  void drag(QPoint local, bool leftDown);
  void release(QPoint local);
  void applyStroke();
  void finishStroke();
  void stopAndWait();
  void rebuildCursor();
  void scrollAtEdges(QPoint local);
  QPoint drawingPixel(QPoint local) const;

  MainWindow& main_;
  QPointer<RetouchBrushWindow> window_;
  std::unique_ptr<BrushStroke> stroke_;
  Bitmap strokeBase_;
  std::optional<BrushRegion> region_;
  // Made by the stroke's worker: the drawing with the stroke blended in, and its snapshot.
  Bitmap finished_;
  History::PackedPicture packed_;
  std::thread worker_;
  std::atomic<bool> done_{false};
  bool abandoned_ = false;  // the stroke is being stopped without the user's Escape
};

// The circle cursor of a brush: side x side, a white outer ring and a black inner ring,
// transparent inside, with a small black cross at the centre (the hot spot).
QCursor BrushCursor(int side);

// Makes the retouch brush of the main window and connects it to the parameters window.
void InstallRetouchBrush(MainWindow& main);

}  // namespace velloria
