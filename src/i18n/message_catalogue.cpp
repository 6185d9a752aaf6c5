#include "i18n/message_catalogue.h"

#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <vector>

#include "i18n/embedded_catalogues.h"
#include "i18n/languages.h"
#include "i18n/po_reader.h"

namespace velloria::i18n {

MessageReadResult ReadMessages(std::string_view poText) {
  MessageReadResult result;
  PoReadResult read = ReadPo(poText);
  if (!read.ok()) {
    result.error = read.error;
    return result;
  }
  const auto language = read.file.header.find("Language");
  if (language == read.file.header.end() || language->second.empty()) {
    result.error = "the header names no Language";
    return result;
  }
  result.language = language->second;
  MessageTable seen;
  for (const PoEntry& entry : read.file.entries) {
    const std::string where = "line " + std::to_string(entry.line) + ": ";
    if (entry.context != kMessageContext) {
      result.error = where + "the context must be \"message\"";
      return result;
    }
    if (entry.id.empty()) {
      result.error = where + "the English text is empty";
      return result;
    }
    if (!seen.emplace(entry.id, entry.text).second) {
      result.error = where + "the English text \"" + entry.id + "\" is there twice";
      return result;
    }
    if (!entry.text.empty()) result.messages.emplace(entry.id, entry.text);
  }
  return result;
}

namespace {

// Every carried message file, by language code. A file that cannot be read is left out
// (its language then reads in English); the tests read each file and require none fails.
std::map<std::string, MessageTable, std::less<>> ReadEmbeddedMessages() {
  std::map<std::string, MessageTable, std::less<>> tables;
  for (const EmbeddedCatalogue& embedded : EmbeddedMessageCatalogues()) {
    MessageReadResult read = ReadMessages(embedded.poText);
    if (read.ok() && read.language == embedded.code) {
      tables.emplace(std::string(embedded.code), std::move(read.messages));
    }
  }
  return tables;
}

const MessageTable* TableOf(std::string_view code) {
  static const auto tables = ReadEmbeddedMessages();
  const auto table = tables.find(code);
  return table == tables.end() ? nullptr : &table->second;
}

// A format's text with its placeholders as regular-expression groups that take any text,
// and how many fixed characters it has besides them. A placeholder seen before matches the
// same text again.
struct FormatPattern {
  std::regex pattern;
  std::vector<int> groupPlaceholder;  // the placeholder number of each group
  size_t fixedLength = 0;
};

std::optional<FormatPattern> PatternOf(std::string_view format) {
  FormatPattern out;
  std::string expression;
  std::map<int, int> groupOf;
  bool hasPlaceholder = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
      const int number = format[i + 1] - '0';
      ++i;
      hasPlaceholder = true;
      if (const auto seen = groupOf.find(number); seen != groupOf.end()) {
        expression += "\\" + std::to_string(seen->second);
      } else {
        out.groupPlaceholder.push_back(number);
        groupOf[number] = static_cast<int>(out.groupPlaceholder.size());
        expression += "([\\s\\S]*?)";
      }
      continue;
    }
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) expression += '\\';
    expression += c;
    ++out.fixedLength;
  }
  // A format that is nothing but placeholders would fit any text.
  if (!hasPlaceholder || out.fixedLength == 0) return std::nullopt;
  out.pattern = std::regex(expression, std::regex::ECMAScript);
  return out;
}

// A table's formats with placeholders, each with its pattern and its translation.
struct FormatEntry {
  FormatPattern pattern;
  const std::string* translation;
};

// The formats of `table`, their patterns compiled once per table and kept: a message shown
// again does not compile every pattern again.
const std::vector<FormatEntry>& FormatsOf(const MessageTable& table) {
  static std::mutex guard;
  static std::map<const MessageTable*, std::vector<FormatEntry>> formats;
  const std::lock_guard<std::mutex> lock(guard);
  const auto [entry, added] = formats.try_emplace(&table);
  if (added) {
    for (const auto& [format, translation] : table) {
      if (format.find('%') == std::string::npos) continue;
      if (std::optional<FormatPattern> pattern = PatternOf(format))
        entry->second.push_back({std::move(*pattern), &translation});
    }
  }
  return entry->second;
}

std::string TranslatedEngineText(const MessageTable& table, std::string_view english) {
  if (const auto found = table.find(english); found != table.end()) return found->second;
  const std::string text(english);
  const std::string* bestFormat = nullptr;
  std::smatch bestMatch;
  std::vector<int> bestGroups;
  size_t bestFixed = 0;
  for (const FormatEntry& format : FormatsOf(table)) {
    const FormatPattern& pattern = format.pattern;
    if (pattern.fixedLength <= bestFixed) continue;
    std::smatch match;
    if (!std::regex_match(text, match, pattern.pattern)) continue;
    bestFormat = format.translation;
    bestMatch = match;
    bestGroups = pattern.groupPlaceholder;
    bestFixed = pattern.fixedLength;
  }
  if (bestFormat == nullptr) return text;
  std::map<int, std::string> values;
  for (size_t group = 0; group < bestGroups.size(); ++group) {
    // Each value is shorter than the text, so the nesting ends.
    values[bestGroups[group]] = TranslatedEngineText(table, bestMatch[group + 1].str());
  }
  std::string out;
  const std::string& translated = *bestFormat;
  for (size_t i = 0; i < translated.size(); ++i) {
    if (translated[i] == '%' && i + 1 < translated.size()) {
      const auto value = values.find(translated[i + 1] - '0');
      if (value != values.end()) {
        out += value->second;
        ++i;
        continue;
      }
    }
    out += translated[i];
  }
  return out;
}

}  // namespace

std::string_view MessageIn(std::string_view code, std::string_view english) {
  const MessageTable* table = TableOf(code);
  if (table == nullptr) return english;
  const auto found = table->find(english);
  return found == table->end() ? english : std::string_view(found->second);
}

std::string EngineTextIn(std::string_view code, std::string_view english) {
  const MessageTable* table = TableOf(code);
  return table == nullptr ? std::string(english) : TranslatedEngineText(*table, english);
}

std::string EngineText(std::string_view english) {
  return EngineTextIn(CurrentLanguage().code, english);
}

std::string_view Message(std::string_view english) {
  return MessageIn(CurrentLanguage().code, english);
}

}  // namespace velloria::i18n
