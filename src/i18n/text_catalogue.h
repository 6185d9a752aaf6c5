// One language's user-interface texts: a numbered list of lines (from 0), each taken whole,
// trailing spaces included. Reading past the end gives the empty string, which is how a
// shorter catalogue leaves its last captions empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "i18n/po_reader.h"
#include "i18n/text_lines.h"

namespace velloria::i18n {

class TextCatalogue {
 public:
  TextCatalogue() = default;
  explicit TextCatalogue(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Line n, or "" when n is outside the catalogue.
  const std::string& line(int n) const;
  const std::string& line(Text text) const { return line(static_cast<int>(text)); }
  int size() const { return static_cast<int>(lines_.size()); }

 private:
  std::vector<std::string> lines_;
};

struct CatalogueReadResult {
  std::string language;  // the header's "Language" code
  TextCatalogue catalogue;
  PoFile po;          // the file as read, for checks against the English catalogue
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// The line with its "%1" replaced by `value` (the lines that name the product's web site).
std::string FillIn(std::string_view line, std::string_view value);

// Reads a catalogue file: a PO file whose header names its language and its line count
// ("X-Velloria-Lines"), with one entry per line 0 .. count-1 in order, the line number as
// the entry's context.
CatalogueReadResult ReadCatalogue(std::string_view poText);

}  // namespace velloria::i18n
