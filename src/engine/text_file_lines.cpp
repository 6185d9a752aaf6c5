/*
 * Splits a text into lines, each a view into the original text with no copy made. Also parses a
 * trimmed decimal 32-bit integer from a line through std::from_chars.
 */
#include "engine/text_file_lines.h"

#include <charconv>

namespace velloria {

bool LineReader::Next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  // Searching for either character finds the first line end, whatever its kind.
  const size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string_view::npos) {
    line = text_.substr(pos_);
    pos_ = text_.size();
    return true;
  }
  line = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  // A CR directly followed by LF counts as one line end, so the LF is skipped; a lone CR or LF
  // ends the line on its own. For example, "a\r\nb" gives "a" then "b", and "a\n\nb" gives "a",
  // "", "b".
  if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

std::optional<int32_t> ParseTextInteger(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  // from_chars refuses a leading '+', so it is removed here, and "+-5" is refused rather than read
  // as -5.
  if (!line.empty() && line.front() == '+') {
    line.remove_prefix(1);
    if (!line.empty() && line.front() == '-') return std::nullopt;
  }
  if (line.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, err] = std::from_chars(line.data(), line.data() + line.size(), value);
  // An out-of-range value sets an error, and trailing characters leave end short of the text's
  // end. So "12x" and "99999999999" both fail.
  if (err != std::errc() || end != line.data() + line.size()) return std::nullopt;
  return value;
}

}  // namespace velloria
