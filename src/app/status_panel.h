// The main window's status bar (Panel2): the status text (Label1), the progress bar
// (ProgressShape) with its percentage (Label3), the name of the last style drawn (Label4),
// and the draggable stop-at-percent marker (StopCursor) with its percentage (StopPercentEdit).
#pragma once

#include <QLabel>
#include <QWidget>

namespace velloria {

class StopMarker;

class StatusPanel : public QWidget {
  Q_OBJECT
 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  void setStatusText(const QString& text);
  QString statusText() const;
  void setStyleName(const QString& text);  // Label4
  QString styleName() const;

  // The run display.
  void showRunStarted();
  void showPercent(int percent);
  void showRunEnded();
  QString percentText() const;  // Label3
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

  QLabel* label1_;
  QWidget* progressShape_;
  QLabel* label3_;
  QLabel* label4_;
  StopMarker* stopCursor_;
  QLabel* stopPercentEdit_;
  int barWidth_ = 0;
  QColor barColour_;
  bool dragging_ = false;
};

}  // namespace velloria
