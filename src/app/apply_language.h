// Switching the language of every window at once.
#pragma once

#include "i18n/languages.h"

namespace velloria {

// Makes `language` the current one and tells every window: each top-level window, and
// through it every widget and window it owns, gets a QEvent::LanguageChange and sets its
// texts again (its retranslate()). Windows created later read the current language when
// they are built. Chinese, Japanese and Korean need a font with their characters: the
// application font gets the installed CJK fallback family as a substitute.
void ApplyLanguage(const i18n::Language& language);

}  // namespace velloria
