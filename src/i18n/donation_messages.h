// The donation window's message. It is not a catalogue line: a few languages have a message
// of their own and every other language shows the English one.
#pragma once

#include <string_view>

namespace velloria::i18n {

// The message for a LanguageName: French, Polish, Italian, Spanish, Hungarian, Japanese and
// Hangul have their own; every other name (and "void") gets the English message.
std::string_view DonationMessage(std::string_view languageName);

}  // namespace velloria::i18n
