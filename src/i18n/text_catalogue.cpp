/*
 * Reads a catalogue file by checking the PO header's language and line count, then requiring the
 * entries' contexts to run 0, 1, 2... in order; line() answers out-of-range indexes with one
 * shared empty string.
 */
#include "i18n/text_catalogue.h"

#include <charconv>

namespace velloria::i18n {

const std::string& TextCatalogue::line(int n) const {
  // Static, so the returned reference stays valid for every out-of-range call, negative n
  // included.
  static const std::string kEmpty;
  return n >= 0 && n < size() ? lines_[static_cast<size_t>(n)] : kEmpty;
}

std::string FillIn(std::string_view line, std::string_view value) {
  std::string out(line);
  // Only the first "%1" is replaced; a line without one comes back unchanged.
  if (const size_t at = out.find("%1"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

namespace {

// A decimal number without sign or leading zeros; -1 when `text` is not one.
int ParseLineNumber(std::string_view text) {
  // "07" is refused here while "0" stays valid; values too large for int or with trailing
  // characters, such as "3a", give -1 below.
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return -1;
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace

CatalogueReadResult ReadCatalogue(std::string_view poText) {
  CatalogueReadResult result;
  PoReadResult read = ReadPo(poText);
  if (!read.ok()) {
    result.error = read.error;
    return result;
  }
  const auto& header = read.file.header;
  const auto language = header.find("Language");
  if (language == header.end() || language->second.empty()) {
    result.error = "the header has no \"Language\" field";
    return result;
  }
  result.language = language->second;
  const auto count = header.find("X-Velloria-Lines");
  const int lineCount = count == header.end() ? -1 : ParseLineNumber(count->second);
  if (lineCount <= 0 || lineCount > kTextLineCount) {
    result.error = "the header's \"X-Velloria-Lines\" must be a line count from 1 to " +
                   std::to_string(kTextLineCount);
    return result;
  }
  const std::vector<PoEntry>& entries = read.file.entries;
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const PoEntry& entry : entries) {
    // The expected context is the index the entry will take, so a gap, repeat or swapped entry
    // stops the read there.
    const int expected = static_cast<int>(lines.size());
    if (ParseLineNumber(entry.context) != expected) {
      result.error = "line " + std::to_string(entry.line) + ": expected msgctxt \"" +
                     std::to_string(expected) + "\", found \"" + entry.context + "\"";
      return result;
    }
    lines.push_back(entry.text);
  }
  // Fewer entries than announced are refused, even though line() would read the missing ones as
  // empty.
  if (static_cast<int>(lines.size()) != lineCount) {
    result.error = "the file has " + std::to_string(lines.size()) +
                   " entries but its header announces " + std::to_string(lineCount);
    return result;
  }
  result.catalogue = TextCatalogue(std::move(lines));
  result.po = std::move(read.file);
  return result;
}

}  // namespace velloria::i18n
