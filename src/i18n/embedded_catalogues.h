// The catalogue files as compiled into the program, embedded at build time by
// embed_catalogues.cmake.
#pragma once

#include <span>
#include <string_view>

namespace velloria::i18n {

struct EmbeddedCatalogue {
  std::string_view code;    // the file name without ".po"
  std::string_view poText;  // the whole file
};

// The numbered interface texts: every src/i18n/catalogues/*.po.
std::span<const EmbeddedCatalogue> EmbeddedCatalogues();
// The program's messages, keyed by their English text: every src/i18n/messages/*.po.
std::span<const EmbeddedCatalogue> EmbeddedMessageCatalogues();

}  // namespace velloria::i18n
