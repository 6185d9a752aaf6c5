// Checks a translated catalogue against the English one, line by line, for the things a
// translation must keep: the English text as msgid, the access-key "&" marks, literal "&&",
// placeholders and other tokens the program or the user relies on, numbers, leading and
// trailing spaces (several captions are padded on purpose), and a closing "...", "…" or ":".
// Used by the tests and handy for translators.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "i18n/po_reader.h"

namespace velloria::i18n {

// One message per fault, each starting with "line N: " (N the catalogue line). `english` is
// the English catalogue's file, `translation` the translated file as read.
std::vector<std::string> CheckTranslation(const PoFile& english, const PoFile& translation);

// Checks a whole catalogue file: it reads (ReadCatalogue), its language code is one of the
// language table's, its line count is that language's, and it keeps the English rules.
std::vector<std::string> CheckCatalogueFile(std::string_view poText, const PoFile& english);

}  // namespace velloria::i18n
