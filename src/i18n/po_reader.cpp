/*
 * Parses the strict PO form into a header map and a list of entries, turning any deviation into a
 * message with its line number. Lines hands out lines one at a time and counts them; ReadComments,
 * SkipBlankLines and ReadString consume them in the order comments, msgctxt, msgid, msgstr, with
 * Unquote decoding each quoted piece. Helpers report problems by throwing Failure, which only
 * ReadPo catches, so a partly read file never reaches the caller.
 */
#include "i18n/po_reader.h"

#include <optional>

namespace velloria::i18n {
namespace {

// Walks the file line by line and keeps the line number for messages.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  int number() const { return number_; }

  // Returns the line without its '\n'; the count rises first, so number() then gives the 1-based
  // number of the line just returned.
  std::string_view next() {
    const size_t end = text_.find('\n', pos_);
    std::string_view line = text_.substr(pos_, end == std::string_view::npos ? end : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++number_;
    return line;
  }

  // The line next() would return, without moving or counting; a text ending in '\n' has no empty
  // last line, since pos_ then equals the size.
  std::optional<std::string_view> peek() const {
    if (atEnd()) return std::nullopt;
    const size_t end = text_.find('\n', pos_);
    return text_.substr(pos_, end == std::string_view::npos ? end : end - pos_);
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

struct Failure {
  std::string message;
};

std::string At(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Decodes one double-quoted string; `rest` must be exactly the quoted text.
std::string Unquote(std::string_view rest, int line) {
  // The quotes must be the first and last characters, so even a trailing space after the closing
  // quote is refused.
  if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
    throw Failure{At(line, "expected a string in double quotes")};
  }
  std::string out;
  for (size_t i = 1; i + 1 < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') throw Failure{At(line, "unescaped double quote inside a string")};
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash right before the closing quote, as in "ab\", would otherwise escape that quote.
    if (i + 2 >= rest.size()) throw Failure{At(line, "string ends with a lone backslash")};
    switch (rest[++i]) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      default:
        throw Failure{At(line, std::string("unknown escape \\") + rest[i])};
    }
  }
  return out;
}

bool StartsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Reads `keyword "..."` and any continuation lines that start with a quote.
std::string ReadString(Lines& lines, std::string_view keyword) {
  const std::string_view line = lines.next();
  const int number = lines.number();
  // Requiring a space right after the keyword keeps "msgid" from accepting a "msgid_plural" line.
  if (!StartsWith(line, keyword) || line.size() <= keyword.size() || line[keyword.size()] != ' ') {
    throw Failure{At(number, "expected " + std::string(keyword))};
  }
  std::string value = Unquote(line.substr(keyword.size() + 1), number);
  // Only lines whose first character is a quote continue the string.
  while (auto more = lines.peek()) {
    if (more->empty() || more->front() != '"') break;
    lines.next();
    value += Unquote(*more, lines.number());
  }
  return value;
}

// Comments before an entry: "#." lines are kept, translator ("# ") and reference ("#:")
// comments are skipped; flags, obsolete entries and previous-msgid comments are refused.
std::string ReadComments(Lines& lines) {
  std::string comment;
  while (auto line = lines.peek()) {
    if (line->empty() || line->front() != '#') break;
    lines.next();
    if (StartsWith(*line, "#.")) {
      std::string_view body = line->substr(2);
      if (!body.empty() && body.front() == ' ') body.remove_prefix(1);
      if (!comment.empty()) comment += '\n';
      comment += body;
    } else if (StartsWith(*line, "#,")) {
      // Only the fuzzy flag is refused; other flags on the line are accepted and dropped.
      if (line->find("fuzzy") != std::string_view::npos) {
        throw Failure{
            At(lines.number(), "fuzzy entry: review the translation and remove the flag")};
      }
    } else if (StartsWith(*line, "#~") || StartsWith(*line, "#|")) {
      throw Failure{At(lines.number(), "obsolete or previous-text entries are not allowed")};
    }
  }
  return comment;
}

void SkipBlankLines(Lines& lines) {
  while (auto line = lines.peek()) {
    if (!IsBlank(*line)) break;
    lines.next();
  }
}

// A trailing newline leaves an empty field, which is skipped; the name ends at the first ": ", so
// a value may hold ": " itself, and a repeated name keeps its last value.
std::map<std::string, std::string> HeaderFields(const std::string& text, int line) {
  std::map<std::string, std::string> fields;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string field = text.substr(start, end - start);
    start = end + 1;
    if (field.empty()) continue;
    const size_t colon = field.find(": ");
    if (colon == std::string::npos)
      throw Failure{At(line, "header field without \": \": " + field)};
    fields[field.substr(0, colon)] = field.substr(colon + 2);
  }
  return fields;
}

PoFile Read(std::string_view text) {
  // Lines splits only at '\n', so a '\r' would stay at the end of each line and fail Unquote's
  // closing-quote test with a less clear message.
  if (text.find('\r') != std::string_view::npos) {
    throw Failure{"the file must use LF line endings, not CR LF"};
  }
  Lines lines(text);
  PoFile file;
  ReadComments(lines);
  SkipBlankLines(lines);
  if (ReadString(lines, "msgid") != "")
    throw Failure{At(lines.number(), "the file must start with the header entry (msgid \"\")")};
  // The msgstr is the next line, one past the msgid's last line.
  const int headerLine = lines.number() + 1;
  file.header = HeaderFields(ReadString(lines, "msgstr"), headerLine);

  while (true) {
    SkipBlankLines(lines);
    if (lines.atEnd()) break;
    PoEntry entry;
    entry.comment = ReadComments(lines);
    if (lines.atEnd())
      throw Failure{At(lines.number(), "comment without an entry at the end of the file")};
    // msgctxt is the next line to read; ReadMessages and ReadCatalogue report entry errors by this
    // number.
    entry.line = lines.number() + 1;
    entry.context = ReadString(lines, "msgctxt");
    entry.id = ReadString(lines, "msgid");
    if (auto next = lines.peek(); next && StartsWith(*next, "msgid_plural")) {
      throw Failure{At(lines.number() + 1, "plural forms are not used in these catalogues")};
    }
    entry.text = ReadString(lines, "msgstr");
    // Only a blank line or the end may follow msgstr and its continuations.
    if (auto next = lines.peek(); next && !IsBlank(*next)) {
      throw Failure{At(lines.number() + 1, "expected an empty line after an entry")};
    }
    file.entries.push_back(std::move(entry));
  }
  return file;
}

}  // namespace

PoReadResult ReadPo(std::string_view text) {
  try {
    return {Read(text), ""};
  } catch (const Failure& failure) {
    return {{}, failure.message};
  }
}

}  // namespace velloria::i18n
