#include "i18n/languages.h"

#include <array>
#include <atomic>
#include <map>

#include "i18n/embedded_catalogues.h"

namespace velloria::i18n {
namespace {

using Names = std::string_view;

// POSIX locale names for the Windows locale identifiers that select each language. Each
// group lists the identifiers it stands for; a bare language code (as LANGUAGE often holds)
// goes with the language's main identifier.
constexpr std::array<Names, 3> kChinese{"zh_CN", "zh_TW", "zh"};  // 2052, 1028
constexpr std::array<Names, 2> kAfrikaans{"af_ZA", "af"};         // 1078
// 1025, 2049, 3073, ... 16385 (every 1024 up).
constexpr std::array<Names, 17> kArabic{"ar_SA", "ar_IQ", "ar_EG", "ar_LY", "ar_DZ", "ar_MA",
                                        "ar_TN", "ar_OM", "ar_YE", "ar_SY", "ar_JO", "ar_LB",
                                        "ar_KW", "ar_AE", "ar_BH", "ar_QA", "ar"};
constexpr std::array<Names, 2> kCatalan{"ca_ES", "ca"};  // 1027
constexpr std::array<Names, 2> kCzech{"cs_CZ", "cs"};    // 1029
constexpr std::array<Names, 2> kDanish{"da_DK", "da"};   // 1030
// 1031, 2055, 3079, 4103, 5127.
constexpr std::array<Names, 6> kGerman{"de_DE", "de_CH", "de_AT", "de_LU", "de_LI", "de"};
constexpr std::array<Names, 2> kGreek{"el_GR", "el"};  // 1032
// English also stands for every locale that no other language claims.
constexpr std::array<Names, 3> kEnglishLocales{"en", "C", "POSIX"};
// 1034 and 3082 are both es_ES (two sort orders), then 2058 .. 21514 in steps of 1024;
// 22538 (Latin America) has no POSIX territory of its own and is met by the bare code.
constexpr std::array<Names, 21> kSpanish{"es_ES", "es_MX", "es_GT", "es_CR", "es_PA", "es_DO",
                                         "es_VE", "es_CO", "es_PE", "es_AR", "es_EC", "es_CL",
                                         "es_UY", "es_PY", "es_BO", "es_SV", "es_HN", "es_NI",
                                         "es_PR", "es_US", "es"};
// 1036, 2060, 3084, 4108, 5132.
constexpr std::array<Names, 6> kFrench{"fr_FR", "fr_BE", "fr_CA", "fr_CH", "fr_LU", "fr"};
constexpr std::array<Names, 3> kItalian{"it_IT", "it_CH", "it"};     // 1040, 2064
constexpr std::array<Names, 2> kJapanese{"ja_JP", "ja"};             // 1041
constexpr std::array<Names, 2> kHangul{"ko_KR", "ko"};               // 1042
constexpr std::array<Names, 2> kLatvian{"lv_LV", "lv"};              // 1062
constexpr std::array<Names, 2> kHungarian{"hu_HU", "hu"};            // 1038
constexpr std::array<Names, 3> kDutch{"nl_NL", "nl_BE", "nl"};       // 1043, 2067
constexpr std::array<Names, 2> kPolish{"pl_PL", "pl"};               // 1045
constexpr std::array<Names, 3> kPortuguese{"pt_BR", "pt_PT", "pt"};  // 1046, 2070
constexpr std::array<Names, 3> kRomanian{"ro_RO", "ro_MD", "ro"};    // 1048, 2072
constexpr std::array<Names, 3> kRussian{"ru_RU", "ru_MD", "ru"};     // 1049, 2073
// 2074 is Serbian in Latin script, 3098 in Cyrillic script, both for Serbia and Montenegro.
constexpr std::array<Names, 5> kSerbian{"sr_RS@latin", "sr_ME@latin", "sr_RS", "sr_ME", "sr"};
// No locale selects Slovenian: a Slovenian locale gets English.
constexpr std::array<Names, 0> kSlovenian{};
constexpr std::array<Names, 2> kFinnish{"fi_FI", "fi"};           // 1035
constexpr std::array<Names, 3> kSwedish{"sv_SE", "sv_FI", "sv"};  // 1053, 2077
constexpr std::array<Names, 2> kTurkish{"tr_TR", "tr"};           // 1055

const std::array<Language, 26> kLanguages{{
    {"Chinese", "中文(&J)", "zh", 244, kChinese, false},
    {"Afrikaans", "&Afrikaans", "af", 244, kAfrikaans, false},
    {"Arab", "العربية(&Z)", "ar", 240, kArabic, true},
    {"Catalan", "&Català", "ca", 244, kCatalan, false},
    {"Czech", "Č&eský", "cs", 244, kCzech, false},
    {"Danish", "&Dansk", "da", 243, kDanish, false},
    {"German", "De&utsch", "de", 244, kGerman, false},
    {"Greek", "Ελληνικά", "el", 244, kGreek, false},
    {"English", "E&nglish", "en", 244, kEnglishLocales, false},
    {"Spanish", "E&spañol", "es", 244, kSpanish, false},
    {"French", "&Français", "fr", 244, kFrench, false},
    {"Italian", "&Italiano", "it", 244, kItalian, false},
    {"Japanese", "日本語(&Y)", "ja", 244, kJapanese, false},
    {"Hangul", "한국어/조선말(&X)", "ko", 244, kHangul, false},
    {"Latvian", "&Latviešu valoda", "lv", 244, kLatvian, false},
    {"Hungarian", "&Magyar", "hu", 244, kHungarian, false},
    {"Dutch", "Nede&rlands", "nl", 237, kDutch, false},
    {"Polish", "&Polski", "pl", 244, kPolish, false},
    {"Portuguese", "P&ortuguês", "pt", 244, kPortuguese, false},
    {"Romanian", "Română", "ro", 238, kRomanian, false},
    {"Russian", "Русский", "ru", 244, kRussian, false},
    {"Serbian", "Ser&bian", "sr", 244, kSerbian, false},
    {"Slovenian", "Slovenian", "sl", 244, kSlovenian, false},
    {"Finnish", "Suomen", "fi", 244, kFinnish, false},
    {"Swedish", "S&venska", "sv", 244, kSwedish, false},
    {"Turkish", "&Türkçe", "tr", 244, kTurkish, false},
}};

// Reads every embedded catalogue once. A catalogue whose file fails to read, names another
// language or has another line count than its language is left out.
std::map<std::string_view, TextCatalogue> ReadEmbedded() {
  std::map<std::string_view, TextCatalogue> catalogues;
  for (const EmbeddedCatalogue& embedded : EmbeddedCatalogues()) {
    for (const Language& language : kLanguages) {
      if (language.code != embedded.code) continue;
      CatalogueReadResult read = ReadCatalogue(embedded.poText);
      if (read.ok() && read.language == language.code &&
          read.catalogue.size() == language.lineCount) {
        catalogues[language.code] = std::move(read.catalogue);
      }
    }
  }
  return catalogues;
}

}  // namespace

std::span<const Language> Languages() { return kLanguages; }

const Language* FindLanguage(std::string_view name) {
  for (const Language& language : kLanguages) {
    if (language.name == name) return &language;
  }
  return nullptr;
}

std::string AccessKey(std::string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    size_t end = i + 2;  // one UTF-8 character: a lead byte and its continuation bytes
    while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) {
      ++end;
    }
    return std::string(caption.substr(i + 1, end - i - 1));
  }
  return "";
}

const TextCatalogue* CatalogueOf(const Language& language) {
  static const auto catalogues = ReadEmbedded();
  const auto found = catalogues.find(language.code);
  return found == catalogues.end() ? nullptr : &found->second;
}

const TextCatalogue& EnglishCatalogue() {
  static const TextCatalogue empty;
  const TextCatalogue* english = CatalogueOf(*FindLanguage(kEnglish));
  return english ? *english : empty;
}

namespace {
std::atomic<const Language*> current{nullptr};
}  // namespace

const Language& CurrentLanguage() {
  const Language* language = current.load(std::memory_order_acquire);
  return language ? *language : *FindLanguage(kEnglish);
}

const TextCatalogue& CurrentCatalogue() {
  const TextCatalogue* catalogue = CatalogueOf(CurrentLanguage());
  return catalogue ? *catalogue : EnglishCatalogue();
}

void SetCurrentLanguage(const Language& language) {
  current.store(&language, std::memory_order_release);
}

}  // namespace velloria::i18n
