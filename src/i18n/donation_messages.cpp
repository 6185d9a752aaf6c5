/*
 * Maps a LanguageName to the donation window's text through a fixed table of seven translations,
 * falling back to the English message for any name the table lacks.
 */
#include "i18n/donation_messages.h"

#include <array>

namespace velloria::i18n {
namespace {

// A LanguageName paired with its message; both views refer to string literals, so they stay valid
// for the whole run.
struct Message {
  std::string_view language;
  std::string_view text;
};

constexpr std::string_view kEnglishMessage =
    "Velloria is free and made in our spare time. If it has turned some of your photographs "
    "into pictures you like, you can buy us a coffee: every cup helps us add new styles and "
    "keep the program free for everyone. Thank you!";

// Keys are the exact LanguageName strings of the language table, so Korean is found under
// "Hangul"; a key spelled any other way would fall back to English.
constexpr std::array<Message, 7> kMessages{{
    {"French",
     "Velloria est gratuit et développé sur notre temps libre. S'il a transformé certaines de "
     "vos photos en images qui vous plaisent, vous pouvez nous offrir un café : chaque tasse "
     "nous aide à ajouter de nouveaux styles et à garder le programme gratuit pour tous. "
     "Merci !"},
    {"Polish",
     "Velloria jest darmowa i powstaje w naszym wolnym czasie. Jeśli zamieniła niektóre Twoje "
     "zdjęcia w obrazy, które Ci się podobają, możesz postawić nam kawę: każda filiżanka "
     "pomaga nam dodawać nowe style i utrzymać program za darmo dla wszystkich. Dziękujemy!"},
    {"Italian",
     "Velloria è gratuito e lo sviluppiamo nel tempo libero. Se ha trasformato alcune delle "
     "tue foto in immagini che ti piacciono, puoi offrirci un caffè: ogni tazzina ci aiuta ad "
     "aggiungere nuovi stili e a mantenere il programma gratuito per tutti. Grazie!"},
    {"Spanish",
     "Velloria es gratuito y lo hacemos en nuestro tiempo libre. Si ha convertido algunas de "
     "tus fotos en imágenes que te gustan, puedes invitarnos a un café: cada taza nos ayuda a "
     "añadir nuevos estilos y a mantener el programa gratuito para todos. ¡Gracias!"},
    {"Hungarian",
     "A Velloria ingyenes, és a szabadidőnkben készül. Ha néhány fényképedből olyan képet "
     "varázsolt, amely tetszik, meghívhatsz minket egy kávéra: minden csésze segít új "
     "stílusokat hozzáadni, és a programot mindenki számára ingyenesen megtartani. Köszönjük!"},
    {"Japanese",
     "Velloria は無料のソフトウェアで、私たちが空き時間に開発しています。お気に入りの写真を"
     "素敵な絵に変えることができたなら、コーヒーを一杯ごちそうしていただけませんか。"
     "皆さまのご支援が新しいスタイルの追加と、誰もが無料で使えるプログラムの維持につながります。"
     "ありがとうございます。"},
    {"Hangul",
     "Velloria는 무료 프로그램이며 저희가 여가 시간에 만들고 있습니다. 마음에 드는 사진을 "
     "멋진 그림으로 바꾸셨다면 커피 한 잔을 사 주세요. 여러분의 후원은 새로운 스타일을 "
     "추가하고 모두가 무료로 프로그램을 사용할 수 있도록 하는 데 큰 힘이 됩니다. 감사합니다!"},
}};

}  // namespace

std::string_view DonationMessage(std::string_view languageName) {
  // A linear, case-sensitive exact match over the seven entries; "french", "void" or "" all reach
  // the English message.
  for (const Message& message : kMessages) {
    if (message.language == languageName) return message.text;
  }
  // The returned view points at a constant, so callers may keep it.
  return kEnglishMessage;
}

}  // namespace velloria::i18n
