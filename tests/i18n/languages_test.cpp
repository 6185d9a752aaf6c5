// The language table: submenu order, captions and their access keys, line counts, lookup.
#include "i18n/languages.h"

#include <gtest/gtest.h>

#include <set>

namespace velloria::i18n {
namespace {

// Pins the submenu order, which is not alphabetical, together with each two-letter code and line
// count; most languages have 244 lines, while Arab, Danish, Dutch and Romanian have fewer.
TEST(LanguagesTest, SubmenuOrderNamesCodesAndLineCounts) {
  const struct {
    const char* name;
    const char* code;
    int lines;
  } expected[] = {
      {"Chinese", "zh", 244},    {"Afrikaans", "af", 244}, {"Arab", "ar", 240},
      {"Catalan", "ca", 244},    {"Czech", "cs", 244},     {"Danish", "da", 243},
      {"German", "de", 244},     {"Greek", "el", 244},     {"English", "en", 244},
      {"Spanish", "es", 244},    {"French", "fr", 244},    {"Italian", "it", 244},
      {"Japanese", "ja", 244},   {"Hangul", "ko", 244},    {"Latvian", "lv", 244},
      {"Hungarian", "hu", 244},  {"Dutch", "nl", 237},     {"Polish", "pl", 244},
      {"Portuguese", "pt", 244}, {"Romanian", "ro", 238},  {"Russian", "ru", 244},
      {"Serbian", "sr", 244},    {"Slovenian", "sl", 244}, {"Finnish", "fi", 244},
      {"Swedish", "sv", 244},    {"Turkish", "tr", 244},
  };
  const auto languages = Languages();
  // An ASSERT stops the test on a size mismatch, so the loop below never indexes past expected.
  ASSERT_EQ(languages.size(), std::size(expected));
  for (size_t i = 0; i < languages.size(); ++i) {
    EXPECT_EQ(languages[i].name, expected[i].name) << i;
    EXPECT_EQ(languages[i].code, expected[i].code) << i;
    EXPECT_EQ(languages[i].lineCount, expected[i].lines) << i;
    // Arab is the only right-to-left language in the table.
    EXPECT_EQ(languages[i].rightToLeft, languages[i].name == "Arab") << i;
  }
}

// A caption marks its access key with '&'; an empty expected key means that caption marks none.
TEST(LanguagesTest, AccessKeysAreTheMarkedCharactersAndDifferFromEachOther) {
  const struct {
    const char* name;
    const char* key;
  } cases[] = {
      {"Chinese", "J"}, {"Arab", "Z"},    {"Czech", "e"},    {"German", "u"},   {"Greek", ""},
      {"English", "n"}, {"Spanish", "s"}, {"Japanese", "Y"}, {"Hangul", "X"},   {"Dutch", "r"},
      {"Romanian", ""}, {"Russian", ""},  {"Serbian", "b"},  {"Slovenian", ""}, {"Finnish", ""},
      {"Swedish", "v"}, {"Turkish", "T"}, {"Catalan", "C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccessKey(FindLanguage(c.name)->caption), c.key) << c.name;
  }
  // The keys must also differ ignoring case, so "n" and "N" would clash; captions with no key are
  // skipped.
  std::set<std::string> keys;
  for (const Language& language : Languages()) {
    const std::string key = AccessKey(language.caption);
    if (key.empty()) continue;
    std::string lowered = key;
    // The cast to unsigned char keeps std::tolower defined for the bytes above 127 that UTF-8
    // captions contain.
    for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(keys.insert(lowered).second) << "access key " << key << " used twice";
  }
}

// "&&" is a literal ampersand, not a marker; the key is the whole next character even when it
// takes several UTF-8 bytes, and a '&' at the end marks nothing.
TEST(LanguagesTest, AccessKeyReadsPastDoubledAmpersandsAndMultiByteLetters) {
  EXPECT_EQ(AccessKey("Pen && &Ink"), "I");
  EXPECT_EQ(AccessKey("Pen && Ink"), "");
  EXPECT_EQ(AccessKey("&Édition"), "É");
  EXPECT_EQ(AccessKey("trailing &"), "");
}

// Lookup matches the table name exactly: a different case, a caption text, "void" and the empty
// name all give nullptr.
TEST(LanguagesTest, FindsByExactNameOnly) {
  EXPECT_EQ(FindLanguage("German")->caption, "De&utsch");
  // This caption puts its marker in brackets after the name, which yields the key "Z" checked
  // above.
  EXPECT_EQ(FindLanguage("Arab")->caption, "العربية(&Z)");
  EXPECT_EQ(FindLanguage("void"), nullptr);
  EXPECT_EQ(FindLanguage("german"), nullptr);
  EXPECT_EQ(FindLanguage("Deutsch"), nullptr);
  EXPECT_EQ(FindLanguage(""), nullptr);
}

}  // namespace
}  // namespace velloria::i18n
