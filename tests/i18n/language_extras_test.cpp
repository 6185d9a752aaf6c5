// Texts outside the catalogues that still follow the language.
#include "i18n/language_extras.h"

#include <gtest/gtest.h>

#include "i18n/languages.h"
#include "i18n/text_catalogue.h"

namespace velloria::i18n {
namespace {

// Each text has one language that changes it: the OK caption for Hangul, the three window style
// names for Japanese, and the legal texts flag for French; every other language keeps the English
// form.
TEST(LanguageExtrasTest, OnlyTheirOwnLanguageChangesTheseTexts) {
  for (const Language& language : Languages()) {
    // The loop checks every language against the same expectations, so the trace names which
    // language failed.
    SCOPED_TRACE(std::string(language.name));
    const bool hangul = language.name == "Hangul";
    const bool japanese = language.name == "Japanese";
    EXPECT_EQ(OkCaption(language.name), hangul ? "확인" : "OK");
    const auto styles = WindowStyleNames(language.name);
    EXPECT_EQ(styles[0], japanese ? "チャコール" : "Charcoal");
    EXPECT_EQ(styles[1], japanese ? "黒曜石" : "Obsidian");
    EXPECT_EQ(styles[2], japanese ? "スレート" : "Slate");
    EXPECT_EQ(ShowsFrenchLegalTexts(language.name), language.name == "French");
  }
  EXPECT_EQ(OkCaption("void"), "OK");
}

TEST(LanguageExtrasTest, FillInPutsTheSiteWhereTheLineSays) {
  const std::string site = "https://example.org";
  EXPECT_EQ(FillIn(EnglishCatalogue().line(Text::OnlineHelpQuestion), site),
            "Do you wish to go to https://example.org for online help?");
  // The web site line fills in to exactly the site, with no text around it.
  EXPECT_EQ(FillIn(EnglishCatalogue().line(Text::WebSiteLink), site), site);
  // The value goes in as written: a %1 inside it is not replaced a second time.
  EXPECT_EQ(FillIn("Möchten Sie für die Online-Hilfe %1 besuchen?", "a%1b"),
            "Möchten Sie für die Online-Hilfe a%1b besuchen?");
  // A text without a placeholder comes back unchanged.
  EXPECT_EQ(FillIn("no placeholder", site), "no placeholder");
}

}  // namespace
}  // namespace velloria::i18n
