// The first-start language from the locale: the table of POSIX locale names and the order
// in which the environment variables are read.
#include "i18n/locale_language.h"

#include <gtest/gtest.h>

#include <map>

#include "i18n/languages.h"

namespace velloria::i18n {
namespace {

// Matching is not by the language prefix alone: fr_MC, zh_HK and ar_SD share a claimed prefix yet
// map to no language, while bare "de" and "en" do map. Suffixes such as ".UTF-8", "@euro",
// "@valencia" and "@latin" do not stop a match. "C", "C.UTF-8" and "POSIX" count as English, and
// the empty name maps to none.
TEST(LocaleLanguageTest, LocaleNamesMapToTheirLanguages) {
  const struct {
    const char* locale;
    const char* language;  // "" when no language claims the locale
  } cases[] = {
      {"de_DE", "German"},
      {"de_CH.UTF-8", "German"},
      {"de_AT@euro", "German"},
      {"de_LU", "German"},
      {"de_LI", "German"},
      {"de", "German"},
      {"fr_CA.UTF-8", "French"},
      {"fr_BE", "French"},
      {"fr_MC", ""},
      {"es_ES.UTF-8", "Spanish"},
      {"es_MX", "Spanish"},
      {"es_US", "Spanish"},
      {"it_CH", "Italian"},
      {"ca_ES.UTF-8", "Catalan"},
      {"ca_ES@valencia", "Catalan"},
      {"af_ZA", "Afrikaans"},
      {"nl_BE", "Dutch"},
      {"da_DK", "Danish"},
      {"pt_BR", "Portuguese"},
      {"pt_PT", "Portuguese"},
      {"zh_CN", "Chinese"},
      {"zh_TW.UTF-8", "Chinese"},
      {"zh_HK", ""},
      {"ja_JP", "Japanese"},
      {"ko_KR.EUC-KR", "Hangul"},
      {"ar_EG", "Arab"},
      {"ar_QA", "Arab"},
      {"ar_SD", ""},
      {"sr_RS@latin", "Serbian"},
      {"sr_RS", "Serbian"},
      {"sr_ME@latin", "Serbian"},
      {"sv_FI", "Swedish"},
      {"ru_RU", "Russian"},
      {"ro_MD", "Romanian"},
      {"el_GR", "Greek"},
      {"lv_LV", "Latvian"},
      {"hu_HU", "Hungarian"},
      {"cs_CZ", "Czech"},
      {"pl_PL", "Polish"},
      {"fi_FI", "Finnish"},
      {"tr_TR", "Turkish"},
      {"en_US.UTF-8", "English"},
      {"en", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"sl_SI", ""},
      {"sl", ""},
      {"", ""},
      {"xx_YY", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageForLocale(c.locale), c.language) << c.locale;
  }
}

// Each language's own locale list must map back to that language; Slovenian alone has an empty
// list, so no locale selects it, as sl_SI giving "" above shows.
TEST(LocaleLanguageTest, EveryLanguageButSlovenianIsReachedThroughItsOwnLocales) {
  for (const Language& language : Languages()) {
    EXPECT_EQ(language.locales.empty(), language.name == "Slovenian") << language.name;
    for (std::string_view locale : language.locales) {
      EXPECT_EQ(LanguageForLocale(locale), language.name) << locale;
    }
  }
}

// LanguageFromEnvironment takes a getter instead of reading the process environment, so each case
// supplies its variables from a map.
TEST(LocaleLanguageTest, EnvironmentIsReadInItsOrder) {
  using Environment = std::map<std::string, std::string>;
  const struct {
    const char* what;
    Environment environment;
    const char* language;
  } cases[] = {
      {"nothing set", {}, "English"},
      {"LANG only", {{"LANG", "es_ES.UTF-8"}}, "Spanish"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, "Italian"},
      {"LC_ALL before LC_MESSAGES",
       {{"LC_ALL", "nl_NL"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}},
       "Dutch"},
      {"LANGUAGE before the locale", {{"LANGUAGE", "fr"}, {"LC_ALL", "de_DE"}}, "French"},
      {"first LANGUAGE entry that a language claims",
       {{"LANGUAGE", "sl:xx::pt_BR:de"}, {"LANG", "es_ES"}},
       "Portuguese"},
      {"LANGUAGE with no known entry falls back to the locale",
       {{"LANGUAGE", "sl:eo"}, {"LANG", "da_DK.UTF-8"}},
       "Danish"},
      {"Slovenian locale gives English", {{"LANG", "sl_SI.UTF-8"}}, "English"},
      {"the locale in force is unknown: English, not a later variable",
       {{"LC_ALL", "sl_SI"}, {"LANG", "de_DE"}},
       "English"},
      {"C locale", {{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, "English"},
      {"an English locale first in LANGUAGE", {{"LANGUAGE", "en_GB:de"}}, "English"},
      {"empty variables are unset", {{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "Japanese"},
  };
  for (const auto& c : cases) {
    const Environment& environment = c.environment;
    // An unset variable reads as an empty string, the same as a variable set to "", which the last
    // case expects to count as unset.
    const std::string language = LanguageFromEnvironment([&](const char* variable) {
      const auto found = environment.find(variable);
      return found == environment.end() ? std::string() : found->second;
    });
    EXPECT_EQ(language, c.language) << c.what;
  }
}

}  // namespace
}  // namespace velloria::i18n
