// The language for a first start, from the user's locale settings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velloria::i18n {

// The LanguageName for one POSIX locale name such as "de_CH.UTF-8" or "sr_RS@latin" (the
// codeset is ignored; a modifier the table does not know is dropped), or "" when no
// language claims it. Every locale of the English language gives "English".
std::string LanguageForLocale(std::string_view locale);

// Looks up an environment variable; returns "" when it is unset.
using EnvironmentLookup = std::function<std::string(const char* variable)>;

// The language for a first start: the first entry of the colon-separated LANGUAGE list that
// names a language, otherwise the locale in force for messages (the first of LC_ALL,
// LC_MESSAGES and LANG that is set) when a language claims it; "English" in every other case.
std::string LanguageFromEnvironment(const EnvironmentLookup& lookup);
// The same with the process environment.
std::string LanguageFromEnvironment();

}  // namespace velloria::i18n
