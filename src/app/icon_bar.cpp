/*
 * Runs the icon bar. It paints the icons from IconPicture and lays them out in 38-pixel steps,
 * icons 1..14 from the left edge and the three zoom icons at the right. A press and release over
 * an enabled icon become the iconPressed and iconReleased signals. Availability is kept per icon
 * as a reason text, empty meaning available, while undo and redo have their own flags; the tooltip
 * under the mouse is that reason or the icon's catalogue caption. A click on the zoom label, left
 * of the zoom icons, turns it into an edit, and Enter there emits zoomTyped for a value within
 * kMinZoom..kMaxZoom.
 */
#include "app/icon_bar.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/icon_art.h"
#include "app/view_rules.h"
#include "i18n/qt_text.h"

namespace velloria {

namespace {
using i18n::Text;
// The catalogue line of each icon's hint, icons 1..17 (the commands' captions; crop, the
// donation and the zoom icons have lines of their own).
constexpr Text kIconHints[IconBar::kIconCount] = {
    Text::OpenPicture,
    Text::SaveDrawingAs,
    Text::CopyDrawing,
    Text::PasteImage,
    Text::Undo,
    Text::Redo,
    Text::CropToSelection,
    Text::ModifySource,
    Text::DrawingParametersCommand,
    Text::AddTextCommand,
    Text::Print,
    Text::AboutVelloria,
    Text::OnlineHelp,
    Text::HowAboutACoffee,
    Text::ZoomOut,
    Text::Zoom100,
    Text::ZoomIn,
};
}  // namespace

QString IconBar::iconHint(int index) {
  // Indices count from 1; outside 1..kIconCount there is no hint.
  if (index < 1 || index > kIconCount) return {};
  return i18n::TrLabel(kIconHints[index - 1]);
}

IconBar::IconBar(QWidget* parent)
    : QWidget(parent), zoomLabel_(new QLabel(this)), zoomEdit_(new QLineEdit(this)) {
  setObjectName("IconBar");
  setMouseTracking(true);
  setMinimumHeight(44);
  zoomLabel_->setObjectName("ZoomLabel");
  zoomLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  zoomLabel_->setCursor(Qt::PointingHandCursor);
  zoomLabel_->installEventFilter(this);
  zoomEdit_->setObjectName("ZoomEdit");
  // The validator admits only whole numbers up to 99999; the zoom range itself is checked when
  // Enter is pressed.
  zoomEdit_->setValidator(new QIntValidator(0, 99999, zoomEdit_));
  zoomEdit_->setAlignment(Qt::AlignRight);
  zoomEdit_->hide();
  zoomEdit_->installEventFilter(this);
  connect(zoomEdit_, &QLineEdit::returnPressed, this, [this] {
    bool ok = false;
    const int value = zoomEdit_->text().toInt(&ok);
    // The edit is hidden before the check, so a value out of range or not a number just closes it
    // without a change.
    hideZoomEdit();
    if (ok && value >= kMinZoom && value <= kMaxZoom) emit zoomTyped(value);
  });
  // Starts label and edit at 100, so the bar shows a zoom before the first update arrives.
  setZoomValue(100);
}

int IconBar::iconLeft(int index) const {
  // Icons 15..17 are right-aligned: at width 800, icon 17 starts at 763, 16 at 725 and 15 at 687;
  // icons 1..14 start at 5, 43, 81 and so on.
  if (index >= 15) return width() - 37 - (17 - index) * 38;
  return 5 + (index - 1) * 38;
}

int IconBar::iconAt(int x) const {
  const int index = IconIndexAt(x, iconLeft(15));
  if (index < 1 || index > kIconCount) return 0;
  // Rejects the gap between the end of icon 14's slot, iconLeft(14) + 38 = 537, and the zoom
  // icons.
  if (index <= 14 && x >= iconLeft(14) + 38) return 0;
  // Also rejects the 5-pixel margin before icon 1.
  if (x < 5) return 0;
  return index;
}

bool IconBar::iconEnabled(int index) const {
  if (index == 5) return undoShown_;
  if (index == 6) return redoShown_;
  // Out-of-range indices report enabled; an icon in 1..17 is enabled while it has no stored
  // reason.
  return index < 1 || index > kIconCount || unavailableReasons_[index].isEmpty();
}

void IconBar::setIconAvailable(int index, bool available, const QString& reason) {
  if (index < 1 || index > kIconCount) return;
  // An unavailable icon given no reason stores its caption instead, so the entry is never empty
  // and the icon still shows as disabled.
  unavailableReasons_[index] =
      available ? QString() : (reason.isEmpty() ? iconHint(index) : reason);
  // Refreshes the tooltip at once if the mouse is over this icon.
  if (index == hovered_) setToolTip(hint(index));
  update();
}

QString IconBar::hint(int index) const {
  if (index < 1 || index > kIconCount) return {};
  return unavailableReasons_[index].isEmpty() ? iconHint(index) : unavailableReasons_[index];
}

void IconBar::setUndoShown(bool shown) {
  undoShown_ = shown;
  update();
}

void IconBar::setRedoShown(bool shown) {
  redoShown_ = shown;
  update();
}

void IconBar::setZoomValue(int zoom) {
  zoom_ = zoom;
  zoomLabel_->setText(QString::number(zoom) + " %");
  // While the edit is open its text is left alone, so the user's typing is not overwritten; the
  // label still updates.
  if (!zoomEdit_->isVisible()) zoomEdit_->setText(QString::number(zoom));
}

void IconBar::hideZoomEdit() {
  zoomEdit_->hide();
  zoomLabel_->setText(QString::number(zoom_) + " %");
  zoomLabel_->show();
}

void IconBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // After a language change, the hint of the hovered icon is rebuilt from the new catalogue.
  if (event->type() == QEvent::LanguageChange) setToolTip(hint(hovered_));
}

void IconBar::resizeEvent(QResizeEvent*) {
  // The label ends 10 pixels before icon 15: left + 70 = iconLeft(15) - 10; the edit covers the
  // label's right 56 pixels.
  const int left = iconLeft(15) - 24 - 56;
  zoomLabel_->setGeometry(left, iconTop(), 70, 32);
  zoomEdit_->setGeometry(left + 14, iconTop() + 4, 56, 24);
}

void IconBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(35, 35, 35));
  for (int i = 1; i <= kIconCount; ++i) {
    const bool enabled = iconEnabled(i);
    if (i == hovered_ && enabled) {
      // The hovered enabled icon is drawn at 38 pixels and moved 3 up and left, so it grows evenly
      // around its 32-pixel place.
      p.drawPixmap(iconLeft(i) - 3, iconTop() - 3, IconPicture(i, 38, IconLook::Highlighted));
    } else {
      p.drawPixmap(iconLeft(i), iconTop(),
                   IconPicture(i, 32, enabled ? IconLook::Normal : IconLook::Disabled));
    }
  }
}

void IconBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  int index = iconAt(pos.x());
  // Only the band from 3 pixels above to 35 below the icon top counts as over an icon, which
  // matches the enlarged 38-pixel picture.
  if (index != 0 && (pos.y() < iconTop() - 3 || pos.y() > iconTop() + 35)) index = 0;
  if (index != hovered_) {
    hovered_ = index;
    setToolTip(hint(index));
    update();
  }
  // Moving well away from the zoom edit closes it.
  if (zoomEdit_->isVisible() &&
      (pos.x() < zoomEdit_->x() - 10 || pos.x() > zoomEdit_->geometry().right() + 10)) {
    hideZoomEdit();
  }
}

void IconBar::mousePressEvent(QMouseEvent* event) {
  pressedIndex_ = iconAt(event->position().toPoint().x());
  // A press on a gap or a disabled icon is dropped, and pressedIndex_ stays 0 so no release is
  // sent.
  if (pressedIndex_ == 0 || !iconEnabled(pressedIndex_)) {
    pressedIndex_ = 0;
    return;
  }
  emit iconPressed(pressedIndex_, event->button());
}

void IconBar::mouseReleaseEvent(QMouseEvent* event) {
  // The release is reported for the icon that was pressed, even if the mouse has moved off it.
  if (pressedIndex_ != 0) emit iconReleased(pressedIndex_, event->button());
  pressedIndex_ = 0;
}

void IconBar::leaveEvent(QEvent*) {
  hovered_ = 0;
  update();
}

bool IconBar::eventFilter(QObject* watched, QEvent* event) {
  // A click on the label swaps it for the edit, filled with the current zoom and selected so
  // typing replaces it; returning true keeps the press from reaching the label.
  if (watched == zoomLabel_ && event->type() == QEvent::MouseButtonPress) {
    zoomEdit_->setText(QString::number(zoom_));
    zoomEdit_->show();
    zoomEdit_->raise();
    zoomEdit_->setFocus();
    zoomEdit_->selectAll();
    zoomLabel_->setText("");
    return true;
  }
  if (watched == zoomEdit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Escape closes the edit without emitting a zoom.
    hideZoomEdit();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velloria
