// The family stack: six family headings with their arrows, each over a panel
// holding the family's entry list, opened and closed with a short animation.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

#include "engine/parameter_model.h"
#include "engine/style_catalogue.h"

class QFrame;

namespace velloria {

class ClickableLabel;
class EntryList;

class FamilyStack : public QWidget {
  Q_OBJECT
 public:
  explicit FamilyStack(QWidget* parent = nullptr);

  // SkLabel1Click: opens the family (closing the others) or closes it when open. Ignored
  // while a panel is opening or closing.
  void headingClicked(Family family);
  bool isOpen(Family family) const;
  bool anyOpen() const;
  bool animating() const;
  int panelHeight(Family family) const;
  EntryList* list(Family family) const;
  // The width the longest entry of all families needs.
  int widestEntryWidth() const;
  // The headings and entry lists in the current language.
  void retranslate();

  void setSelectedEntry(const EntrySelection& entry);
  void setSizesDiffer(bool differ);

 signals:
  void entryClicked(Family family, int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Section {
    ClickableLabel* heading;
    ClickableLabel* arrow;
    QFrame* panel;
    EntryList* list;
    int openHeight;
  };
  void layoutSections();
  void setPanelHeight(Section& section, int height);
  void stepOpening();
  void stepClosing();

  std::array<Section, kFamilyCount> sections_{};
  QTimer openTimer_;   // OpenStackTimer
  QTimer closeTimer_;  // CloseStackTimer
  int opening_ = -1;   // the section being opened or closed
  int closing_ = -1;
};

}  // namespace velloria
