// The width a combo box needs to show its longest entry whole, for windows whose entries
// change with the language. Header only: the windows that use it link Qt Widgets.
#pragma once

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace velloria {

// The longest entry's advance (and its icon), framed as the style frames a combo box's text.
// QComboBox's own size hint measures bounding boxes, which can fall a pixel or two short of
// the advance the text is laid out with, and the entry would then be elided.
inline int ComboWidthForEntries(const QComboBox& box) {
  int widest = 0;
  for (int i = 0; i < box.count(); ++i) {
    int width = box.fontMetrics().horizontalAdvance(box.itemText(i));
    if (!box.itemIcon(i).isNull()) width += box.iconSize().width() + 4;
    widest = std::max(widest, width);
  }
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  option.frame = box.hasFrame();
  return box.style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, box.fontMetrics().height()),
                         &box)
      .width();
}

}  // namespace velloria
