// The PO reader: what it accepts and the faults it refuses, with the line they are on.
#include "i18n/po_reader.h"

#include <gtest/gtest.h>

namespace velloria::i18n {
namespace {

constexpr std::string_view kHeader =
    "# A comment before the header.\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Language: de\\n\"\n"
    "\"X-Velloria-Lines: 2\\n\"\n";

std::string WithEntries(const char* entries) { return std::string(kHeader) + entries; }

TEST(PoReaderTest, ReadsHeaderCommentsEscapesAndContinuations) {
  const PoReadResult read =
      ReadPo(WithEntries("\n"
                         "#. first use\n"
                         "#. second use\n"
                         "#: a reference comment is skipped\n"
                         "msgctxt \"0\"\n"
                         "msgid \"Say \\\"hi\\\" \\\\ back \"\n"
                         "msgstr \"\"\n"
                         "\"Sag \\\"hallo\\\" \"\n"
                         "\"\\\\ zurück \"\n"
                         "\n"
                         "msgctxt \"1\"\n"
                         "msgid \"\"\n"
                         "msgstr \"\"\n"));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.file.header.at("Language"), "de");
  EXPECT_EQ(read.file.header.at("X-Velloria-Lines"), "2");
  // The second entry has an empty msgid yet stays an entry: only the first empty msgid is read as
  // the header.
  ASSERT_EQ(read.file.entries.size(), 2u);
  const PoEntry& first = read.file.entries[0];
  EXPECT_EQ(first.comment, "first use\nsecond use");
  EXPECT_EQ(first.context, "0");
  EXPECT_EQ(first.id, "Say \"hi\" \\ back ");
  EXPECT_EQ(first.text, "Sag \"hallo\" \\ zurück ");  // trailing spaces kept
  EXPECT_EQ(first.line, 10);
  EXPECT_EQ(read.file.entries[1].text, "");
}

struct BrokenCase {
  const char* what;
  std::string text;
  const char* error;  // expected start of the error message
};

TEST(PoReaderTest, RefusesBrokenFilesWithTheLineOfTheFault) {
  const BrokenCase cases[] = {
      {"no header", "msgctxt \"0\"\nmsgid \"a\"\nmsgstr \"b\"\n", "line 1: expected msgid"},
      {"header not first", "msgid \"a\"\nmsgstr \"b\"\n", "line 1: the file must start"},
      {"entry without context", WithEntries("\nmsgid \"a\"\nmsgstr \"b\"\n"),
       "line 7: expected msgctxt"},
      {"missing msgstr", WithEntries("\nmsgctxt \"0\"\nmsgid \"a\"\n\n"),
       "line 9: expected msgstr"},
      {"unknown escape", WithEntries("\nmsgctxt \"0\"\nmsgid \"a\"\nmsgstr \"b\\q\"\n"),
       "line 9: unknown escape \\q"},
      {"unescaped quote", WithEntries("\nmsgctxt \"0\"\nmsgid \"a\"b\"\nmsgstr \"b\"\n"),
       "line 8: unescaped double quote"},
      {"unquoted string", WithEntries("\nmsgctxt \"0\"\nmsgid a\nmsgstr \"b\"\n"),
       "line 8: expected a string"},
      {"fuzzy entry", WithEntries("\n#, fuzzy\nmsgctxt \"0\"\nmsgid \"a\"\nmsgstr \"b\"\n"),
       "line 7: fuzzy entry"},
      {"obsolete entry", WithEntries("\n#~ msgid \"a\"\n"), "line 7: obsolete"},
      {"plural forms",
       WithEntries("\nmsgctxt \"0\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n"),
       "line 9: plural forms"},
      {"two entries without a blank line",
       WithEntries("\nmsgctxt \"0\"\nmsgid \"a\"\nmsgstr \"b\"\nmsgctxt \"1\"\n"),
       "line 10: expected an empty line"},
      {"CR LF line endings", "msgid \"\"\r\nmsgstr \"\"\r\n", "the file must use LF"},
      {"comment at the end", WithEntries("\n#. dangling\n"), "line 7: comment without an entry"},
  };
  for (const BrokenCase& c : cases) {
    const PoReadResult read = ReadPo(c.text);
    // rfind with position 0 returns 0 only when the error starts with the expected text, so a
    // reader may add detail after it.
    EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.what << ": got \"" << read.error << "\"";
  }
}

}  // namespace
}  // namespace velloria::i18n
