#include "app/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/main_window.h"
#include "i18n/languages.h"

namespace velloria {

namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "LanguageGerman": the entry of the language whose LanguageName is "German".
QString EntryName(const i18n::Language& language) {
  return QStringLiteral("Language") + Q(language.name);
}

}  // namespace

void InstallLanguageMenu(MainWindow& window) {
  auto* menu = window.findChild<QMenu*>(QStringLiteral("LanguageMenu"));
  if (menu == nullptr) return;
  menu->clear();
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (const i18n::Language& language : i18n::Languages()) {
    // The captions are each language's own name, the same whatever language is current.
    QAction* entry = menu->addAction(Q(language.caption));
    entry->setObjectName(EntryName(language));
    entry->setCheckable(true);
    group->addAction(entry);
    QObject::connect(entry, &QAction::triggered, &window,
                     [&window, &language] { window.ChooseLanguage(language); });
  }
  CheckCurrentLanguage(*menu);
}

void CheckCurrentLanguage(QMenu& languageMenu) {
  if (auto* entry = languageMenu.findChild<QAction*>(EntryName(i18n::CurrentLanguage())))
    entry->setChecked(true);
}

}  // namespace velloria
