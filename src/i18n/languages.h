// The languages the program speaks, in the order of the Help menu's language submenu, and
// their catalogues, which are compiled into the program from src/i18n/catalogues/*.po.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "i18n/text_catalogue.h"

namespace velloria::i18n {

struct Language {
  std::string_view name;     // the LanguageName kept in the settings file, e.g. "German"
  std::string_view caption;  // the submenu entry; "&" marks its access key
  std::string_view code;     // the catalogue file's code, e.g. "de" for catalogues/de.po
  int lineCount;             // lines in its catalogue; later lines read as ""
  // POSIX locale names (language_TERRITORY[@modifier], or a bare language code) whose users
  // get this language on the first start.
  std::span<const std::string_view> locales;
  bool rightToLeft;  // the main window and its menus read right to left
};

// "void" in the settings file: no language chosen yet.
inline constexpr std::string_view kNoLanguageChosen = "void";
inline constexpr std::string_view kEnglish = "English";

// All 26 languages in submenu order.
std::span<const Language> Languages();
// The language with this LanguageName (exact match); nullptr for "void" or an unknown name.
const Language* FindLanguage(std::string_view name);

// The character that the caption's "&" marks (one UTF-8 character); "" when there is none.
// "&&" is a literal ampersand, not a mark.
std::string AccessKey(std::string_view caption);

// The language's catalogue as compiled into the program; nullptr when the program carries
// no catalogue for it or the carried file could not be read (tests check that neither
// happens in a release).
const TextCatalogue* CatalogueOf(const Language& language);
// The English catalogue, which every build carries.
const TextCatalogue& EnglishCatalogue();

// The language the windows speak now: English until SetCurrentLanguage chooses another.
const Language& CurrentLanguage();
// Its catalogue (the English one when the language carries none).
const TextCatalogue& CurrentCatalogue();
// Makes `language` the current one. Windows read their texts again when they are told the
// language changed (a QEvent::LanguageChange sent to each window).
void SetCurrentLanguage(const Language& language);

}  // namespace velloria::i18n
