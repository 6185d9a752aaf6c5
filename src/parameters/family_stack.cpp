/*
 * Stacks one heading, arrow and collapsible panel per family, each panel holding that family's
 * EntryList, and animates the panels open and shut. A heading or arrow click goes to
 * headingClicked, which starts openTimer_ or closeTimer_. Each tick grows or shrinks the panel by
 * 10 pixels and calls layoutSections, which places the headings and the visible panels from top to
 * bottom. Only one panel is open at a time, and clicks are ignored while either timer runs.
 * Selection and size state is handed down to every list, and entry clicks from any list are
 * forwarded as this widget's entryClicked.
 */
#include "parameters/family_stack.h"

#include <QFrame>
#include <algorithm>

#include "parameters/clickable_label.h"
#include "parameters/entry_list.h"
#include "parameters/pictograms.h"
#include "parameters/style_texts.h"
#include "parameters/window_look.h"

namespace velloria {
namespace {

constexpr int kSpacing = 5;  // between the stacked headings and panels
constexpr int kHeadingHeight = 26;
constexpr int kHeadingTextLeft = 22;  // the heading's text starts after its arrow
constexpr int kArrowLeft = 5;
constexpr int kAnimationStep = 10;  // pixels a panel grows or shrinks per step
constexpr int kOpenStepMs = 8;
constexpr int kCloseStepMs = 5;

// sections_ is indexed by the family's enum value, so every family value must lie below
// kFamilyCount.
int IndexOf(Family family) { return static_cast<int>(family); }

}  // namespace

FamilyStack::FamilyStack(QWidget* parent) : QWidget(parent) {
  setObjectName("FamilyStack");
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kPanelColour);
  setPalette(palette);
  QFont headingFont = look::WindowFont();
  headingFont.setBold(true);
  for (const FamilyInfo& family : Families()) {
    Section& section = sections_[IndexOf(family.family)];
    section.heading = new ClickableLabel(this);
    section.heading->setObjectName(QLatin1String(family.key) + QLatin1String("Heading"));
    section.heading->setFont(headingFont);
    section.heading->setCursor(Qt::PointingHandCursor);
    section.heading->setIndent(kHeadingTextLeft);
    section.arrow = new ClickableLabel(this);
    section.arrow->setObjectName(QLatin1String(family.key) + QLatin1String("Arrow"));
    section.arrow->setPixmap(pictograms::FamilyArrow(false));
    section.arrow->setCursor(Qt::PointingHandCursor);
    section.panel = new QFrame(this);
    section.panel->setObjectName(QLatin1String(family.key) + QLatin1String("Panel"));
    section.panel->hide();
    section.list = new EntryList(family, section.panel);
    section.openHeight = family.openHeight;
    const Family which = family.family;
    // The heading and its arrow both toggle the same family.
    connect(section.heading, &ClickableLabel::clicked, this,
            [this, which] { headingClicked(which); });
    connect(section.arrow, &ClickableLabel::clicked, this,
            [this, which] { headingClicked(which); });
    connect(section.list, &EntryList::entryClicked, this, &FamilyStack::entryClicked);
  }
  openTimer_.setObjectName("OpenStackTimer");
  openTimer_.setInterval(kOpenStepMs);
  connect(&openTimer_, &QTimer::timeout, this, &FamilyStack::stepOpening);
  closeTimer_.setObjectName("CloseStackTimer");
  closeTimer_.setInterval(kCloseStepMs);
  connect(&closeTimer_, &QTimer::timeout, this, &FamilyStack::stepClosing);
  retranslate();
  layoutSections();
}

void FamilyStack::retranslate() {
  for (const FamilyInfo& family : Families()) {
    Section& section = sections_[IndexOf(family.family)];
    section.heading->setText(FamilyHeadingText(family));
    section.list->retranslate();
  }
}

void FamilyStack::headingClicked(Family family) {
  // A click during an animation is dropped, so opening_ and closing_ never change under a running
  // timer.
  if (animating()) return;
  const int index = IndexOf(family);
  if (isOpen(family)) {
    closing_ = index;
    sections_[index].arrow->setPixmap(pictograms::FamilyArrow(false));
    closeTimer_.start();
    return;
  }
  // Opening snaps every panel shut at once, without animating, before the chosen one grows from
  // height 0.
  for (Section& section : sections_) {
    setPanelHeight(section, 0);
    section.panel->hide();
    section.arrow->setPixmap(pictograms::FamilyArrow(false));
  }
  sections_[index].panel->show();
  sections_[index].arrow->setPixmap(pictograms::FamilyArrow(true));
  opening_ = index;
  openTimer_.start();
  // Lays out now so the shown, still empty panel sits below its heading before the first tick.
  layoutSections();
  // The no-effect family has only one choice, so opening it picks entry 0 at once.
  if (family == Family::NoEffect) emit entryClicked(Family::NoEffect, 0);
}

bool FamilyStack::isOpen(Family family) const {
  // Being open is tied to the panel being shown, not to its height, so a panel counts as open
  // through its whole closing animation.
  return sections_[IndexOf(family)].panel->isVisibleTo(this);
}

bool FamilyStack::anyOpen() const {
  for (const Section& section : sections_) {
    if (section.panel->isVisibleTo(this)) return true;
  }
  return false;
}

bool FamilyStack::animating() const { return openTimer_.isActive() || closeTimer_.isActive(); }

int FamilyStack::panelHeight(Family family) const {
  return sections_[IndexOf(family)].panel->height();
}

EntryList* FamilyStack::list(Family family) const { return sections_[IndexOf(family)].list; }

int FamilyStack::widestEntryWidth() const {
  int widest = 0;
  for (const Section& section : sections_)
    widest = std::max(widest, section.list->widestRowWidth());
  return widest;
}

void FamilyStack::setSelectedEntry(const EntrySelection& entry) {
  for (Section& section : sections_) section.list->setSelectedEntry(entry);
}

void FamilyStack::setSizesDiffer(bool differ) {
  for (Section& section : sections_) section.list->setSizesDiffer(differ);
}

void FamilyStack::resizeEvent(QResizeEvent*) {
  // Re-applies each panel's current height at the new width, so panels and lists follow the
  // stack's width.
  for (Section& section : sections_) setPanelHeight(section, section.panel->height());
  layoutSections();
}

void FamilyStack::layoutSections() {
  int y = 0;
  for (Section& section : sections_) {
    section.heading->setGeometry(0, y, width(), kHeadingHeight);
    // The 12-pixel arrow is centred in the 26-pixel heading, with its top at y + 7. It is raised
    // because the heading label spans the full width beneath it.
    section.arrow->setGeometry(kArrowLeft, y + (kHeadingHeight - 12) / 2, 12, 12);
    section.arrow->raise();
    y += kHeadingHeight + kSpacing;
    if (section.panel->isVisibleTo(this)) {
      section.panel->setGeometry(0, y, width(), section.panel->height());
      // Hidden panels take no space, so only the open panel pushes the headings below it down.
      y += section.panel->height() + kSpacing;
    }
  }
}

void FamilyStack::setPanelHeight(Section& section, int height) {
  section.panel->resize(width(), height);
  // The list is never set below 1 pixel high, even while the panel is 0.
  section.list->setGeometry(0, 0, width(), std::max(height, 1));
}

void FamilyStack::stepOpening() {
  // Grows until the height passes the panel's open height (so 135 ends at 140).
  Section& section = sections_[opening_];
  // The check comes before growing, so a panel stops on the first multiple of 10 strictly above
  // its open height; an open height of 140 ends at 150.
  if (section.panel->height() > section.openHeight) {
    openTimer_.stop();
    return;
  }
  setPanelHeight(section, section.panel->height() + kAnimationStep);
  layoutSections();
}

void FamilyStack::stepClosing() {
  Section& section = sections_[closing_];
  // A 140-pixel panel shrinks 130, 120 and so on down to 0 in 14 ticks; the next tick, at 0, hides
  // it and stops the timer. A height below 10 goes straight to that last branch.
  if (section.panel->height() > 9) {
    setPanelHeight(section, section.panel->height() - kAnimationStep);
  } else {
    setPanelHeight(section, 0);
    section.panel->hide();
    closeTimer_.stop();
  }
  layoutSections();
}

}  // namespace velloria
