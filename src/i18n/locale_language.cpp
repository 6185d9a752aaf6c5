/*
 * Turns POSIX locale names into LanguageNames by searching each language's locale list, and
 * applies that to LANGUAGE, then LC_ALL, LC_MESSAGES and LANG through an injectable lookup.
 */
#include "i18n/locale_language.h"

#include <cstdlib>

#include "i18n/languages.h"

namespace velloria::i18n {
namespace {

// The first language in table order whose list holds the exact name wins; an empty view means no
// match.
std::string_view FindByLocaleName(std::string_view name) {
  for (const Language& language : Languages()) {
    for (std::string_view locale : language.locales) {
      if (locale == name) return language.name;
    }
  }
  return {};
}

}  // namespace

std::string LanguageForLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  std::string_view modifier;
  // The modifier is split off before the codeset, so "sr_RS.UTF-8@latin" becomes "sr_RS" with
  // "@latin".
  if (const size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at);
    locale = locale.substr(0, at);
  }
  if (const size_t dot = locale.find('.'); dot != std::string_view::npos) {
    locale = locale.substr(0, dot);
  }
  if (locale.empty()) return "";
  // For example "sr_RS@cyrillic" is not listed, so the bare "sr_RS" decides and gives Serbian.
  if (!modifier.empty()) {
    const std::string withModifier = std::string(locale) + std::string(modifier);
    if (std::string_view found = FindByLocaleName(withModifier); !found.empty()) {
      return std::string(found);
    }
  }
  if (std::string_view found = FindByLocaleName(locale); !found.empty()) {
    return std::string(found);
  }
  // Every English locale (en_US, en_GB, en_IN...) is English's own, not merely the default.
  if (locale.substr(0, locale.find('_')) == "en") return std::string(kEnglish);
  return "";
}

std::string LanguageFromEnvironment(const EnvironmentLookup& lookup) {
  const std::string list = lookup("LANGUAGE");
  size_t start = 0;
  // The <= lets an empty or colon-ended list yield a final empty entry, which LanguageForLocale
  // turns into "" and skips.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    if (std::string language = LanguageForLocale(entry); !language.empty()) return language;
    start = end + 1;
  }
  // Only the first set variable decides: an unclaimed LC_ALL gives English without looking at
  // LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string locale = lookup(variable);
    if (locale.empty()) continue;
    std::string language = LanguageForLocale(locale);
    return language.empty() ? std::string(kEnglish) : language;
  }
  return std::string(kEnglish);
}

std::string LanguageFromEnvironment() {
  return LanguageFromEnvironment([](const char* variable) {
    const char* value = std::getenv(variable);
    return std::string(value ? value : "");
  });
}

}  // namespace velloria::i18n
