// Every text of every window fits its box in all 26 languages: labels, push buttons, check
// and radio boxes, group titles, the entries of combo boxes and lists, and the menu bars,
// each measured with its widget's own font and the style's margins against the room the
// window gives it. CTest runs it at 100 % and again at 150 % and 200 % display scaling.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/apply_language.h"
#include "app/retouch_brush_window.h"
#include "engine/style_catalogue.h"
#include "i18n/languages.h"
#include "i18n/qt_text.h"
#include "parameters/custom_brush_window.h"
#include "parameters/entry_list.h"
#include "parameters/family_stack.h"
#include "parameters/high_definition_window.h"
#include "parameters/parameters_window.h"
#include "ui/combo_width.h"
#include "windows/main_window_fixture.h"

using namespace velloria;

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text that does not fit: where, what, the width it needs and the width it has.
struct Cut {
  QString where;
  QString text;
  int needed;
  int room;
};

QString Describe(const QList<Cut>& cuts) {
  QStringList lines;
  for (const Cut& cut : cuts) {
    lines << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                 .arg(cut.where, cut.text)
                 .arg(cut.needed)
                 .arg(cut.room);
  }
  return lines.join('\n');
}

// A caption as it is shown: "&&" reads "&", a single "&" marks the access key.
QString Shown(const QString& caption) { return i18n::LabelText(caption.toStdString()); }

int Advance(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(text);
}

// The room a push button's caption needs: the text, its icon and the style's frame and
// margins around them.
int PushButtonNeeds(const QPushButton* button) {
  const QStyle* style = button->style();
  int width = Advance(button, Shown(button->text()));
  if (!button->icon().isNull()) width += button->iconSize().width() + 4;
  return width + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

// A check or radio box: the indicator, the spacing after it and the text.
int IndicatorButtonNeeds(const QAbstractButton* button, bool radio) {
  const QStyle* style = button->style();
  const int indicator = style->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button);
  const int spacing = style->pixelMetric(
      radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
      button);
  return indicator + spacing + Advance(button, Shown(button->text()));
}

// A control whose text this test measures.
bool ShowsText(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) != nullptr ||
         qobject_cast<const QAbstractButton*>(widget) != nullptr ||
         qobject_cast<const QGroupBox*>(widget) != nullptr ||
         qobject_cast<const QComboBox*>(widget) != nullptr;
}

QString TextOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return QString();
}

// False when `widget` reaches past an edge of its parent, which cuts it off there. Inside a
// scroll area's viewport the content may be larger: it scrolls.
bool InsideItsParent(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  if (parent == nullptr || widget->isWindow()) return true;
  if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
      area != nullptr && area->viewport() == parent) {
    return true;
  }
  return parent->rect().contains(widget->geometry());
}

// Every shown text of `window` that its box cuts. Hidden widgets are left out: they may keep
// an old text, and some are never shown (buttons the window clicks itself).
QList<Cut> CutTexts(QWidget* window) {
  QList<Cut> cuts;
  const auto check = [&cuts](const QString& where, const QString& text, int needed, int room) {
    if (needed > room) cuts.append({where, text, needed, room});
  };
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window || !widget->isVisibleTo(window)) continue;
    const QString where = window->objectName() + "/" + widget->objectName();
    if (ShowsText(widget) && !InsideItsParent(widget)) {
      // A box that reaches past its parent's edge is cut there, whatever its text.
      const QWidget* parent = widget->parentWidget();
      check(where + " (past its parent's edge)", TextOf(widget),
            std::max(widget->geometry().right(), widget->geometry().bottom()) + 1,
            widget->geometry().right() >= parent->width() ? parent->width() : parent->height());
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
          Qt::mightBeRichText(label->text())) {
        continue;
      }
      const QRect room = label->contentsRect();
      if (label->wordWrap()) {
        // A wrapped label must have the height its lines take at its width, and room for its
        // longest word, which no wrapping breaks.
        check(where, label->text(), label->heightForWidth(label->width()), label->height());
        int longestWord = 0;
        for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
          longestWord = std::max(longestWord, Advance(label, word));
        check(where, label->text(), longestWord, room.width() - 2 * label->margin());
      } else {
        check(where, label->text(), Advance(label, label->text()) + std::max(label->indent(), 0),
              room.width() - 2 * label->margin());
      }
    } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
      if (!push->text().isEmpty()) check(where, push->text(), PushButtonNeeds(push), push->width());
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      if (!box->text().isEmpty())
        check(where, box->text(), IndicatorButtonNeeds(box, false), box->width());
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      if (!radio->text().isEmpty())
        check(where, radio->text(), IndicatorButtonNeeds(radio, true), radio->width());
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
      if (!tool->text().isEmpty() && tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
        check(where, tool->text(), tool->sizeHint().width(), tool->width());
    } else if (auto* group = qobject_cast<QGroupBox*>(widget); group != nullptr) {
      if (!group->title().isEmpty()) {
        int needed = Advance(group, Shown(group->title()) + "  ");
        if (group->isCheckable())
          needed += group->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, group) +
                    group->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, group);
        check(where, group->title(), needed, group->width());
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr) {
      if (combo->count() > 0)
        check(where + " entries", QString(), ComboWidthForEntries(*combo), combo->width());
    } else if (auto* entries = qobject_cast<EntryList*>(widget); entries != nullptr) {
      check(where + " rows", QString(), entries->widestRowWidth(), entries->width());
    } else if (auto* list = qobject_cast<QListWidget*>(widget); list != nullptr) {
      if (list->count() > 0)
        check(where + " rows", QString(), list->sizeHintForColumn(0), list->viewport()->width());
    } else if (auto* bar = qobject_cast<QMenuBar*>(widget); bar != nullptr) {
      // Titles that do not fit go into an overflow menu, out of sight.
      check(where, QString(), bar->sizeHint().width(), bar->width());
    }
  }
  return cuts;
}

// Shows `window` with its layout settled for the current texts.
void Settle(QWidget* window) {
  window->show();
  QCoreApplication::processEvents();
  if (window->layout() != nullptr) window->layout()->activate();
}

}  // namespace

class TextFitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> main_;
  QTemporaryDir dir_;

  MainWindow& form() { return main_->form; }
  ParametersWindow& parameters() {
    return *qobject_cast<ParametersWindow*>(form().parametersWindow());
  }
  template <typename W>
  W* owned(const char* name) {
    W* found = form().findChild<W*>(name);
    if (found == nullptr) qFatal("no window %s", name);
    return found;
  }

  // The windows the commands open, each opened the way a user opens it, on a picture with a
  // drawing.
  QList<QWidget*> openEveryWindow() {
    main_->open(
        WritePngFixture(dir_, "picture.png", Bitmap::Filled(320, 240, RgbColour(90, 120, 200))));
    Workspace& ws = form().state().ws;
    ws.Drawing = Bitmap::Filled(320, 240, RgbColour(0, 0, 0));
    ws.UpdateSizes();
    form().ShowParametersWindow();
    QTest::mouseClick(parameters().findChild<QLabel*>("FramePicto"), Qt::LeftButton);
    for (const char* command : {"AddText", "Script", "Batch", "RetouchSource", "ResizeSource",
                                "Print", "About", "Credits", "Donation"}) {
      main_->action(command)->trigger();
    }
    QList<QWidget*> windows{&form(), &parameters()};
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && !windows.contains(window) &&
          qobject_cast<QMenu*>(window) == nullptr) {
        windows << window;
      }
    }
    return windows;
  }

  // The parameters window with every style: each shows its own parameter names, and a few
  // their brush buttons or "x 2" boxes. A cut is listed once.
  QList<Cut> everyStyleCuts() {
    QList<Cut> cuts;
    QSet<QString> seen;
    for (const StyleInfo& style : Styles()) {
      form().state().model.ClickMasterList(style.styleListIndex, false);
      parameters().showModel();
      for (const Cut& cut : CutTexts(&parameters())) {
        if (!seen.contains(cut.where + cut.text)) cuts.append(cut);
        seen.insert(cut.where + cut.text);
      }
    }
    return cuts;
  }

 private slots:
  void init() {
    ApplyLanguage(*i18n::FindLanguage(i18n::kEnglish));
    main_ = std::make_unique<MainWindowFixture>();
  }
  void cleanup() {
    main_.reset();
    ApplyLanguage(*i18n::FindLanguage(i18n::kEnglish));
  }

  void everyTextOfEveryWindowFitsInEveryLanguage() {
    const QList<QWidget*> windows = openEveryWindow();
    QStringList names;
    for (QWidget* window : windows) names << window->objectName();
    for (const char* expected :
         {"MainWindow", "ParametersWindow", "FramesWindow", "TextWindow", "ScriptWindow",
          "BatchWindow", "SourceRetouchWindow", "ResizeWindow", "PrintPreviewWindow", "AboutWindow",
          "CreditsWindow", "DonationWindow"}) {
      QVERIFY2(names.contains(expected),
               qPrintable(QString(expected) + " did not open: " + names.join(", ")));
    }
    // The brush window stays once made; it follows the language.
    RetouchBrushWindow retouchBrush(&form());
    // The brush window asks for brush files as it opens: none are chosen.
    BrushDialogs brushDialogs{
        [](QWidget*, const QString&, const QString&, bool) { return QStringList(); },
        [](const QString&) { return false; }, [](QWidget*, const QString&) {}};

    int failed = 0;
    for (const i18n::Language& language : i18n::Languages()) {
      form().ChooseLanguage(language);
      // The windows a command makes anew each time and shows modally, made in this language.
      HighDefinitionWindow highDefinition(form().state(), form().runContext());
      CustomBrushWindow customBrush(form().state(), form().runContext(), brushDialogs,
                                    &parameters());
      QList<Cut> cuts;
      for (QWidget* window :
           windows + QList<QWidget*>{&retouchBrush, &highDefinition, &customBrush}) {
        Settle(window);
        cuts += CutTexts(window);
      }
      cuts += everyStyleCuts();
      if (!cuts.isEmpty()) {
        ++failed;
        qInfo().noquote() << Q(language.name) + ":\n" + Describe(cuts);
      }
    }
    QVERIFY2(failed == 0, qPrintable(QString::number(failed) +
                                     " languages have texts that do not fit (listed above)"));
  }

  // The measures above see a cut: each kind of box with a text far too long for it.
  void aTextLongerThanItsBoxIsReported() {
    QWidget window;
    window.setObjectName("Window");
    window.resize(400, 200);
    const QString longText(60, u'W');
    auto* label = new QLabel(longText, &window);
    label->setObjectName("Label");
    label->setGeometry(0, 0, 100, 20);
    auto* push = new QPushButton("&" + longText, &window);
    push->setObjectName("Push");
    push->setGeometry(0, 20, 100, 20);
    auto* box = new QCheckBox(longText, &window);
    box->setObjectName("Check");
    box->setGeometry(0, 40, 100, 20);
    auto* radio = new QRadioButton(longText, &window);
    radio->setObjectName("Radio");
    radio->setGeometry(0, 60, 100, 20);
    auto* combo = new QComboBox(&window);
    combo->setObjectName("Combo");
    combo->addItems({"a", longText});
    combo->setGeometry(0, 80, 100, 20);
    auto* group = new QGroupBox(longText, &window);
    group->setObjectName("Group");
    group->setGeometry(0, 100, 100, 40);
    auto* wrapped = new QLabel(longText + " " + longText + " " + longText, &window);
    wrapped->setObjectName("Wrapped");
    wrapped->setWordWrap(true);
    wrapped->setGeometry(0, 140, 300, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList reported;
    for (const Cut& cut : CutTexts(&window)) reported << cut.where;
    reported.removeDuplicates();
    reported.sort();
    QCOMPARE(reported,
             QStringList({"Window/Check", "Window/Combo entries", "Window/Group", "Window/Label",
                          "Window/Push", "Window/Radio", "Window/Wrapped"}));
    // Given the room, none is reported.
    window.resize(2100, 400);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      widget->resize(2000, widget == wrapped ? 200 : widget->height());
    }
    QVERIFY2(CutTexts(&window).isEmpty(), qPrintable(Describe(CutTexts(&window))));
  }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
