// The chosen language survives the settings file: every LanguageName is written and read
// back as the same language, and a first start still reads "void".
#include <gtest/gtest.h>

#include "engine/settings_file.h"
#include "i18n/languages.h"

namespace velloria::i18n {
namespace {

TEST(LanguageSettingTest, EveryLanguageNameRoundTripsThroughTheSettingsFile) {
  for (const Language& language : Languages()) {
    Settings settings;
    settings.LanguageName = std::string(language.name);
    const Settings read = ReadSettings(WriteSettings(settings));
    EXPECT_EQ(read.LanguageName, language.name);
    EXPECT_EQ(FindLanguage(read.LanguageName), &language);
  }
}

TEST(LanguageSettingTest, FreshSettingsHoldNoLanguage) {
  const Settings read = ReadSettings(WriteSettings(Settings{}));
  EXPECT_EQ(read.LanguageName, kNoLanguageChosen);
  EXPECT_EQ(FindLanguage(read.LanguageName), nullptr);
}

}  // namespace
}  // namespace velloria::i18n
