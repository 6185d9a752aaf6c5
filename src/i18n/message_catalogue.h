// The program's messages (errors, questions, hints of held commands, the texts of windows
// that the numbered catalogues have no line for), translated by their English text.
//
// Each language keeps them in src/i18n/messages/CODE.po: entries with the context "message",
// the English text as msgid and the translation as msgstr, the way gettext files are
// written, so that Poedit and translation platforms open them as they are. The template
// src/i18n/messages/messages.pot lists every message the code asks for; a test keeps it in
// step with the code. A message that a language does not translate (no entry, or an empty
// msgstr) reads in English.
// After the template changes, scripts/update-messages.py lays every language file out in the
// template's order again, keeping its translations and adding the new messages untranslated.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace velloria::i18n {

// The context every message entry carries.
inline constexpr std::string_view kMessageContext = "message";

// One language's translations, English text -> translation.
using MessageTable = std::map<std::string, std::string, std::less<>>;

struct MessageReadResult {
  std::string language;  // the header's "Language" code
  MessageTable messages;
  std::string error;  // empty on success, otherwise what is wrong and where
  bool ok() const { return error.empty(); }
};

// Reads a message file: a PO file whose entries all carry the context "message", each
// English text at most once. Entries with an empty msgstr are left out of the table.
MessageReadResult ReadMessages(std::string_view poText);

// The message in the language of catalogue code `code` ("de", "fr"...), or `english` when
// that language does not translate it.
std::string_view MessageIn(std::string_view code, std::string_view english);

// The message in the current language.
std::string_view Message(std::string_view english);

// A text the engine wrote in English (see imaging/english_message.h), in the language of
// catalogue code `code`. A text that is a message of the table reads as its translation; a
// text filled from a format of the table ("The picture is %1 x %2 pixels.") reads as the
// translated format filled with the same values, each value itself translated when it is a
// message (an error nested in another). Where several formats fit, the one with the most
// fixed text wins. Anything else (a system's error text, a file name) stays as it is.
std::string EngineTextIn(std::string_view code, std::string_view english);

// An engine text in the current language.
std::string EngineText(std::string_view english);

}  // namespace velloria::i18n
