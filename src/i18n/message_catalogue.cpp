#include "i18n/message_catalogue.h"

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

}  // namespace

std::string_view MessageIn(std::string_view code, std::string_view english) {
  static const auto tables = ReadEmbeddedMessages();
  const auto table = tables.find(code);
  if (table == tables.end()) return english;
  const auto found = table->second.find(english);
  return found == table->second.end() ? english : std::string_view(found->second);
}

std::string_view Message(std::string_view english) {
  return MessageIn(CurrentLanguage().code, english);
}

}  // namespace velloria::i18n
