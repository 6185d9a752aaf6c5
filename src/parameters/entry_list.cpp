/*
 * Draws and drives one family's list of style entries. The constructor adds one blank row per
 * entry, and retranslate fills in the style names. EntryDelegate paints each row from three states
 * it reads back from the list: the current row (the hover highlight, set by mouse moves), the
 * checked entry in selected_, and whether the row is refused while sizesDiffer_ is set. Selection
 * and focus are off, so the list's current row serves only as the hover marker. Clicks are
 * reported on release as entryClicked, and hovering as entryHovered, with index -1 when the
 * pointer leaves.
 */
#include "parameters/entry_list.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "parameters/pictograms.h"
#include "parameters/style_texts.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

constexpr int kRowHeight = 20;  // the open heights of the panels are multiples of it
constexpr int kTextLeft = 22;   // text starts after the row arrow
constexpr int kEntryPointSize = 11;

// The entries' font; a checked or hovered row is bold.
QFont EntryFont(bool bold) {
  QFont font = look::WindowFont();
  font.setPointSize(kEntryPointSize);
  font.setBold(bold);
  return font;
}

// What follows the name of the checked entry.
const QString kCheckSuffix = QStringLiteral(" \u221A");

class EntryDelegate : public QStyledItemDelegate {
 public:
  explicit EntryDelegate(EntryList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int row = index.row();
    // The list's current row stands for the hovered row: mouse moves set it and leaving the list
    // sets it to -1.
    const bool hovered = list_->currentRow() == row;
    const bool checked = list_->rowIsChecked(row);
    painter->save();
    painter->fillRect(option.rect, hovered ? look::kHoverRowColour : look::kPanelColour);
    painter->setFont(EntryFont(hovered || checked));
    QColor ink = hovered ? look::kHoverTextColour : look::kEntryTextColour;
    // Ink precedence: the hover colour first, then white for the checked row, then the refused
    // colour over both, so a refused row still looks refused when hovered or checked.
    if (checked) ink = Qt::white;
    if (list_->rowIsRefused(row)) ink = look::kRefusedTextColour;
    // Made once, on the first paint, and then shared by every list's delegate.
    static const QPixmap arrow = pictograms::RowArrow();
    painter->drawPixmap(option.rect.left() + 8,
                        option.rect.top() + (option.rect.height() - arrow.height()) / 2, arrow);
    painter->setPen(ink);
    QString text = index.data().toString();
    if (checked) text += kCheckSuffix;
    painter->drawText(option.rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      text);
    painter->restore();
  }

  // Every row reports the same size, which matches setUniformItemSizes in the constructor.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(100, kRowHeight);
  }

 private:
  EntryList* list_;
};

}  // namespace

EntryList::EntryList(const FamilyInfo& family, QWidget* parent)
    : QListWidget(parent), family_(family.family) {
  setObjectName(QLatin1String(family.key) + QLatin1String("List"));
  setItemDelegate(new EntryDelegate(this));
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setUniformItemSizes(true);
  // Rows start blank and retranslate puts the names in; a row with no style in the catalogue stays
  // empty.
  for (int index = 0; index < family.entryCount; ++index) addItem(QString());
  retranslate();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, look::kPanelColour);
  setPalette(palette);
}

void EntryList::retranslate() {
  for (int index = 0; index < count(); ++index) {
    const StyleInfo* style = StyleAtListEntry(family_, index);
    item(index)->setText(style != nullptr ? StyleNameText(*style) : QString());
  }
}

int EntryList::widestRowWidth() const {
  // The widest a row gets: bold, with the check mark.
  const QFontMetrics metrics(EntryFont(true));
  constexpr int kRightMargin = 8;
  int widest = 0;
  for (int row = 0; row < count(); ++row) {
    widest = std::max(widest, metrics.horizontalAdvance(item(row)->text() + kCheckSuffix));
  }
  // For example, a widest bold text with check mark of 90 pixels gives 22 + 90 + 8 = 120.
  return kTextLeft + widest + kRightMargin;
}

void EntryList::setSelectedEntry(const EntrySelection& entry) {
  selected_ = entry;
  viewport()->update();
}

void EntryList::setSizesDiffer(bool differ) {
  sizesDiffer_ = differ;
  viewport()->update();
}

// selected_ holds a family and a row, so an entry checked in another family never matches here.
bool EntryList::rowIsChecked(int row) const { return selected_ == EntrySelection{family_, row}; }

bool EntryList::rowIsRefused(int row) const {
  const StyleInfo* style = StyleAtListEntry(family_, row);
  return sizesDiffer_ && style != nullptr && style->has(kNeedsEqualSizes);
}

void EntryList::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // Repaints and signals only when the pointer reaches a different row, not on every move within
  // one row.
  if (index.isValid() && index.row() != currentRow()) {
    setCurrentRow(index.row());
    viewport()->update();
    emit entryHovered(family_, index.row(), event->globalPosition().toPoint());
  }
}

void EntryList::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press only moves the highlight; the click itself is reported on release.
  if (index.isValid()) setCurrentRow(index.row());
  event->accept();
}

void EntryList::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // The row is the one under the release point, which may differ from the pressed row; other
  // buttons are accepted and dropped.
  if (event->button() == Qt::LeftButton && index.isValid()) emit entryClicked(family_, index.row());
  event->accept();
}

// Swallowed so the base list does not act on a double click; the release that follows it still
// reaches mouseReleaseEvent.
void EntryList::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void EntryList::leaveEvent(QEvent* event) {
  // Clears the highlight and reports row -1 with the cursor's current global position, since a
  // leave event carries no position.
  setCurrentRow(-1);
  emit entryHovered(family_, -1, QCursor::pos());
  viewport()->update();
  QListWidget::leaveEvent(event);
}

}  // namespace velloria
