/*
 * Compares each translated PO entry with the English entry at the same index, running independent
 * counts and comparisons and collecting one readable message per mismatch. CheckCatalogueFile
 * first reads the file, resolves its language code through the language table and checks the line
 * count, then appends CheckTranslation's messages. A read failure or an unknown language code ends
 * it with that single message.
 */
#include "i18n/catalogue_check.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "i18n/languages.h"
#include "i18n/text_catalogue.h"

namespace velloria::i18n {
namespace {

// Counts non-overlapping matches, resuming just past each one: in "&&&" the token "&&" is found
// once.
size_t CountOf(std::string_view text, std::string_view token) {
  size_t count = 0;
  for (size_t at = text.find(token); at != std::string_view::npos;
       at = text.find(token, at + token.size())) {
    ++count;
  }
  return count;
}

// Access-key marks: "&" not part of "&&".
size_t SingleAmpersands(std::string_view text) {
  // Each "&&" contributes two "&", so both are subtracted: "A&&B &C" has 3 - 2 = 1 mark.
  return CountOf(text, "&") - 2 * CountOf(text, "&&");
}

size_t LeadingSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // An empty or all-space text counts its whole length as leading spaces.
  return first == std::string_view::npos ? text.size() : first;
}

size_t TrailingSpaces(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  // An all-space text counts entirely here too; otherwise it is the spaces after the last other
  // character, e.g. "Go  " gives 4 - 1 - 1 = 2.
  return last == std::string_view::npos ? text.size() : text.size() - 1 - last;
}

// The runs of ASCII digits, in order of size: style names are numbered, derived names
// replace their digits, and amounts and percentages must stay what they are.
std::vector<std::string> Numbers(std::string_view text) {
  std::vector<std::string> numbers;
  for (size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    numbers.emplace_back(text.substr(start, i - start));
  }
  // Sorting lets a translation reorder its numbers; the sort is by text, so "10 of 2" yields
  // {"10", "2"}.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// What a caption ends with that must survive translation, trailing spaces aside.
std::string_view Ending(std::string_view text) {
  // Trailing spaces are cut first so that "Save:  " still ends with ":".
  text = text.substr(0, text.size() - TrailingSpaces(text));
  // The endings are compared as bytes, "…" in its multi-byte UTF-8 form; a text with none of them
  // yields an empty view, which then must match English's.
  for (std::string_view ending : {"...", "…", ":"}) {
    if (text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending) {
      return ending;
    }
  }
  return {};
}

// Tokens that the program fills in or that the user types or sees as they are.
constexpr std::array<std::string_view, 5> kTokens{"%1", "%", "*.vlr", "|", "$"};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void CheckLine(int number, std::string_view english, const PoEntry& entry,
               std::vector<std::string>& problems) {
  // The number shown is the entry's index as passed by CheckTranslation, starting at 0.
  const std::string at = "line " + std::to_string(number) + ": ";
  const std::string_view text = entry.text;
  if (entry.id != english) {
    problems.push_back(at + "msgid " + Quoted(entry.id) + " is not the English line " +
                       Quoted(english));
  }
  // An empty msgstr for a non-empty English line gets only this message; the remaining checks are
  // skipped for it.
  if (text.empty() && !english.empty()) {
    problems.push_back(at + "not translated (empty msgstr)");
    return;
  }
  if (SingleAmpersands(text) != SingleAmpersands(english)) {
    problems.push_back(at + "access-key \"&\" count differs from English in " + Quoted(text));
  }
  if (CountOf(text, "&&") != CountOf(english, "&&")) {
    problems.push_back(at + "\"&&\" count differs from English in " + Quoted(text));
  }
  if (LeadingSpaces(text) != LeadingSpaces(english)) {
    problems.push_back(at + "leading spaces differ from English in " + Quoted(text));
  }
  if (TrailingSpaces(text) != TrailingSpaces(english)) {
    problems.push_back(at + "trailing spaces differ from English (" +
                       std::to_string(TrailingSpaces(english)) + ") in " + Quoted(text));
  }
  if (Ending(text) != Ending(english)) {
    problems.push_back(at + "must end with " + Quoted(Ending(english)) +
                       " as English does: " + Quoted(text));
  }
  for (std::string_view token : kTokens) {
    if (CountOf(text, token) != CountOf(english, token)) {
      problems.push_back(at + "token " + Quoted(token) + " appears " +
                         std::to_string(CountOf(text, token)) + " times, English has " +
                         std::to_string(CountOf(english, token)));
    }
  }
  if (Numbers(text) != Numbers(english)) {
    problems.push_back(at + "numbers differ from English in " + Quoted(text));
  }
}

}  // namespace

std::vector<std::string> CheckTranslation(const PoFile& english, const PoFile& translation) {
  std::vector<std::string> problems;
  // Extra translated entries are reported once and never checked; a shorter translation is not
  // reported here, its missing lines simply go unchecked.
  if (translation.entries.size() > english.entries.size()) {
    problems.push_back("the translation has more lines (" +
                       std::to_string(translation.entries.size()) + ") than English (" +
                       std::to_string(english.entries.size()) + ")");
  }
  const size_t common = std::min(english.entries.size(), translation.entries.size());
  for (size_t i = 0; i < common; ++i) {
    CheckLine(static_cast<int>(i), english.entries[i].text, translation.entries[i], problems);
  }
  return problems;
}

std::vector<std::string> CheckCatalogueFile(std::string_view poText, const PoFile& english) {
  const CatalogueReadResult read = ReadCatalogue(poText);
  if (!read.ok()) return {read.error};
  const Language* language = nullptr;
  // The loop does not stop at a match, so the last language with this code is the one kept.
  for (const Language& candidate : Languages()) {
    if (candidate.code == read.language) language = &candidate;
  }
  if (language == nullptr) return {"no language has the code \"" + read.language + "\""};
  std::vector<std::string> problems;
  // A wrong line count is reported, but the line-by-line checks still run.
  if (read.catalogue.size() != language->lineCount) {
    problems.push_back("the " + std::string(language->name) + " catalogue must have " +
                       std::to_string(language->lineCount) + " lines, this file has " +
                       std::to_string(read.catalogue.size()));
  }
  const std::vector<std::string> lineProblems = CheckTranslation(english, read.po);
  problems.insert(problems.end(), lineProblems.begin(), lineProblems.end());
  return problems;
}

}  // namespace velloria::i18n
