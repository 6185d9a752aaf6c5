/*
 * Builds the small dark tool window that sets the retouch brush: a 200-pixel preview of the brush
 * at its current size and strength, size and strength sliders with drawn icons, and the "X 2" box.
 * Any slider move redraws the preview and emits brushChanged; toggling the box emits it too.
 * Listeners then read brushSize, strength and doubled afresh. The mouse wheel over the window
 * steps the size through stepSize. closeEvent reports closedByUser only for closes that dismiss
 * did not start.
 */
#include "app/retouch_brush_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QWheelEvent>

#include "engine/brush_mask.h"
#include "i18n/qt_text.h"
#include "ui/qt_pictures.h"

namespace velloria {
namespace {

constexpr int kClientWidth = 254;
constexpr int kClientHeight = 279;
// Top-left of the 200 by 200 preview; the 202-pixel frame label sits one pixel outside it on every
// side.
constexpr int kPreviewLeft = 27, kPreviewTop = 8;

// The icons in front of the sliders: a small brush dab (size) and a dab half grey (strength).
QPixmap SliderIcon(bool halfStrength) {
  QPixmap icon(24, 24);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 1.5));
  painter.setBrush(Qt::black);
  painter.drawEllipse(QRectF(3, 3, 18, 18));
  if (halfStrength) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(170, 170, 170));
    // drawPie angles are in sixteenths of a degree. Starting at 90 degrees (the top) and spanning
    // 180 counter-clockwise greys the left half of the dab, one pixel inside the white ring.
    painter.drawPie(QRectF(4, 4, 16, 16), 90 * 16, 180 * 16);
  }
  return icon;
}

}  // namespace

RetouchBrushWindow::RetouchBrushWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("RetouchBrushWindow");
  setFixedSize(kClientWidth, kClientHeight);
  setAutoFillBackground(true);
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, Qt::white);
  setPalette(dark);

  auto* frame = new QLabel(this);
  frame->setGeometry(kPreviewLeft - 1, kPreviewTop - 1, 202, 202);
  frame->setStyleSheet("border: 1px solid #a0a0a0;");
  preview_ = new QLabel(this);
  preview_->setObjectName("BrushPreview");
  preview_->setGeometry(kPreviewLeft, kPreviewTop, 200, 200);

  sizeIcon_ = new QLabel(this);
  sizeIcon_->setGeometry(9, 220, 24, 24);
  sizeIcon_->setPixmap(SliderIcon(false));
  strengthIcon_ = new QLabel(this);
  strengthIcon_->setGeometry(9, 246, 24, 24);
  strengthIcon_->setPixmap(SliderIcon(true));

  size_ = addSlider("BrushSizeSlider", kBrushSizeMin, kBrushSizeMax, kBrushSizeStart, 222);
  strength_ = addSlider("BrushStrengthSlider", kBrushStrengthMin, kBrushStrengthMax,
                        kBrushStrengthStart, 249);
  double_ = new QCheckBox(QStringLiteral("X 2"), this);
  double_->setObjectName("BrushDouble");
  // At the right edge, as wide as its indicator and caption need; the size slider ends
  // where it starts.
  const int doubleWidth = double_->sizeHint().width();
  double_->setGeometry(kClientWidth - doubleWidth - 1, 224, doubleWidth, 17);
  // This only shrinks the slider, which otherwise keeps its 175-pixel width. With a 60-pixel box,
  // x is 254 - 60 - 1 = 193, so the slider starting at x 39 becomes 154 wide.
  size_->resize(std::min(size_->width(), double_->x() - size_->x()), size_->height());
  double_->setFocusPolicy(Qt::NoFocus);
  double_->setStyleSheet("color: white;");
  connect(double_, &QCheckBox::toggled, this, [this] { emit brushChanged(); });

  // Both run once here, so the preview and the tooltips are in place before any signal or language
  // change.
  showBrush();
  retranslate();
}

QSlider* RetouchBrushWindow::addSlider(const char* name, int low, int high, int start, int top) {
  auto* slider = new QSlider(Qt::Horizontal, this);
  slider->setObjectName(name);
  // Both sliders share left edge 39, just right of the 24-pixel icons at x 9, and differ only in
  // their top.
  slider->setGeometry(39, top, 175, 20);
  slider->setRange(low, high);
  slider->setValue(start);
  slider->setTickInterval(10);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setCursor(Qt::PointingHandCursor);
  // Moved with the mouse and the wheel only: the keys stay with the main window.
  slider->setFocusPolicy(Qt::NoFocus);
  connect(slider, &QSlider::valueChanged, this, [this] {
    showBrush();
    emit brushChanged();
  });
  return slider;
}

void RetouchBrushWindow::retranslate() {
  // The window's caption is a name, the same in every language, like the "X 2" box.
  setWindowTitle("Retouch brush");
  size_->setToolTip(i18n::TrMessage("Brush size (the mouse wheel changes it too)"));
  strength_->setToolTip(i18n::TrMessage("Brush strength"));
  double_->setToolTip(i18n::TrMessage("Doubles the size of the brush"));
}

void RetouchBrushWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

int RetouchBrushWindow::brushSize() const { return size_->value(); }
int RetouchBrushWindow::strength() const { return strength_->value(); }
bool RetouchBrushWindow::doubled() const { return double_->isChecked(); }

void RetouchBrushWindow::stepSize(bool awayFromUser) {
  size_->setValue(WheelBrushSize(size_->value(), awayFromUser));
}

void RetouchBrushWindow::showBrush() {
  const int side = brushSize();
  QImage shown(200, 200, QImage::Format_RGB32);
  shown.fill(Qt::white);
  QPainter painter(&shown);
  // Centres the dab: with side 41 the picture starts at 100 - 20 = 80 and spans 80 to 120 around
  // the preview's middle.
  painter.drawImage(100 - side / 2, 100 - side / 2,
                    ToQImage(BrushPreviewPicture(side, strength())));
  painter.end();
  preview_->setPixmap(QPixmap::fromImage(shown));
}

void RetouchBrushWindow::wheelEvent(QWheelEvent* event) {
  // Counts whole notches only. A standard notch reports 120, so 240 gives two steps away from the
  // user, while a smaller delta such as 60 divides to zero and changes nothing.
  const int notches = event->angleDelta().y() / 120;
  for (int i = 0; i < std::abs(notches); ++i) stepSize(notches > 0);
  event->accept();
}

void RetouchBrushWindow::dismiss() {
  // close() runs closeEvent before it returns, so the flag is set exactly while that event is
  // handled.
  dismissing_ = true;
  close();
  dismissing_ = false;
}

void RetouchBrushWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!dismissing_) emit closedByUser();
}

}  // namespace velloria
