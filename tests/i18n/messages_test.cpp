// The message catalogues: the reader's checks, every carried file, and the template kept in
// step with the messages the code asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/run_memory.h"
#include "i18n/embedded_catalogues.h"
#include "i18n/languages.h"
#include "i18n/message_catalogue.h"
#include "i18n/po_reader.h"
#include "imaging/english_message.h"

namespace velloria::i18n {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(VELLORIA_TEST_DATA) / ".." / ".." / "src";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr char kHeader[] =
    "msgid \"\"\nmsgstr \"\"\n\"Language: fr\\n\"\n\"Content-Type: text/plain; "
    "charset=UTF-8\\n\"\n";

// The English texts of the template, as the program reads them (escapes resolved, continued
// strings joined).
std::set<std::string> TemplateMessages() {
  std::set<std::string> listed;
  for (const PoEntry& entry :
       ReadPo(ReadText(kSources / "i18n/messages/messages.pot")).file.entries)
    listed.insert(entry.id);
  return listed;
}

// A C++ string literal's text with its escapes resolved (the ones messages use).
std::string Unescaped(const std::string& literal) {
  std::string text;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '\\' && i + 1 < literal.size()) {
      const char next = literal[++i];
      text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      text += literal[i];
    }
  }
  return text;
}

std::string Entry(const std::string& context, const std::string& id, const std::string& text) {
  return "\nmsgctxt \"" + context + "\"\nmsgid \"" + id + "\"\nmsgstr \"" + text + "\"\n";
}

TEST(ReadMessages, KeepsTranslatedEntriesAndRefusesBrokenFiles) {
  const MessageReadResult good = ReadMessages(
      std::string(kHeader) + Entry("message", "Yes", "Oui") + Entry("message", "Untranslated", ""));
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.language, "fr");
  EXPECT_EQ(good.messages, (MessageTable{{"Yes", "Oui"}}));

  struct Case {
    std::string text;
    std::string error;
  };
  const Case broken[] = {
      {std::string(kHeader) + Entry("7", "Yes", "Oui"), "line 6: the context must be \"message\""},
      {std::string(kHeader) + Entry("message", "Yes", "Oui") + Entry("message", "Yes", "Si"),
       "line 10: the English text \"Yes\" is there twice"},
      {std::string(kHeader) + Entry("message", "", "x"), "line 6: the English text is empty"},
      {"msgid \"\"\nmsgstr \"\"\n" + Entry("message", "Yes", "Oui"),
       "the header names no Language"},
      {std::string(kHeader) + "msgid \"Yes\"\n", "line 5: expected msgctxt"},
  };
  for (const Case& c : broken) {
    const MessageReadResult read = ReadMessages(c.text);
    EXPECT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error << "\n" << c.text;
  }
}

// The template and every language file, as carried in the program.
TEST(MessageCatalogues, EveryLanguageCarriesAReadableFileWithOnlyTheTemplatesMessages) {
  const MessageReadResult templ = ReadMessages(ReadText(kSources / "i18n/messages/messages.pot"));
  ASSERT_TRUE(templ.ok()) << templ.error;
  std::set<std::string> carried;
  for (const EmbeddedCatalogue& embedded : EmbeddedMessageCatalogues()) {
    carried.insert(std::string(embedded.code));
    const MessageReadResult read = ReadMessages(embedded.poText);
    ASSERT_TRUE(read.ok()) << embedded.code << ".po: " << read.error;
    EXPECT_EQ(read.language, embedded.code);
  }
  for (const Language& language : Languages()) {
    if (language.code == "en") continue;
    EXPECT_TRUE(carried.contains(std::string(language.code))) << language.name;
  }
  // No language file names a message the template does not have (a stale or mistyped one).
  const std::set<std::string> listed = TemplateMessages();
  for (const EmbeddedCatalogue& embedded : EmbeddedMessageCatalogues()) {
    for (const PoEntry& entry : ReadPo(embedded.poText).file.entries) {
      EXPECT_TRUE(listed.contains(entry.id))
          << embedded.code << ".po names \"" << entry.id << "\", which the template does not have";
    }
  }
}

// Every TrMessage("...") of the windows and every N_("...") the engine marks for them is in
// the template, and the template holds nothing else; a failure prints the entries to add.
TEST(MessageCatalogues, TheTemplateListsExactlyTheMessagesTheCodeAsksFor) {
  std::map<std::string, std::string> asked;  // the text -> as written in the code
  // The argument is one literal or adjacent literals, which the compiler joins.
  const std::regex call(R"re((?:\bTrMessage|\bN_)\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
  const std::regex piece(R"re("((?:[^"\\]|\\.)*)")re");
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = ReadText(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
         it != std::sregex_iterator(); ++it) {
      const std::string literals = (*it)[1];
      std::string english;
      for (auto p = std::sregex_iterator(literals.begin(), literals.end(), piece);
           p != std::sregex_iterator(); ++p) {
        english += (*p)[1];
      }
      asked.emplace(Unescaped(english), english);
    }
  }
  const std::set<std::string> listed = TemplateMessages();
  std::string missing;
  for (const auto& [english, written] : asked) {
    if (!listed.contains(english)) {
      missing +=
          "\n#. (where it is shown)\nmsgctxt \"message\"\nmsgid \"" + written + "\"\nmsgstr \"\"\n";
    }
  }
  EXPECT_TRUE(missing.empty()) << "add to src/i18n/messages/messages.pot:\n" << missing;
  for (const std::string& english : listed) {
    EXPECT_TRUE(asked.contains(english))
        << "the template lists \"" << english << "\", which no TrMessage or N_ asks for";
  }
  EXPECT_FALSE(asked.empty());
}

// The placeholders (%1, %2...) a text fills in.
std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder("%[0-9]+");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
       it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

std::string Joined(const std::set<std::string>& items) {
  std::string joined;
  for (const std::string& item : items) joined += (joined.empty() ? "" : " ") + item;
  return "{" + joined + "}";
}

// Every carried language translates every message of the template, and each translation
// fills in the same placeholders and breaks into as many lines as the English text, so that
// no argument is dropped or shown as a raw "%2" and no message loses its layout.
TEST(MessageCatalogues, EveryLanguageTranslatesEveryMessageWithItsPlaceholdersAndLineBreaks) {
  // The template's msgstr are all empty: its English texts are the msgid of its entries.
  const PoReadResult templ = ReadPo(ReadText(kSources / "i18n/messages/messages.pot"));
  ASSERT_TRUE(templ.ok()) << templ.error;
  std::vector<std::string> english;
  for (const PoEntry& entry : templ.file.entries) english.push_back(entry.id);
  ASSERT_FALSE(english.empty());
  ASSERT_FALSE(EmbeddedMessageCatalogues().empty());
  for (const EmbeddedCatalogue& embedded : EmbeddedMessageCatalogues()) {
    const MessageReadResult read = ReadMessages(embedded.poText);
    ASSERT_TRUE(read.ok()) << embedded.code << ".po: " << read.error;
    for (const std::string& message : english) {
      const auto found = read.messages.find(message);
      if (found == read.messages.end()) {
        ADD_FAILURE() << embedded.code << ".po does not translate \"" << message << "\"";
        continue;
      }
      const std::string& translation = found->second;
      EXPECT_EQ(Joined(Placeholders(translation)), Joined(Placeholders(message)))
          << embedded.code << ".po, placeholders of \"" << message << "\": \"" << translation
          << "\"";
      EXPECT_EQ(std::ranges::count(translation, '\n'), std::ranges::count(message, '\n'))
          << embedded.code << ".po, line breaks of \"" << message << "\": \"" << translation
          << "\"";
    }
  }
}

TEST(MessageCatalogues, AMessageReadsInTheCurrentLanguageAndFallsBackToEnglish) {
  constexpr char kHeld[] = "Not available while a drawing is being made";
  EXPECT_EQ(MessageIn("fr", kHeld), "Indisponible pendant qu'un dessin est en cours");
  EXPECT_EQ(MessageIn("fr", "A message nobody translated"), "A message nobody translated");
  EXPECT_EQ(MessageIn("xx", kHeld), kHeld);
  SetCurrentLanguage(*FindLanguage("German"));
  EXPECT_EQ(Message(kHeld), "Nicht verfügbar, solange eine Zeichnung entsteht");
  SetCurrentLanguage(*FindLanguage(kEnglish));
  EXPECT_EQ(Message(kHeld), kHeld);
}

TEST(FillMessage, PutsEachValueInPlaceOfItsPlaceholder) {
  EXPECT_EQ(FillMessage("%2 x %1 (%1)", {"3", "4"}), "4 x 3 (3)");
  // A placeholder without a value, and a "%" that is none, stay as written.
  EXPECT_EQ(FillMessage("%1 of %2, 100%", {"a"}), "a of %2, 100%");
  EXPECT_EQ(FillMessage("no values", {}), "no values");
}

// An engine text reads in the language: whole messages, formats filled with the engine's
// values, errors nested in other errors; anything the template does not know stays English.
TEST(EngineText, TranslatesWholeFilledAndNestedMessages) {
  struct Case {
    std::string english;
    std::string german;
  };
  const Case cases[] = {
      {"The disk is full.", "Der Datenträger ist voll."},
      {FillMessage(N_("The server answered with HTTP status %1."), {"404"}),
       "Der Server antwortete mit dem HTTP-Status 404."},
      // A placeholder written twice takes one value.
      {FillMessage(N_("The custom frame picture has no transparent opening in its middle: the "
                      "opening must be at least %1 x %1 pixels."),
                   {"16"}),
       "Das Rahmenbild hat in der Mitte keine transparente Öffnung: Die Öffnung muss "
       "mindestens 16 x 16 Pixel groß sein."},
      // A value that is a message is translated too; a file name is not.
      {FillMessage(N_("The parameter file cannot be read. %1"), {"The file does not exist."}),
       "Die Parameterdatei kann nicht gelesen werden. Die Datei existiert nicht."},
      {FillMessage(N_("The custom frame \"%1\" cannot be read as a PNG picture: %2"),
                   {"/tmp/The disk is full.png", "The picture is damaged or truncated."}),
       "Der eigene Rahmen „/tmp/The disk is full.png“ kann nicht als PNG-Bild gelesen werden: "
       "Das Bild ist beschädigt oder unvollständig."},
      // The refusal of a run that would not fit in memory, with its figures.
      {NotEnoughMemoryForRunMessage({7'150'000'000, 3'190'000'000}),
       "Diese Zeichnung braucht etwa 7.2 GB Speicher; 3.1 GB sind verfügbar. Verkleinern Sie "
       "das Bild (Bearbeiten > Größe des Quellbilds ändern...) oder schließen Sie andere "
       "Programme."},
      {"Input/output error", "Input/output error"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EngineTextIn("de", c.english), c.german) << c.english;
  // English, and a language code without a table, keep the text.
  EXPECT_EQ(EngineTextIn("en", "The disk is full."), "The disk is full.");
  EXPECT_EQ(EngineTextIn("xx", "The disk is full."), "The disk is full.");
}

TEST(EngineText, FollowsTheCurrentLanguageWhileTheEngineKeepsWritingEnglish) {
  SetCurrentLanguage(*FindLanguage("French"));
  // What the engine writes (and the command line prints) does not depend on the language.
  const std::string english =
      FillMessage(N_("The file is too large: at most %1 can be opened."), {"1 GB"});
  EXPECT_EQ(english, "The file is too large: at most 1 GB can be opened.");
  EXPECT_EQ(EngineText(english), "Le fichier est trop volumineux : au plus 1 GB peut être ouvert.");
  SetCurrentLanguage(*FindLanguage(kEnglish));
  EXPECT_EQ(EngineText(english), english);
}

}  // namespace
}  // namespace velloria::i18n
