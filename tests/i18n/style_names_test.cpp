// Style names and family headings taken from a catalogue, derived names included.
#include "i18n/style_names.h"

#include <gtest/gtest.h>

#include "i18n/languages.h"

namespace velloria::i18n {
namespace {

TEST(StyleNamesTest, EnglishCatalogueGivesTheStyleTableNames) {
  const TextCatalogue& english = EnglishCatalogue();
  for (const StyleInfo& style : Styles()) {
    EXPECT_EQ(StyleName(english, style), style.english) << style.number;
  }
  EXPECT_EQ(StyleName(english, Style(23)), "Pencil sketch 4");
  EXPECT_EQ(StyleName(english, Style(21)), "Pen & Ink sketch 2");
  EXPECT_EQ(StyleName(english, Style(27)), "Painting 9 (watercolor)");
  EXPECT_EQ(StyleName(english, Style(30)), "Painting 11 (brushstrokes)");
  EXPECT_EQ(StyleName(english, Style(25)), "Emergence 2");
  EXPECT_EQ(FamilyHeading(english, Families()[1]), "Pen && Ink sketch effects");
}

TEST(StyleNamesTest, DerivedNamesFollowTheCatalogueLines) {
  // A catalogue whose base lines differ from English in every part the rules touch.
  std::vector<std::string> lines(kTextLineCount, "x");
  lines[82] = "Bleistiftskizze 1";
  lines[87] = "Feder & Tusche 1";
  lines[89] = "Gemälde 1 (Aquarell)";
  lines[95] = "Gemälde 7 (Pinselstriche)";
  lines[206] = "Emergenz";
  const TextCatalogue catalogue(lines);
  EXPECT_EQ(StyleName(catalogue, Style(0)), "Bleistiftskizze 1");
  EXPECT_EQ(StyleName(catalogue, Style(24)), "Bleistiftskizze 5");
  EXPECT_EQ(StyleName(catalogue, Style(31)), "Bleistiftskizze 6");
  EXPECT_EQ(StyleName(catalogue, Style(21)), "Feder & Tusche 2");
  EXPECT_EQ(StyleName(catalogue, Style(27)), "Gemälde 9 (Aquarell)");
  EXPECT_EQ(StyleName(catalogue, Style(28)), "Gemälde 10 (Pinselstriche)");
  EXPECT_EQ(StyleName(catalogue, Style(25)), "Emergenz 2");
  // A catalogue too short for a line gives an empty base; the suffix still follows.
  EXPECT_EQ(StyleName(TextCatalogue(), Style(25)), " 2");
  EXPECT_EQ(StyleName(TextCatalogue(), Style(29)), "");
}

// The rules cut the last character, or replace the number, of a base line; every carried
// translation must keep the number where the rule expects it so the derived names read right.
TEST(StyleNamesTest, EveryCarriedCatalogueDerivesNumberedNames) {
  for (const Language& language : Languages()) {
    const TextCatalogue* catalogue = CatalogueOf(language);
    if (catalogue == nullptr) continue;
    SCOPED_TRACE(std::string(language.name));
    for (int base : {82, 87}) {
      EXPECT_TRUE(catalogue->line(base).ends_with("1")) << catalogue->line(base);
    }
    EXPECT_TRUE(StyleName(*catalogue, Style(23)).ends_with("4"));
    EXPECT_TRUE(StyleName(*catalogue, Style(21)).ends_with("2"));
    const std::string painting9 = StyleName(*catalogue, Style(27));
    EXPECT_NE(painting9.find('9'), std::string::npos) << painting9;
    EXPECT_EQ(painting9.find('1'), std::string::npos) << painting9;
    const std::string painting10 = StyleName(*catalogue, Style(28));
    EXPECT_NE(painting10.find("10"), std::string::npos) << painting10;
    EXPECT_EQ(painting10.find('7'), std::string::npos) << painting10;
  }
}

}  // namespace
}  // namespace velloria::i18n
