// Every catalogue the program carries, checked line by line against English, and the
// checks themselves shown to catch each kind of broken file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "i18n/catalogue_check.h"
#include "i18n/embedded_catalogues.h"
#include "i18n/languages.h"

namespace velloria::i18n {
namespace {

// Linear search of the carried catalogues by code. An unknown code gives an empty view, which the
// first test uses to detect that English is not carried.
std::string_view EmbeddedText(std::string_view code) {
  for (const EmbeddedCatalogue& embedded : EmbeddedCatalogues()) {
    if (embedded.code == code) return embedded.poText;
  }
  return {};
}

// English is parsed once, on first use, and kept in a function-local static; every whole-file
// check and every count below compares against this one PoFile.
const PoFile& EnglishPo() {
  static const PoFile english = ReadCatalogue(EmbeddedText("en")).po;
  return english;
}

// Read in binary, so line endings and multi-byte characters such as "…" reach the reader
// unchanged. A missing fixture records a failure and yields an empty string instead of stopping
// the test.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VELLORIA_TEST_DATA) + "/catalogues/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each problem ends with its own newline, so an empty list joins to "" and a single problem joins
// to the message followed by "\n"; the exact comparisons below depend on this.
std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& problem : problems) out += problem + "\n";
  return out;
}

TEST(CataloguesTest, EveryCarriedCatalogueKeepsTheEnglishRules) {
  ASSERT_FALSE(EmbeddedText("en").empty()) << "the English catalogue must always be carried";
  // The English file must hold exactly one entry per text line the program knows.
  ASSERT_EQ(EnglishPo().entries.size(), static_cast<size_t>(kTextLineCount));
  for (const EmbeddedCatalogue& embedded : EmbeddedCatalogues()) {
    SCOPED_TRACE(std::string(embedded.code) + ".po");
    const std::vector<std::string> problems = CheckCatalogueFile(embedded.poText, EnglishPo());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    // The catalogue's code must match a language in the menu; the last match wins, and no match
    // leaves the pointer null for the assert.
    const Language* language = nullptr;
    for (const Language& candidate : Languages()) {
      if (candidate.code == embedded.code) language = &candidate;
    }
    ASSERT_NE(language, nullptr) << "the file name is no language's code";
    EXPECT_NE(CatalogueOf(*language), nullptr);
  }
}

TEST(CataloguesTest, EveryLanguageOfTheMenuHasItsCatalogue) {
  for (const Language& language : Languages()) {
    const TextCatalogue* catalogue = CatalogueOf(language);
    ASSERT_NE(catalogue, nullptr) << language.name;
    // The size a language declares must equal the number of lines its catalogue actually holds.
    EXPECT_EQ(catalogue->size(), language.lineCount) << language.name;
  }
}

TEST(CataloguesTest, EnglishEntriesAreTheirOwnTranslation) {
  for (const PoEntry& entry : EnglishPo().entries) EXPECT_EQ(entry.text, entry.id);
}

// A translation that is English under another name (a copied file) passes every line rule;
// most of its lines must differ from English.
TEST(CataloguesTest, TranslationsAreNotEnglishCopies) {
  const TextCatalogue& english = EnglishCatalogue();
  for (const Language& language : Languages()) {
    const TextCatalogue* catalogue = CatalogueOf(language);
    if (catalogue == nullptr || language.name == kEnglish) continue;
    // Lines are compared by index with English. More than half must differ: with 244 lines that
    // means at least 123.
    int differing = 0;
    for (int n = 0; n < catalogue->size(); ++n) differing += catalogue->line(n) != english.line(n);
    EXPECT_GT(differing, catalogue->size() / 2) << language.name;
  }
}

TEST(CataloguesTest, NamedLinesHoldTheirEnglishTexts) {
  // The expected strings are stored as written in the catalogue: "&&" stays doubled, "%1" stays
  // unfilled, and the trailing space in "Color blending " is part of the line.
  const struct {
    Text text;
    const char* english;
  } cases[] = {
      {Text::FileMenu, "File"},
      {Text::SaveDrawingAs, "Save the drawing as…"},
      {Text::ZoomOut, "zoom –"},
      {Text::OnlineHelpQuestion, "Do you wish to go to %1 for online help?"},
      {Text::WebSiteLink, "%1"},
      {Text::ColorBlending, "Color blending "},
      {Text::DrawButton, "Draw!"},
      {Text::PenAndInkHeading, "Pen && Ink sketch effects"},
      {Text::ParameterFileFilter, "Velloria parameter files (*.vlr)|*.vlr"},
      {Text::Cancel, "Cancel"},
      {Text::StopQuestion, "Do you really wish to stop the process?"},
      {Text::DownloadVersionInvitation, "Go to %1 to download version"},
      {Text::Donation1500, "$15 - caffeine overload!"},
      {Text::Painting8, "Painting 8 (expressive brushstrokes)"},
      {Text::Emergence, "Emergence"},
      {Text::SlovenianTranslation, "Slovenian translation"},
      {Text::StopNextEffectAt, "Stop next effect after X%"},
  };
  const TextCatalogue& english = EnglishCatalogue();
  ASSERT_EQ(english.size(), kTextLineCount);
  for (const auto& c : cases) {
    EXPECT_EQ(english.line(c.text), c.english) << "line " << static_cast<int>(c.text);
  }
}

// line() returns "" for any index outside 0 to size − 1: one past the declared count, the
// program's full count, and −1. The last real line must not be empty.
TEST(CataloguesTest, LinesPastTheEndOfACatalogueAreEmpty) {
  for (const Language& language : Languages()) {
    const TextCatalogue* catalogue = CatalogueOf(language);
    if (catalogue == nullptr) continue;
    SCOPED_TRACE(std::string(language.name));
    EXPECT_EQ(catalogue->size(), language.lineCount);
    EXPECT_FALSE(catalogue->line(language.lineCount - 1).empty());
    EXPECT_EQ(catalogue->line(language.lineCount), "");
    EXPECT_EQ(catalogue->line(kTextLineCount), "");
    EXPECT_EQ(catalogue->line(-1), "");
  }
}

TEST(CataloguesTest, EachBrokenFixtureFailsForItsOwnFault) {
  // The small English fixture is the base that every broken fixture is checked against; if it
  // fails to read, no later check means anything.
  const CatalogueReadResult miniEnglish = ReadCatalogue(Fixture("mini_en.po"));
  ASSERT_TRUE(miniEnglish.ok()) << miniEnglish.error;
  const auto problemsOf = [&](const std::string& name) {
    const CatalogueReadResult read = ReadCatalogue(Fixture(name));
    // A file that cannot be read reports its read error as its only problem; a file that reads is
    // checked line by line against the mini English.
    return read.ok() ? CheckTranslation(miniEnglish.po, read.po)
                     : std::vector<std::string>{read.error};
  };
  EXPECT_EQ(Joined(problemsOf("mini_de.po")), "");

  // Only the first problem reported is checked, and only by substring. The "line N" numbers in the
  // messages count entries from 0.
  const struct {
    const char* file;
    const char* problem;  // the one problem reported
  } cases[] = {
      {"lost_access_key.po", "line 5: access-key \"&\" count differs"},
      {"single_ampersand.po", "line 2: access-key \"&\" count differs"},
      {"lost_placeholder.po", "line 3: token \"%1\" appears 0 times"},
      {"lost_trailing_space.po", "line 4: trailing spaces differ"},
      {"extra_leading_space.po", "line 0: leading spaces differ"},
      {"changed_number.po", "line 8: numbers differ"},
      {"lost_ellipsis.po", "line 1: must end with \"…\""},
      {"lost_colon.po", "line 6: must end with \":\""},
      {"untranslated.po", "line 0: not translated"},
      {"lost_filter_pattern.po", "line 7: token \"*.vlr\" appears 0 times"},
      {"wrong_msgid.po", "line 4: msgid \"Frame style\" is not the English line"},
      {"contexts_out_of_order.po", "expected msgctxt \"2\", found \"3\""},
      {"count_mismatch.po", "the file has 9 entries but its header announces 10"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> problems = problemsOf(c.file);
    ASSERT_FALSE(problems.empty()) << c.file;
    EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.file << ":\n"
                                                                   << Joined(problems);
  }
}

TEST(CataloguesTest, WholeFileCheckRefusesUnknownCodesAndWrongLineCounts) {
  std::string text(EmbeddedText("en"));
  ASSERT_EQ(Joined(CheckCatalogueFile(text, EnglishPo())), "");

  // 12 is the length of "Language: en", so only the code in the header changes and the rest of the
  // file stays valid.
  std::string unknownCode = text;
  unknownCode.replace(unknownCode.find("Language: en"), 12, "Language: xx");
  EXPECT_EQ(Joined(CheckCatalogueFile(unknownCode, EnglishPo())),
            "no language has the code \"xx\"\n");

  // English with its last entry dropped and the header saying so: the file is consistent,
  // but English must have 244 lines.
  std::string shorter = text.substr(0, text.rfind("\n\n") + 1);
  // Cutting at the last blank line drops the final entry and keeps the newline that ends the entry
  // before it. 21 is the length of "X-Velloria-Lines: 244", so the header then matches the 243
  // entries left, and only the English line-count rule can fail.
  shorter.replace(shorter.find("X-Velloria-Lines: 244"), 21, "X-Velloria-Lines: 243");
  EXPECT_EQ(Joined(CheckCatalogueFile(shorter, EnglishPo())),
            "the English catalogue must have 244 lines, this file has 243\n");
}

}  // namespace
}  // namespace velloria::i18n
