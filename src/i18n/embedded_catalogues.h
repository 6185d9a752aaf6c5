// The catalogue files as compiled into the program: the bytes of every
// src/i18n/catalogues/*.po, embedded at build time by embed_catalogues.cmake.
#pragma once

#include <span>
#include <string_view>

namespace velloria::i18n {

struct EmbeddedCatalogue {
  std::string_view code;    // the file name without ".po"
  std::string_view poText;  // the whole file
};

std::span<const EmbeddedCatalogue> EmbeddedCatalogues();

}  // namespace velloria::i18n
