// The main window's status bar: the status text, the progress bar
// with its percentage, the name of the last style drawn,
// and the draggable stop-at-percent marker (StopCursor) with its percentage (StopPercentEdit).
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/taskbar_progress.h"

namespace velloria {

class StopMarker;

class StatusPanel : public QWidget {
  Q_OBJECT
 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  void setStatusText(const QString& text);
  QString statusText() const;
  void setStyleName(const QString& text);
  QString styleName() const;

  // The run display.
  void showRunStarted();
  void showPercent(int percent);
  void showRunEnded();
  QString percentText() const;
  int barWidthShown() const { return barWidth_; }
  QColor barColour() const { return barColour_; }

  // The stop percentage as its label shows it (100 when not a number).
  int stopPercent() const;
  // Puts the marker at `percent` and the label beside it ("Marker placement").
  void placeStopMarker(int percent);
  void setStopMarkerShown(bool shown);
  bool stopMarkerShown() const;

 signals:
  // The user dragged the marker to a new percentage.
  void stopPercentChanged(int percent);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  friend class StopMarker;
  void dragMarkerTo(int x);
  void layoutLabels();

  QLabel* statusLabel_;
  QWidget* progressShape_;
  QLabel* percentLabel_;
  TaskbarProgress taskbar_;  // the same progress on the desktop's launcher entry
  QLabel* styleNameLabel_;
  StopMarker* stopCursor_;
  QLabel* stopPercentEdit_;
  int barWidth_ = 0;
  QColor barColour_;
  bool dragging_ = false;
};

}  // namespace velloria
