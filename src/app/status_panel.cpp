/*
 * Draws the main window's status bar as a dark panel holding child widgets. The children are the
 * status text, a coloured bar widget with a centred percentage, the style name, and a drawn stop
 * flag with its percentage label. The run calls switch between the idle display and the run
 * display. The flag's mouse handlers set the panel's dragging_ flag and move the flag through
 * dragMarkerTo. The stop percentage lives only in the label's text, and stopPercent reads it back
 * from there.
 */
#include "app/status_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/view_rules.h"
#include "engine/run_progress.h"
#include "i18n/qt_text.h"

namespace velloria {

namespace {
constexpr int kPanelLeft = 4;  // the status bar's left in the main window

// ColourValue keeps red in the low byte, then green, then blue, so 0x00FF8000 gives red 0, green
// 128 and blue 255.
QColor QtColour(ColourValue c) {
  return QColor(static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255),
                static_cast<int>((c >> 16) & 255));
}
}  // namespace

// The stop-at-percent marker: a small flag drawn in code, dragged along the status bar.
class StopMarker : public QWidget {
 public:
  explicit StopMarker(StatusPanel* panel) : QWidget(panel), panel_(panel) {
    setObjectName("StopCursor");
    setFixedSize(20, 26);
    setCursor(Qt::SizeHorCursor);
    setToolTip(i18n::TrMessage("Drag to stop the drawing at this percentage"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath flag;
    flag.moveTo(10, 2);
    flag.lineTo(17, 2);
    flag.lineTo(17, 9);
    flag.lineTo(10, 16);
    flag.lineTo(3, 9);
    flag.lineTo(3, 2);
    flag.closeSubpath();
    p.fillPath(flag, QColor(230, 72, 60));
    p.setPen(QPen(QColor(250, 250, 250), 1.2));
    p.drawPath(flag);
    p.drawLine(QPointF(10, 16), QPointF(10, 25));
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) panel_->dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // The cursor is mapped into panel coordinates before it is turned into a marker position.
    if (panel_->dragging_) panel_->dragMarkerTo(mapToParent(e->position().toPoint()).x());
  }
  void mouseReleaseEvent(QMouseEvent*) override { panel_->dragging_ = false; }

 private:
  StatusPanel* panel_;
};

StatusPanel::StatusPanel(QWidget* parent)
    : QWidget(parent),
      statusLabel_(new QLabel(this)),
      progressShape_(new QWidget(this)),
      percentLabel_(new QLabel(this)),
      styleNameLabel_(new QLabel(this)),
      stopCursor_(new StopMarker(this)),
      stopPercentEdit_(new QLabel("100", this)) {
  setObjectName("StatusPanel");
  statusLabel_->setObjectName("StatusLabel");
  progressShape_->setObjectName("ProgressShape");
  progressShape_->setAutoFillBackground(true);
  progressShape_->resize(0, 0);
  percentLabel_->setObjectName("PercentLabel");
  percentLabel_->setAlignment(Qt::AlignCenter);
  percentLabel_->hide();
  styleNameLabel_->setObjectName("StyleNameLabel");
  styleNameLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  stopPercentEdit_->setObjectName("StopPercentEdit");
  // The labels let mouse events through, so presses over them reach the widgets beneath.
  for (QLabel* l : {statusLabel_, percentLabel_, styleNameLabel_, stopPercentEdit_}) {
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QFont bold = percentLabel_->font();
  bold.setBold(true);
  percentLabel_->setFont(bold);
  setMinimumHeight(26);
}

void StatusPanel::setStatusText(const QString& text) { statusLabel_->setText(text); }
QString StatusPanel::statusText() const { return statusLabel_->text(); }
void StatusPanel::setStyleName(const QString& text) { styleNameLabel_->setText(text); }
QString StatusPanel::styleName() const { return styleNameLabel_->text(); }
QString StatusPanel::percentText() const { return percentLabel_->text(); }

void StatusPanel::showRunStarted() {
  statusLabel_->hide();
  // A new run starts with an empty bar in the 0 % colour and hides the marker, its label and the
  // style name behind the percentage.
  barWidth_ = 0;
  barColour_ = QtColour(RunProgress::BarColour(0));
  progressShape_->resize(0, height());
  setStopMarkerShown(false);
  styleNameLabel_->hide();
  percentLabel_->setText("0%");
  percentLabel_->show();
  taskbar_.show(0);
}

void StatusPanel::showPercent(int percent) {
  barColour_ = QtColour(RunProgress::BarColour(percent));
  // Width and colour come from the run rules for this percentage and the current panel width. The
  // percentage, marker and stop label are then raised so the resized bar stays beneath them.
  barWidth_ = RunProgress::BarWidth(percent, width());
  QPalette pal = progressShape_->palette();
  pal.setColor(QPalette::Window, barColour_);
  progressShape_->setPalette(pal);
  progressShape_->setGeometry(0, 0, barWidth_, height());
  percentLabel_->setText(QString::number(percent) + "%");
  taskbar_.show(percent);
  percentLabel_->raise();
  stopCursor_->raise();
  stopPercentEdit_->raise();
}

void StatusPanel::showRunEnded() {
  barWidth_ = 0;
  progressShape_->resize(0, height());
  statusLabel_->show();
  setStopMarkerShown(true);
  percentLabel_->hide();
  styleNameLabel_->show();
  taskbar_.hide();
}

int StatusPanel::stopPercent() const {
  bool ok = false;
  const int value = stopPercentEdit_->text().toInt(&ok);
  // Text that is not a number counts as 100, so an empty label reads as 100.
  return ok ? value : 100;
}

void StatusPanel::placeStopMarker(int percent) {
  stopPercentEdit_->setText(QString::number(percent));
  // The flag sits 2 px above the panel's top, and its label sits just right of the 20 px flag,
  // centred vertically.
  const int left = StopMarkerLeft(percent, width(), kPanelLeft);
  stopCursor_->move(left, -2);
  stopCursor_->raise();
  stopPercentEdit_->move(left + 20, (height() - stopPercentEdit_->height()) / 2);
}

void StatusPanel::setStopMarkerShown(bool shown) {
  stopCursor_->setVisible(shown);
  stopPercentEdit_->setVisible(shown);
}

bool StatusPanel::stopMarkerShown() const { return stopCursor_->isVisible(); }

void StatusPanel::dragMarkerTo(int x) {
  const int left = StopMarkerLeftAt(x, width(), kPanelLeft);
  stopCursor_->move(left, -2);
  stopPercentEdit_->move(left + 20, stopPercentEdit_->y());
  // The percentage is read back from the marker's computed left edge, not from x, so the label,
  // the signal and the marker agree.
  const int percent = StopPercentAt(left, width());
  stopPercentEdit_->setText(QString::number(percent));
  emit stopPercentChanged(percent);
}

void StatusPanel::layoutLabels() {
  const int h = height();
  // The status text takes the left two thirds and the style name the right two thirds, ending 8 px
  // from the edge. The percentage spans the whole width.
  statusLabel_->setGeometry(8, 0, width() * 2 / 3, h);
  percentLabel_->setGeometry(0, 0, width(), h);
  styleNameLabel_->setGeometry(width() / 3, 0, width() * 2 / 3 - 8, h);
  stopPercentEdit_->adjustSize();
  progressShape_->setGeometry(0, 0, barWidth_, h);
}

void StatusPanel::resizeEvent(QResizeEvent*) {
  // After a resize the marker is placed again from its label's percentage, so it keeps its
  // percentage rather than its pixel position.
  layoutLabels();
  placeStopMarker(stopPercent());
}

void StatusPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(35, 35, 35));
}

// Entering the panel shows the marker again, even after showRunStarted hid it.
void StatusPanel::enterEvent(QEnterEvent*) { setStopMarkerShown(true); }

// Leaving the panel ends a drag, so later moves over the flag do not drag it without a new press.
void StatusPanel::leaveEvent(QEvent*) { dragging_ = false; }

}  // namespace velloria
