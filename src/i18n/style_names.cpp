/*
 * Gives style names and family headings in a catalogue's language, deriving each style name from
 * its base line's text.
 */
#include "i18n/style_names.h"

namespace velloria::i18n {

std::string StyleName(const TextCatalogue& catalogue, const StyleInfo& style) {
  return DeriveStyleName(style, catalogue.line(style.name.base.line));
}

std::string FamilyHeading(const TextCatalogue& catalogue, const FamilyInfo& family) {
  return catalogue.line(family.heading.line);
}

}  // namespace velloria::i18n
