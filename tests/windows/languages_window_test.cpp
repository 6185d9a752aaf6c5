// The windows in all 26 languages: every text a user sees comes from the current language's
// catalogue (or is a name that stays the same in every language), Arabic reads right to
// left, the language submenu is one radio group, a first start follows the locale and the
// choice survives a restart. text_fit_test checks that each text fits its box.
#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

#include "app/apply_language.h"
#include "app/icon_bar.h"
#include "app/main_window.h"
#include "engine/style_catalogue.h"
#include "i18n/language_extras.h"
#include "i18n/languages.h"
#include "i18n/qt_text.h"
#include "i18n/style_names.h"
#include "parameters/entry_list.h"
#include "parameters/family_stack.h"
#include "parameters/parameters_window.h"
#include "velloria_version.h"
#include "windows/shown_main_window.h"

using namespace velloria;

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Texts that are the same in every language: the program's name, the window-style entry
// the catalogue has no line for, and the few hints that came after the catalogue was
// numbered (they are listed in the change that brought the languages).
const QSet<QString>& SameInEveryLanguage() {
  static const QSet<QString> texts{
      "Velloria",
      "Light",
      "HD",
      "SVG",
      "MAX",
      "%",
      "x 2",
      "Repaint the brushstrokes in high definition",
      "Save the brushstrokes as an SVG file",
      "Drag to stop the drawing at this percentage",
      "Not available in this version",
      QStringLiteral("Velloria ") + kVersion,  // the main window's caption
  };
  return texts;
}

// What the current language may show: its catalogue lines as captions and as labels, its
// style names, its OK caption and window-style names, and the languages' own names.
QSet<QString> AllowedTexts() {
  const i18n::TextCatalogue& catalogue = i18n::CurrentCatalogue();
  QSet<QString> allowed;
  for (int line = 0; line < i18n::kTextLineCount; ++line) {
    allowed << i18n::QtText(catalogue.line(line)).trimmed()
            << i18n::LabelText(catalogue.line(line)).trimmed();
  }
  for (const StyleInfo& style : Styles()) allowed << Q(i18n::StyleName(catalogue, style)).trimmed();
  const std::string_view languageName = i18n::CurrentLanguage().name;
  allowed << Q(i18n::OkCaption(languageName));
  for (std::string_view name : i18n::WindowStyleNames(languageName)) allowed << Q(name);
  for (const i18n::Language& language : i18n::Languages()) allowed << Q(language.caption);
  for (const QString& same : SameInEveryLanguage()) allowed << same;
  return allowed;
}

// A shown text is fine when it is empty, a number ("50", "100 %", "1/1"), an allowed text,
// or an allowed text followed by a number ("Texture 2").
bool IsAllowed(const QString& shown, const QSet<QString>& allowed) {
  const QString text = shown.trimmed();
  // The status bar names the source file with its size and resolution.
  static const QRegularExpression pictureStatus(
      QStringLiteral("^.+ - [0-9]+x[0-9]+ - [0-9]+ dpi$"));
  if (pictureStatus.match(text).hasMatch()) return true;
  static const QRegularExpression number(QStringLiteral("^[0-9 %/x.,:-]*$"));
  if (number.match(text).hasMatch() || allowed.contains(text)) return true;
  static const QRegularExpression numbered(QStringLiteral("^(.*\\S)\\s+[0-9]+$"));
  const QRegularExpressionMatch match = numbered.match(text);
  return match.hasMatch() && allowed.contains(match.captured(1));
}

// Every text of a window that a user can see: window title, visible labels, buttons, line
// edits, list entries and hints, and the menus' titles and entries.
struct ShownText {
  QString where;
  QString text;
};

void CollectMenu(QMenu* menu, const QString& where, QList<ShownText>& out) {
  out.append({where + "/" + menu->objectName(), menu->title()});
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu() != nullptr) {
      if (action->isVisible()) CollectMenu(action->menu(), where, out);
      continue;
    }
    if (action->isVisible()) out.append({where + "/" + action->objectName(), action->text()});
  }
}

QList<ShownText> ShownTexts(QWidget* window) {
  QList<ShownText> out;
  out.append({window->objectName() + " title", window->windowTitle()});
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window || !widget->isVisibleTo(window)) continue;
    const QString where = window->objectName() + "/" + widget->objectName();
    if (!widget->toolTip().isEmpty()) out.append({where + " hint", widget->toolTip()});
    if (auto* label = qobject_cast<QLabel*>(widget)) out.append({where, label->text()});
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) out.append({where, button->text()});
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) out.append({where, edit->text()});
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
      for (int row = 0; row < list->count(); ++row)
        out.append({where + " row", list->item(row)->text()});
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
      for (QAction* action : bar->actions()) {
        if (!action->isVisible()) continue;
        if (action->menu() != nullptr) {
          CollectMenu(action->menu(), where, out);
        } else {
          out.append({where + "/" + action->objectName(), action->text()});
        }
      }
    }
  }
  return out;
}

// Unsets a variable for the test's life and puts it back afterwards.
class ScopedUnset {
 public:
  explicit ScopedUnset(const char* name)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {
    qunsetenv(name);
  }
  ~ScopedUnset() {
    if (had_) qputenv(name_, value_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray value_;
};

}  // namespace

class LanguagesWindowTest : public QObject {
  Q_OBJECT

  ShownMainWindow* shown_ = nullptr;

  MainWindow& form() { return shown_->form; }
  ParametersWindow& parameters() {
    return *qobject_cast<ParametersWindow*>(form().parametersWindow());
  }
  QAction* entry(const char* name) {
    QAction* found = form().findChild<QAction*>(QLatin1String("Language") + QLatin1String(name));
    if (found == nullptr) qFatal("no language entry %s", name);
    return found;
  }

 private slots:
  void init() {
    ApplyLanguage(*i18n::FindLanguage(i18n::kEnglish));
    shown_ = new ShownMainWindow;
    form().ShowParametersWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form().parametersWindow()));
  }
  void cleanup() {
    delete shown_;
    shown_ = nullptr;
    ApplyLanguage(*i18n::FindLanguage(i18n::kEnglish));
  }

  void everyShownTextComesFromTheLanguagesCatalogue() {
    for (const i18n::Language& language : i18n::Languages()) {
      form().ChooseLanguage(language);
      const QSet<QString> allowed = AllowedTexts();
      QStringList strangers;
      for (QWidget* window : {static_cast<QWidget*>(&form()), form().parametersWindow()}) {
        for (const ShownText& shown : ShownTexts(window)) {
          if (!IsAllowed(shown.text, allowed))
            strangers << shown.where + ": \"" + shown.text + "\"";
        }
      }
      for (int icon = 1; icon <= IconBar::kIconCount; ++icon) {
        if (!IsAllowed(IconBar::iconHint(icon), allowed))
          strangers << QStringLiteral("icon %1").arg(icon);
      }
      QVERIFY2(strangers.isEmpty(), qPrintable(Q(language.name) + ":\n" + strangers.join('\n')));
    }
  }

  void anEnglishLiteralIsFound() {
    // The walk above must see a text that is not the language's: a German window with one
    // English caption left over.
    form().ChooseLanguage(*i18n::FindLanguage("German"));
    form().findChild<QAction*>("Quit")->setText("Quit");
    const QSet<QString> allowed = AllowedTexts();
    bool found = false;
    for (const ShownText& shown : ShownTexts(&form()))
      found |= shown.text == "Quit" && !IsAllowed(shown.text, allowed);
    QVERIFY(found);
  }

  void menusFollowTheLanguage() {
    form().ChooseLanguage(*i18n::FindLanguage("German"));
    const i18n::TextCatalogue& german = *i18n::CatalogueOf(*i18n::FindLanguage("German"));
    QCOMPARE(form().findChild<QMenu*>("FileMenu")->title(), Q(german.line(i18n::Text::FileMenu)));
    // The three entries that widen their menus keep their trailing blanks.
    QCOMPARE(form().findChild<QAction*>("OpenPicture")->text(),
             Q(german.line(i18n::Text::OpenPicture)) + QString(30, ' '));
    QCOMPARE(form().findChild<QAction*>("Undo")->text(),
             Q(german.line(i18n::Text::Undo)) + QString(75, ' '));
    QCOMPARE(form().findChild<QAction*>("OnlineHelp")->text(),
             Q(german.line(i18n::Text::OnlineHelp)) + QString(50, ' '));
    QCOMPARE(form().findChild<QAction*>("CancelRun")->text(),
             Q(german.line(i18n::Text::InterruptProcess)));
    QCOMPARE(IconBar::iconHint(15), i18n::LabelText(german.line(i18n::Text::ZoomOut)));
    QCOMPARE(parameters().windowTitle(), Q(german.line(i18n::Text::ParametersCaption)));
    // Japanese names its window styles in Japanese, every other language in English.
    form().ChooseLanguage(*i18n::FindLanguage("Japanese"));
    QCOMPARE(form().findChild<QAction*>("Slate1")->text(), QString::fromUtf8("スレート"));
    form().ChooseLanguage(*i18n::FindLanguage("French"));
    QCOMPARE(form().findChild<QAction*>("Slate1")->text(), QStringLiteral("Slate"));
  }

  void theLanguageSubmenuIsOneRadioGroupInTableOrder() {
    QMenu* menu = form().findChild<QMenu*>("LanguageMenu");
    QVERIFY(menu != nullptr);
    const QList<QAction*> entries = menu->actions();
    const auto languages = i18n::Languages();
    QCOMPARE(entries.size(), qsizetype(languages.size()));
    for (size_t i = 0; i < languages.size(); ++i) {
      QCOMPARE(entries[i]->text(), Q(languages[i].caption));
      QVERIFY(entries[i]->isCheckable());
      QVERIFY(entries[i]->actionGroup() != nullptr && entries[i]->actionGroup()->isExclusive());
      QCOMPARE(entries[i]->actionGroup(), entries[0]->actionGroup());
    }
    QVERIFY(entry("English")->isChecked());
    entry("Spanish")->trigger();
    QCOMPARE(Q(i18n::CurrentLanguage().name), QStringLiteral("Spanish"));
    QCOMPARE(form().state().ws.LanguageName, std::string("Spanish"));
    QCOMPARE(form().findChild<QMenu*>("HelpMenu")->title(),
             Q(i18n::CatalogueOf(*i18n::FindLanguage("Spanish"))->line(i18n::Text::HelpMenu)));
    int checked = 0;
    for (QAction* e : entries) checked += e->isChecked() ? 1 : 0;
    QCOMPARE(checked, 1);
    QVERIFY(entry("Spanish")->isChecked());
  }

  void arabicReadsRightToLeftAndThePanesKeepTheirPlaces() {
    auto* source = form().findChild<QWidget*>("SourceScroll");
    auto* drawing = form().findChild<QWidget*>("DrawingScroll");
    const QRect sourcePlace = source->geometry();
    const QRect drawingPlace = drawing->geometry();
    entry("Arab")->trigger();
    QCOMPARE(form().layoutDirection(), Qt::RightToLeft);
    // The parameters window, placed control by control, keeps reading left to right.
    QCOMPARE(parameters().layoutDirection(), Qt::LeftToRight);
    QCOMPARE(form().findChild<QMenuBar*>("MenuBar")->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(source->geometry(), sourcePlace);
    QCOMPARE(drawing->geometry(), drawingPlace);
    QVERIFY(source->x() < drawing->x());
    entry("German")->trigger();
    QCOMPARE(form().layoutDirection(), Qt::LeftToRight);
  }

  void theStyleBoxAndParameterNamesFollowTheLanguage() {
    // A painting style is current when the language changes.
    const StyleInfo& style = Style(8);
    parameters().familyStack().headingClicked(style.family);
    QTRY_VERIFY(!parameters().familyStack().animating());
    EntryList* list = parameters().familyStack().list(style.family);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(style.listIndex)).center());
    QCOMPARE(form().state().model.CurrentStyle, 8);
    entry("Russian")->trigger();
    const i18n::TextCatalogue& russian = *i18n::CatalogueOf(*i18n::FindLanguage("Russian"));
    QCOMPARE(parameters().findChild<QLineEdit*>("StyleNameEdit")->text(),
             Q(i18n::StyleName(russian, style)));
    QCOMPARE(list->item(style.listIndex)->text(), Q(i18n::StyleName(russian, style)));
    const ParamInfo& first = style.params[0];
    QVERIFY(first.name.line >= 0);
    QCOMPARE(parameters().findChild<QLabel*>("Parameter1Name")->text(),
             i18n::LabelText(russian.line(first.name.line)));
  }

  void aShortCatalogueLeavesItsMissingLinesEmpty() {
    // Dutch has 237 lines: line 237 (Abstract) is empty in its list and in the style box.
    entry("Dutch")->trigger();
    const StyleInfo* abstract = nullptr;
    for (const StyleInfo& style : Styles()) {
      if (style.name.base.line == static_cast<int>(i18n::Text::Abstract)) abstract = &style;
    }
    QVERIFY(abstract != nullptr);
    QCOMPARE(parameters().familyStack().list(abstract->family)->item(abstract->listIndex)->text(),
             QString());
  }

  void anEngineErrorReadsInTheLanguage() {
    // The engine reports an empty picture file in English; the window shows it in German.
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.png");
    QFile file(empty);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    form().ChooseLanguage(*i18n::FindLanguage("German"));
    shown_->dialogs->openAnswer = empty;
    form().findChild<QAction*>("OpenPicture")->trigger();
    QVERIFY(!shown_->dialogs->errors.isEmpty());
    const QString shown = shown_->dialogs->errors.last();
    QVERIFY2(shown.endsWith(QString::fromUtf8("Die Datei ist leer.")), qPrintable(shown));
    QVERIFY2(!shown.contains("The file is empty."), qPrintable(shown));
  }

  void aFirstStartFollowsTheLocale() {
    ScopedUnset language("LANGUAGE"), all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    qputenv("LANG", "de_DE.UTF-8");
    QCOMPARE(form().state().ws.LanguageName, std::string(i18n::kNoLanguageChosen));
    form().SelectStoredLanguage();
    QCOMPARE(form().state().ws.LanguageName, std::string("German"));
    QCOMPARE(Q(i18n::CurrentLanguage().name), QStringLiteral("German"));
    QVERIFY(entry("German")->isChecked());
    qunsetenv("LANG");
  }

  void aStoredNameThatIsNoLanguageAppliesNothing() {
    form().state().ws.LanguageName = "Klingon";
    form().SelectStoredLanguage();
    QCOMPARE(Q(i18n::CurrentLanguage().name), QStringLiteral("English"));
    QCOMPARE(form().state().ws.LanguageName, std::string("Klingon"));
  }

  void theChoiceSurvivesARestart() {
    QTemporaryDir dir;
    const std::string settings = (dir.path() + "/velloria.ini").toStdString();
    form().setSettingsPath(settings);
    entry("Japanese")->trigger();
    QVERIFY(form().close());
    ApplyLanguage(*i18n::FindLanguage(i18n::kEnglish));
    {
      ShownMainWindow restarted;
      restarted.form.setSettingsPath(settings);
      restarted.form.LoadSettings();
      restarted.form.SelectStoredLanguage();
      QCOMPARE(Q(i18n::CurrentLanguage().name), QStringLiteral("Japanese"));
      QVERIFY(restarted.form.findChild<QAction*>("LanguageJapanese")->isChecked());
      QCOMPARE(restarted.form.findChild<QMenu*>("FileMenu")->title(),
               Q(i18n::CatalogueOf(*i18n::FindLanguage("Japanese"))->line(i18n::Text::FileMenu)));
    }
  }
};

QTEST_MAIN(LanguagesWindowTest)
#include "languages_window_test.moc"
