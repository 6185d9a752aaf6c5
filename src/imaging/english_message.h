// Messages the engine writes in English for the user: errors and refusals that the command
// line prints as they stand and the windows show in the user's language.
//
// Wrap each such literal in N_(...): it stays the English text, and the messages test collects
// every N_ literal into the translators' template (src/i18n/messages/messages.pot). A text
// with numbers or names in it is written as a format with placeholders "%1", "%2"... and
// filled by FillMessage; the windows match the filled text against the formats of the
// template to find its translation and fill that with the same values.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#define N_(english) english

namespace velloria {

// `format` with "%1".."%9" replaced by the values in order; a "%" not followed by the digit of
// a given value stays as it is.
inline std::string FillMessage(std::string_view format, std::initializer_list<std::string> values) {
  std::string text;
  text.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(format[i + 1] - '1');
      if (index < values.size()) {
        text += values.begin()[index];
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}

}  // namespace velloria
