/*
 * Builds a panel row of six clickable pictograms at fixed positions, with a check mark over each
 * of the first five. Their clicks and hovers are forwarded as signals that carry the OptionPicto.
 * showOptions sets which marks show from the finishing options, and draws the erase pictogram and
 * its mark according to whether erasing is offered. Hovering shows a timed balloon hint, and
 * setUnavailable greys a pictogram while keeping its hint.
 */
#include "parameters/option_bar.h"

#include <QIcon>
#include <QLabel>
#include <QToolTip>

#include "parameters/clickable_label.h"
#include "parameters/pictograms.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

// These arrays are indexed by the OptionPicto value through IndexOf, so their order must follow
// the enum's. The sixth pictogram has no check mark.
constexpr int kPictoLeft[6] = {10, 58, 111, 159, 208, 250};
constexpr int kPictoTop = 7, kPictoSide = 24;
// The marks overlap the lower left of each pictogram: the pictograms span 7 to 31 vertically, and
// the marks start at 24.
constexpr int kCheckLeft[5] = {6, 54, 108, 158, 205};
constexpr int kCheckTop = 24, kCheckSide = 14;
constexpr int kHintMs = 2000;  // the balloon hint hides itself after this long
constexpr const char* kPictoNames[6] = {"SoftenPicto",  "FramePicto",           "TexturePicto",
                                        "AddTextPicto", "EraseBackgroundPicto", "ScriptPicto"};

int IndexOf(OptionPicto picto) { return static_cast<int>(picto); }

}  // namespace

OptionBar::OptionBar(QWidget* parent) : QWidget(parent) {
  setObjectName("Options");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kPanelColour);
  setPalette(palette);
  const QPixmap pictures[6] = {pictograms::Soften(),
                               pictograms::Frame(),
                               pictograms::Texture(),
                               pictograms::AddText(),
                               pictograms::EraseBackground(false),
                               pictograms::Script()};
  for (int k = 0; k < 6; ++k) {
    auto* picto = new ClickableLabel(this);
    picto->setObjectName(kPictoNames[k]);
    picto->setPixmap(pictures[k]);
    picto->setGeometry(kPictoLeft[k], kPictoTop, kPictoSide, kPictoSide);
    picto->setCursor(Qt::PointingHandCursor);
    const auto which = static_cast<OptionPicto>(k);
    // The lambda captures the pictogram's kind by value, so each connection forwards its own kind.
    connect(picto, &ClickableLabel::clicked, this, [this, which] { emit clicked(which); });
    connect(picto, &ClickableLabel::entered, this, [this, which] {
      showHint(which);
      emit entered(which);
    });
    connect(picto, &ClickableLabel::left, this, [] { QToolTip::hideText(); });
    pictos_[k] = picto;
  }
  for (int k = 0; k < 5; ++k) {
    auto* check = new QLabel(this);
    check->setObjectName(QStringLiteral("Option%1Check").arg(k + 1));
    check->setPixmap(pictograms::CheckMark(true));
    check->setGeometry(kCheckLeft[k], kCheckTop, kCheckSide, kCheckSide);
    // Lets clicks and hovers on a mark reach the pictogram beneath it.
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    check->hide();
    checks_[k] = check;
  }
}

void OptionBar::showOptions(const FinishingOptions& options, bool eraseOffered) {
  eraseOffered_ = eraseOffered;
  checks_[0]->setVisible(options.SoftenEdges);
  checks_[1]->setVisible(options.AddFrame);
  checks_[2]->setVisible(options.Texture);
  checks_[3]->setVisible(options.AddText);
  pictos_[IndexOf(OptionPicto::EraseBackground)]->setPixmap(
      pictograms::EraseBackground(eraseOffered));
  checks_[4]->setPixmap(pictograms::CheckMark(eraseOffered));
  // The erase mark shows only when erasing is offered and the option is on.
  checks_[4]->setVisible(eraseOffered && options.EraseBackground);
}

void OptionBar::setUnavailable(OptionPicto picto, const QString& reason) {
  ClickableLabel* widget = pictos_[IndexOf(picto)];
  const QPixmap picture = widget->pixmap();
  widget->setPixmap(QIcon(picture).pixmap(picture.size(), QIcon::Disabled));
  // The hint is set before disabling because setHint ignores a disabled pictogram; in the other
  // order the reason would be dropped.
  setHint(picto, reason);
  widget->setEnabled(false);
  widget->setCursor(Qt::ArrowCursor);
}

void OptionBar::setHint(OptionPicto picto, const QString& title) {
  // A greyed-out pictogram keeps the hint that says why.
  if (!pictos_[IndexOf(picto)]->isEnabled()) return;
  hints_[IndexOf(picto)] = title;
  // Also the ordinary tooltip, for a pointer that rests on the pictogram.
  pictos_[IndexOf(picto)]->setToolTip(title);
}

bool OptionBar::checkShown(OptionPicto picto) const {
  const int index = IndexOf(picto);
  // Index 5, the script pictogram, has no mark. isVisibleTo judges the mark relative to the bar,
  // so the answer does not depend on whether the bar itself is on screen.
  return index < 5 && checks_[index]->isVisibleTo(this);
}

void OptionBar::showHint(OptionPicto picto) {
  // No hint while erasing is not offered, and none for an empty title.
  if (picto == OptionPicto::EraseBackground && !eraseOffered_) return;
  const QString& title = hints_[IndexOf(picto)];
  if (title.isEmpty()) return;
  ClickableLabel* widget = pictos_[IndexOf(picto)];
  // Placed at the pictogram's lower-left corner in screen coordinates. With the empty rect the
  // hint is tied to no area and hides after kHintMs.
  QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), title, widget, QRect(),
                     kHintMs);
}

}  // namespace velloria
