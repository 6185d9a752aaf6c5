// Reading the program's own text files (settings, parameter files, scripts): lines that end
// in CR LF, LF or a lone CR, and the numbers on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velloria {

// Hands out the lines of a text one at a time; a line ends at CR LF, LF or a lone CR. A
// text that ends with a line end has no empty line after it.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // False at the end of the text (`line` is then left as it was).
  bool Next(std::string_view& line);

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// A 32-bit decimal integer with an optional sign; blanks around it are allowed. Anything
// else, or a number beyond 32 bits, is not a number.
std::optional<int32_t> ParseTextInteger(std::string_view line);

}  // namespace velloria
