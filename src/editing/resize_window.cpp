/*
 * Lets the user pick a new source size per axis by typing pixels or percent or by dragging a
 * scroll bar, keeping the axes in proportion while the ratio box is ticked, or by taking the
 * screen's size. Each edit handler clamps its value and rewrites the other two controls of its
 * axis, then synchronize() updates the other axis. updating_ is raised while the window sets its
 * own controls, so the bar's valueChanged and the check boxes' toggles do not re-enter the
 * handlers. OK checks the size and then runs the resize on worker_. The worker's end is posted
 * back to the window's thread, where resizeEnded joins the worker and closes the window.
 */
#include "editing/resize_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "engine/app_state.h"
#include "engine/source_resize.h"
#include "i18n/qt_text.h"

namespace velloria {

namespace {
using i18n::Text;

// A number typed into an edit, or `fallback` when the text is not one.
int ReadNumber(const QLineEdit* edit, int fallback) {
  // toInt fails on empty text, on non-digits and on values that overflow int; the fallback is
  // returned in each of these cases.
  bool ok = false;
  const int value = edit->text().toInt(&ok);
  return ok ? value : fallback;
}

bool IsNumberText(const QLineEdit* edit) { return IsDigitsOnly(edit->text().toStdString()); }

// Shows `value` in an edit being typed in: an emptied edit shows 0, selected so the next key
// replaces it; leading zeros and values over the limit are written plainly.
void ShowNumber(QLineEdit* edit, int value) {
  // Read before setText, because whether the new text gets selected depends on the edit having
  // been empty.
  const bool emptied = edit->text().isEmpty();
  const QString text = QString::number(value);
  // Writing only when the text differs leaves an edit that already shows the number exactly as
  // typed, with its cursor where it was.
  if (edit->text() != text) edit->setText(text);
  if (emptied) edit->selectAll();
}
}  // namespace

ResizeWindow::ResizeWindow(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), app_(state) {
  setObjectName("ResizeWindow");
  setModal(true);
  // The grid becomes the dialog's layout, which buildAxis fetches through layout(), so it must
  // exist before the axes are built.
  auto* grid = new QGridLayout(this);
  // Width fills grid columns 0 to 2 and height fills columns 3 to 5; the check boxes sit under the
  // width axis in rows 3 and 4, and the buttons sit beside them.
  width_ = buildAxis("Width", 0);
  height_ = buildAxis("Height", 3);
  keepRatio_ = new QCheckBox(this);
  keepRatio_->setObjectName("KeepImageRatio");
  desktop_ = new QCheckBox(this);
  desktop_->setObjectName("DesktopSize");
  grid->addWidget(keepRatio_, 3, 0, 1, 3);
  grid->addWidget(desktop_, 4, 0, 1, 3);
  connect(keepRatio_, &QCheckBox::toggled, this, &ResizeWindow::keepRatioToggled);
  connect(desktop_, &QCheckBox::toggled, this, &ResizeWindow::desktopSizeToggled);

  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName("ResizeCancel");
  okButton_ = new QPushButton(this);
  okButton_->setObjectName("ResizeOk");
  // OK is the default button, so Enter in an edit applies the size.
  okButton_->setDefault(true);
  okButton_->setAutoDefault(true);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(okButton_, &QPushButton::clicked, this, &ResizeWindow::applySize);
  grid->addWidget(cancelButton_, 3, 3, 2, 2);
  grid->addWidget(okButton_, 3, 5, 2, 1);
  retranslate();
}

ResizeWindow::Axis ResizeWindow::buildAxis(const char* name, int column) {
  auto* grid = static_cast<QGridLayout*>(layout());
  Axis axis;
  axis.caption = new QLabel(this);
  axis.pixels = new QLineEdit(this);
  axis.pixels->setObjectName(QString("Resize%1Pixels").arg(name));
  axis.percent = new QLineEdit(this);
  axis.percent->setObjectName(QString("Resize%1Percent").arg(name));
  axis.percent->setMaximumWidth(48);
  auto* percentSign = new QLabel("%", this);
  axis.bar = new QScrollBar(Qt::Horizontal, this);
  axis.bar->setObjectName(QString("Resize%1Bar").arg(name));
  axis.bar->setRange(1, 10000);
  grid->addWidget(axis.caption, 0, column, 1, 3);
  grid->addWidget(axis.pixels, 1, column);
  grid->addWidget(axis.percent, 1, column + 1);
  grid->addWidget(percentSign, 1, column + 2);
  grid->addWidget(axis.bar, 2, column, 1, 2);
  // The members are set after this returns, so the handlers find the axis by its bar.
  QScrollBar* bar = axis.bar;
  // The axis is resolved at each call, not at connect time: while buildAxis runs, width_ and
  // height_ are not yet assigned, so a reference taken now would point at the local copy.
  auto axisOf = [this, bar]() -> Axis& { return width_.bar == bar ? width_ : height_; };
  connect(axis.pixels, &QLineEdit::textEdited, this, [this, axisOf] { pixelsEdited(axisOf()); });
  connect(axis.percent, &QLineEdit::textEdited, this, [this, axisOf] { percentEdited(axisOf()); });
  connect(axis.bar, &QScrollBar::valueChanged, this, [this, axisOf] {
    // setBar raises updating_, so the window's own bar moves do not come back here as if the user
    // had made them.
    if (!updating_) barMoved(axisOf());
  });
  return axis;
}

void ResizeWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::ResizeCaption));
  width_.caption->setText(i18n::TrLabel(Text::ResizeWidth));
  height_.caption->setText(i18n::TrLabel(Text::ResizeHeight));
  keepRatio_->setText(i18n::Tr(Text::KeepImageRatio));
  desktop_->setText(i18n::Tr(Text::DesktopSize));
  cancelButton_->setText(i18n::Tr(Text::Cancel));
  okButton_->setText("OK");
}

void ResizeWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

int ResizeWindow::sourceSide(const Axis& axis) const {
  // Chooses by address, so the argument must be width_ or height_ itself, not a copy.
  return &axis == &width_ ? app_.ws.SourceWidth : app_.ws.SourceHeight;
}

int ResizeWindow::otherSourceSide(const Axis& axis) const {
  return &axis == &width_ ? app_.ws.SourceHeight : app_.ws.SourceWidth;
}

void ResizeWindow::setBar(Axis& axis, int value) {
  // setValue emits valueChanged at once; the flag makes the bar handler ignore that emission.
  updating_ = true;
  axis.bar->setValue(value);
  updating_ = false;
}

void ResizeWindow::showEvent(QShowEvent* event) {
  for (Axis* axis : {&width_, &height_}) {
    const int side = sourceSide(*axis);
    // setRange can clamp the current value and emit valueChanged, so it is guarded as well; the
    // upper bound is at least 1, so a zero-sized source still gets a valid range.
    updating_ = true;
    axis->bar->setRange(1, std::max(1, kResizeMaxFactor * side));
    updating_ = false;
    axis->pixels->setText(QString::number(side));
    axis->percent->setText("100");
    setBar(*axis, side);
  }
  // Guarded so that ticking keep ratio here does not run synchronize, and unticking desktop size
  // does nothing.
  updating_ = true;
  desktop_->setChecked(false);
  keepRatio_->setChecked(true);
  updating_ = false;
  // The width percent edit starts focused and selected, so typing a percentage replaces the 100 at
  // once.
  width_.percent->setFocus();
  width_.percent->selectAll();
  QDialog::showEvent(event);
}

void ResizeWindow::resetToSource(Axis& axis) {
  axis.pixels->setText(QString::number(sourceSide(axis)));
  setBar(axis, sourceSide(axis));
  axis.percent->setText("100");
}

void ResizeWindow::synchronize(Axis& changed) {
  // Without keep ratio the axes are independent and nothing follows.
  if (!keepRatio_->isChecked()) return;
  Axis& follower = other(changed);
  const int side = ReadNumber(changed.pixels, 0);
  // The follower's pixels come from ProportionalSide on the changed side and both source sides;
  // its percent text is copied unchanged, and then both bars are set from their pixel text.
  follower.pixels->setText(
      QString::number(ProportionalSide(side, sourceSide(changed), otherSourceSide(changed))));
  follower.percent->setText(changed.percent->text());
  setBar(width_, ReadNumber(width_.pixels, 0));
  setBar(height_, ReadNumber(height_.pixels, 0));
}

void ResizeWindow::pixelsEdited(Axis& axis) {
  // Text with anything but digits puts the axis back to its source size before the clamp below.
  if (!IsNumberText(axis.pixels)) resetToSource(axis);
  // Example: with a source side of 1000, typing 5000 is cut to kResizeMaxFactor * 1000 and shown
  // as that.
  const int limit = kResizeMaxFactor * sourceSide(axis);
  const int side = std::min(ReadNumber(axis.pixels, 0), limit);
  ShowNumber(axis.pixels, side);
  setBar(axis, side);
  axis.percent->setText(QString::number(PercentOfSide(side, sourceSide(axis))));
  synchronize(axis);
  // Any manual edit unticks desktop size; the resulting toggled(false) is ignored by
  // desktopSizeToggled.
  desktop_->setChecked(false);
}

void ResizeWindow::percentEdited(Axis& axis) {
  if (!IsNumberText(axis.percent)) resetToSource(axis);
  ShowNumber(axis.percent, std::min(ReadNumber(axis.percent, 0), kResizeMaxPercent));
  // The scroll bar's own limits (1 .. three times the size) apply to the pixels.
  setBar(axis, static_cast<int>(int64_t{sourceSide(axis)} * ReadNumber(axis.percent, 0) / 100));
  // The pixels are read back from the bar, so they carry the bar's clamping rather than the raw
  // product.
  axis.pixels->setText(QString::number(axis.bar->value()));
  synchronize(axis);
  desktop_->setChecked(false);
}

void ResizeWindow::barMoved(Axis& axis) {
  axis.pixels->setText(QString::number(axis.bar->value()));
  axis.percent->setText(QString::number(PercentOfSide(axis.bar->value(), sourceSide(axis))));
  synchronize(axis);
  desktop_->setChecked(false);
}

void ResizeWindow::keepRatioToggled(bool checked) {
  // Unticking needs no work; ticking makes the width axis lead and the height follow it.
  if (updating_ || !checked) return;
  synchronize(width_);
  desktop_->setChecked(false);
}

QSize ResizeWindow::desktopSize() const {
  const QScreen* on = screen();
  // Falls back to the parent's screen and then to the primary screen; with no screen at all, an
  // empty size is returned.
  if (on == nullptr && parentWidget() != nullptr) on = parentWidget()->screen();
  if (on == nullptr) on = QGuiApplication::primaryScreen();
  return on != nullptr ? on->geometry().size() : QSize();
}

void ResizeWindow::desktopSizeToggled(bool checked) {
  if (updating_ || !checked) return;
  // Keep ratio is unticked under the guard, so it does not synchronize over the desktop size
  // written below.
  updating_ = true;
  keepRatio_->setChecked(false);
  updating_ = false;
  const QSize desktop = desktopSize();
  width_.pixels->setText(QString::number(desktop.width()));
  height_.pixels->setText(QString::number(desktop.height()));
  setBar(width_, desktop.width());
  setBar(height_, desktop.height());
  // Each percentage is taken against its own source side, since the screen's ratio need not match
  // the source's.
  width_.percent->setText(QString::number(PercentOfSide(desktop.width(), app_.ws.SourceWidth)));
  height_.percent->setText(QString::number(PercentOfSide(desktop.height(), app_.ws.SourceHeight)));
}

void ResizeWindow::applySize() {
  // A second OK while the worker runs is ignored.
  if (isResizing()) return;
  // If either side is not plain digits, both axes go back to the source size, so the resize then
  // targets the current size.
  if (!IsNumberText(width_.pixels) || !IsNumberText(height_.pixels)) {
    resetToSource(width_);
    resetToSource(height_);
  }
  const int width = ReadNumber(width_.pixels, 0);
  const int height = ReadNumber(height_.pixels, 0);
  // A non-empty refusal message rejects the size before any work starts; the window stays open and
  // nothing changes.
  if (const std::string refusal = ResizeRefusal(width, height, AvailableMemoryBytes());
      !refusal.empty()) {
    emit failed(i18n::TrEngine(refusal));
    return;
  }
  showBusy(true);
  // The caption is copied before the worker starts and handed to it by value.
  const std::string caption = app_.ws.DrawingCaption;
  worker_ = std::thread([this, width, height, caption] {
    std::string error;
    const bool resized =
        ResizeSourceWithHistory(app_.ws, app_.history, width, height, caption, &error);
    // The result is queued to the window's thread, where resizeEnded runs; worker_ stays joinable,
    // and isResizing stays true, until then.
    QMetaObject::invokeMethod(
        this,
        [this, resized, message = QString::fromStdString(error)] { resizeEnded(resized, message); },
        Qt::QueuedConnection);
  });
}

void ResizeWindow::resizeEnded(bool done, const QString& error) {
  // Joining first makes isResizing false again, so Cancel and the close box work once more.
  if (worker_.joinable()) worker_.join();
  showBusy(false);
  if (!done) {
    emit failed(i18n::TrEngine(error.toStdString()));
    return;
  }
  // accept hides the window before resized is emitted.
  accept();
  emit resized();
}

void ResizeWindow::showBusy(bool busy) {
  // Every child widget, edits and check boxes included, is disabled while busy, and all of them
  // are re-enabled afterwards.
  for (QWidget* control : findChildren<QWidget*>()) control->setEnabled(!busy);
  if (busy) {
    setCursor(Qt::WaitCursor);
  } else {
    unsetCursor();
  }
}

void ResizeWindow::reject() {
  if (isResizing()) return;
  QDialog::reject();
}

ResizeWindow::~ResizeWindow() {
  // The worker uses this window and the workspace, so destruction waits for it to end.
  if (worker_.joinable()) worker_.join();
}

}  // namespace velloria
