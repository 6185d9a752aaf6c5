/*
 * Exact, case-sensitive LanguageName comparisons pick these few texts; any other name, including
 * "void", gets the English default.
 */
#include "i18n/language_extras.h"

namespace velloria::i18n {

std::string_view OkCaption(std::string_view languageName) {
  return languageName == "Hangul" ? "확인" : "OK";
}

std::array<std::string_view, 3> WindowStyleNames(std::string_view languageName) {
  if (languageName == "Japanese") return {"チャコール", "黒曜石", "スレート"};
  return {"Charcoal", "Obsidian", "Slate"};
}

bool ShowsFrenchLegalTexts(std::string_view languageName) { return languageName == "French"; }

}  // namespace velloria::i18n
