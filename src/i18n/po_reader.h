// A small, strict reader for the gettext PO files that hold the text catalogues: a header
// entry, then entries of extracted comments, msgctxt, msgid and msgstr, each string possibly
// continued on the following lines. Anything else (plural forms, obsolete or fuzzy entries,
// unknown escapes, a missing context) is refused with the line it was found on, so a broken
// file is caught when it is read instead of showing wrong texts.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velloria::i18n {

struct PoEntry {
  std::string comment;  // the "#." lines joined with "\n"; empty when none
  std::string context;  // msgctxt
  std::string id;       // msgid
  std::string text;     // msgstr
  int line = 0;         // the line of the file where the entry's msgctxt stands
};

struct PoFile {
  std::map<std::string, std::string> header;  // "Name: value" fields of the header entry
  std::vector<PoEntry> entries;               // in file order, the header not included
};

struct PoReadResult {
  PoFile file;
  std::string error;  // empty on success, otherwise "line N: what is wrong"
  bool ok() const { return error.empty(); }
};

PoReadResult ReadPo(std::string_view text);

}  // namespace velloria::i18n
