/*
 * Shows every line of the style list in one column with its own painting. A delegate fills the
 * current row with the hover colour, bolds headings, indents the other lines with a fixed prefix,
 * and greys the merge row while sizes differ. The current row is the only highlight and moves by
 * hovering onto selectable rows or through showPosition. A left-button release reports the row
 * under the pointer, and leaving the list hides it.
 */
#include "parameters/master_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "engine/style_catalogue.h"
#include "parameters/style_texts.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

// The row that is drawn grey, and that hovering cannot reach, while sizesDiffer is set.
constexpr int kMergePosition = 34;
// Prepended to every non-heading line both when painting and when measuring, so widestLineWidth
// matches what is drawn.
constexpr char kEntryPrefix[] = "     >  ";

class MasterDelegate : public QStyledItemDelegate {
 public:
  explicit MasterDelegate(MasterList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int position = index.row();
    const bool selected = list_->currentRow() == position;
    const bool heading = IsHeadingPosition(position);
    painter->save();
    painter->fillRect(option.rect, selected ? look::kHoverRowColour : look::kPanelColour);
    QFont font = look::WindowFont();
    font.setBold(heading);
    painter->setFont(font);
    QColor ink = selected ? QColor(Qt::white) : look::kSilver;
    // The grey overrides the selected white as well, so the row stays grey even when showPosition
    // makes it current.
    if (position == kMergePosition && list_->sizesDiffer()) ink = look::kGray;
    painter->setPen(ink);
    QString text = index.data().toString();
    if (!heading) text.prepend(QString::fromLatin1(kEntryPrefix));
    painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }

 private:
  MasterList* list_;
};

}  // namespace

MasterList::MasterList(QWidget* parent) : QListWidget(parent) {
  setObjectName("MasterList");
  setItemDelegate(new MasterDelegate(this));
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  // With selection off, the delegate's current-row fill is the only highlight.
  setSelectionMode(QAbstractItemView::NoSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int position = 0; position < kMasterListSize; ++position) addItem(QString());
  retranslate();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, look::kPanelColour);
  setPalette(palette);
  hide();
}

void MasterList::retranslate() {
  for (int position = 0; position < count(); ++position)
    item(position)->setText(MasterListLine(position));
}

int MasterList::widestLineWidth() const {
  QFont font = look::WindowFont();
  font.setBold(true);  // headings are bold; measuring every line bold is the safe side
  const QFontMetrics metrics(font);
  constexpr int kMargins = 4 + 8;  // the text's indent and a little room on the right
  int widest = 0;
  for (int position = 0; position < count(); ++position) {
    QString text = item(position)->text();
    if (!IsHeadingPosition(position)) text.prepend(QString::fromLatin1(kEntryPrefix));
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  // Both sides of the list's frame are added, so the width covers the whole widget and not just
  // the text.
  return widest + kMargins + 2 * frameWidth();
}

void MasterList::showPosition(int position) {
  setCurrentRow(position);
  if (QListWidgetItem* line = item(position)) scrollToItem(line);
  viewport()->update();
}

bool MasterList::selectable(int position) const {
  if (position < 0 || IsHeadingPosition(position)) return false;
  return !(position == kMergePosition && sizesDiffer_);
}

void MasterList::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && selectable(index.row()) && index.row() != currentRow()) {
    setCurrentRow(index.row());
    viewport()->update();
  }
}

// The press is accepted without the base handling, so it neither moves the current row nor starts
// a drag; the click acts on release.
void MasterList::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MasterList::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // selectable is not checked here, so heading rows are reported too.
  if (event->button() == Qt::LeftButton && index.isValid()) emit positionClicked(index.row());
  event->accept();
}

void MasterList::leaveEvent(QEvent* event) {
  hide();
  QListWidget::leaveEvent(event);
}

}  // namespace velloria
