/*
 * Shows a popup with a sample of the style under the mouse in any family list of the parameters
 * window, placed just right of that list. The popup has no parent widget; this object owns it and
 * deletes it. Starting a draw hides the popup.
 */
#include "app/style_sample_hover.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/style_sample_popup.h"
#include "parameters/entry_list.h"
#include "parameters/family_stack.h"
#include "parameters/parameters_window.h"
#include "ui/qt_pictures.h"

namespace velloria {

namespace {
// The popup sits this far right of the list it belongs to.
constexpr int kGapRightOfList = 11;
}  // namespace

StyleSampleHover::StyleSampleHover(ParametersWindow& window, std::function<bool()> wanted)
    : QObject(&window), window_(window), wanted_(std::move(wanted)), popup_(new StyleSamplePopup) {
  popup_->setStyleArea(&window.familyStack());
  popup_->setOwner(&window);
  // Up and Down in the popup walk the master style list as they do in the window.
  popup_->onArrowKey = [this](int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window_, &press);
  };
  // Families without a list are skipped, so only existing lists report hovers.
  for (int f = 0; f < kFamilyCount; ++f) {
    EntryList* list = window.familyStack().list(static_cast<Family>(f));
    if (list == nullptr) continue;
    connect(list, &EntryList::entryHovered, this, &StyleSampleHover::entryHovered);
  }
  connect(&window, &ParametersWindow::drawRequested, popup_, &QWidget::hide);
}

StyleSampleHover::~StyleSampleHover() { delete popup_; }

void StyleSampleHover::entryHovered(Family family, int index, QPoint globalPos) {
  EntryList* list = window_.familyStack().list(family);
  const StyleInfo* style = index >= 0 ? StyleAtListEntry(family, index) : nullptr;
  // A negative index, an unknown style, a missing list, a refused row or wanted returning false
  // each hide the popup instead of showing a sample.
  if (style == nullptr || list == nullptr || !wanted_() || list->rowIsRefused(index)) {
    popup_->hide();
    return;
  }
  // The popup's left edge is 11 px right of the list's right edge. Lifting it by half its side
  // centres it vertically on the mouse.
  const QPoint listRight = list->mapToGlobal(QPoint(list->width() + kGapRightOfList, 0));
  const QImage picture = ToQImage(samples_.sample(style->number));
  popup_->showSample(picture, {listRight.x(), globalPos.y() - StyleSamplePopup::kSide / 2});
}

}  // namespace velloria
