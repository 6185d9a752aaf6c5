// The few texts that depend on the language but are not catalogue lines.
#pragma once

#include <array>
#include <string_view>

namespace velloria::i18n {

// The caption of the OK buttons of the frames, printing, text and resize windows: Korean
// for "Hangul", "OK" for every other language.
std::string_view OkCaption(std::string_view languageName);

// The three window-style entries (Charcoal, Obsidian, Slate), in Japanese for "Japanese"
// and in English for every other language.
std::array<std::string_view, 3> WindowStyleNames(std::string_view languageName);

// Whether the about window and the legal notice show the French legal texts.
bool ShowsFrenchLegalTexts(std::string_view languageName);

}  // namespace velloria::i18n
