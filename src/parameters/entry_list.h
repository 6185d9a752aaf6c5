// One family's entry list: the row under the mouse is highlighted,
// the entry last clicked carries a check mark, the merge entry is greyed while the source
// and drawing sizes differ.
#pragma once

#include <QListWidget>

#include "engine/parameter_model.h"
#include "engine/style_catalogue.h"

namespace velloria {

class EntryList : public QListWidget {
  Q_OBJECT
 public:
  EntryList(const FamilyInfo& family, QWidget* parent = nullptr);

  Family family() const { return family_; }
  // The checked entry (marked when it belongs to this family), and whether the merge entry is
  // refused just now.
  void setSelectedEntry(const EntrySelection& entry);
  void setSizesDiffer(bool differ);
  bool rowIsChecked(int row) const;
  bool rowIsRefused(int row) const;
  // The width a row needs to show its whole text in the fonts in use.
  int widestRowWidth() const;
  // The style names in the current language.
  void retranslate();

 signals:
  void entryClicked(Family family, int index);
  // The pointer came onto row `index` at `globalPos`, or left the list (index -1).
  void entryHovered(Family family, int index, QPoint globalPos);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Family family_;
  EntrySelection selected_;
  bool sizesDiffer_ = false;
};

}  // namespace velloria
