// Style names and family headings in a catalogue's language. Names without a line of their
// own are derived from their base line by the style table's rule (Pencil sketch 4 is line
// 82 without its last character, then "4"), so they follow every language.
#pragma once

#include <string>

#include "engine/style_catalogue.h"
#include "i18n/text_catalogue.h"

namespace velloria::i18n {

std::string StyleName(const TextCatalogue& catalogue, const StyleInfo& style);
std::string FamilyHeading(const TextCatalogue& catalogue, const FamilyInfo& family);

}  // namespace velloria::i18n
