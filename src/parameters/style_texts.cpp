#include "parameters/style_texts.h"

#include "i18n/qt_text.h"
#include "i18n/style_names.h"

namespace velloria {

QString CatalogueLabel(const CatalogueText& text) {
  if (text.line == kNoLine) return QString::fromUtf8(text.english);
  return i18n::LabelText(i18n::CurrentCatalogue().line(text.line));
}

QString StyleNameText(const StyleInfo& style) {
  return QString::fromStdString(i18n::StyleName(i18n::CurrentCatalogue(), style));
}

QString FamilyHeadingText(const FamilyInfo& family) {
  return i18n::LabelText(i18n::FamilyHeading(i18n::CurrentCatalogue(), family));
}

QString MasterListLine(int position) {
  for (const FamilyInfo& family : Families()) {
    if (family.headingPosition == position) return FamilyHeadingText(family);
  }
  // The spare lines and the padding of the no-effect entry are the same in every language:
  // whatever the English line adds to the English style name is added here too.
  const std::string english = MasterListEnglishLine(position);
  const StyleInfo& style = Style(StyleAtPosition(position));
  const std::string_view englishName = style.english;
  if (english.size() < englishName.size() ||
      english.compare(0, englishName.size(), englishName) != 0) {
    return QString::fromStdString(english);
  }
  return StyleNameText(style) + QString::fromStdString(english.substr(englishName.size()));
}

}  // namespace velloria
