// The donation window's message: its own text for seven languages, English for the rest.
#include "i18n/donation_messages.h"

#include <gtest/gtest.h>

#include <set>

#include "i18n/languages.h"

namespace velloria::i18n {
namespace {

// The loop covers the whole language table, so a language added to Languages() falls in the
// English group unless it is also put in the own set.
TEST(DonationMessagesTest, SevenLanguagesHaveTheirOwnMessageTheOthersEnglish) {
  const std::set<std::string_view> own{"French",    "Polish",   "Italian", "Spanish",
                                       "Hungarian", "Japanese", "Hangul"};
  const std::string_view english = DonationMessage("English");
  EXPECT_NE(english.find("coffee"), std::string_view::npos);
  // Collects the messages of the seven own languages; a failed insert means two of them return the
  // same text.
  std::set<std::string_view> messages;
  for (const Language& language : Languages()) {
    const std::string_view message = DonationMessage(language.name);
    if (own.count(language.name) != 0) {
      EXPECT_NE(message, english) << language.name;
      EXPECT_TRUE(messages.insert(message).second) << language.name << " shares a message";
    } else {
      EXPECT_EQ(message, english) << language.name;
    }
  }
  // Every insert has succeeded by now, so the count reaches seven only if each name in the own set
  // is found in Languages().
  EXPECT_EQ(messages.size(), own.size());
  // "void" names no language and still gets the English text.
  EXPECT_EQ(DonationMessage("void"), english);
  EXPECT_NE(DonationMessage("Hangul").find("커피"), std::string_view::npos);
  EXPECT_NE(DonationMessage("Japanese").find("コーヒー"), std::string_view::npos);
}

}  // namespace
}  // namespace velloria::i18n
