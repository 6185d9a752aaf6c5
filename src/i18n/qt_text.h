// Catalogue lines as Qt strings. Header only, so the catalogue library itself needs no Qt;
// include it from window code.
//
// A line is meant for one of two kinds of widget. Captions of actions, menus, buttons and
// check boxes carry "&" marks that Qt turns into access keys ("&&" shows as one "&"); list
// entries are shown exactly as they stand. Both take the line unchanged (QtText). Labels,
// window titles and hints show no access keys, so their lines lose the marks (LabelText):
// the heading "Pen && Ink sketch effects" reads "Pen & Ink sketch effects".
#pragma once

#include <QString>
#include <string>

#include "i18n/languages.h"
#include "i18n/message_catalogue.h"
#include "i18n/text_lines.h"

namespace velloria::i18n {

inline QString QtText(const std::string& line) { return QString::fromStdString(line); }

// "&&" becomes "&"; a single "&" mark is dropped.
inline QString LabelText(const std::string& line) {
  const QString text = QString::fromStdString(line);
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

// A line of the current language, for captions and list entries (Tr) or for labels, titles
// and hints (TrLabel).
inline QString Tr(Text text) { return QtText(CurrentCatalogue().line(text)); }
inline QString TrLabel(Text text) { return LabelText(CurrentCatalogue().line(text)); }

// A message in the current language, looked up by its English text. Pass the English text as
// a string literal (adjacent literals are fine): a test collects the text of every TrMessage
// call into the translators' template. Fill placeholders with QString::arg ("%1").
inline QString TrMessage(const char* english) {
  const std::string_view text = Message(english);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text the engine wrote in English (an error, a refusal), in the current language. Use it
// wherever a window shows such a text; the command line prints the English.
inline QString TrEngine(const std::string& english) {
  return QString::fromStdString(EngineText(english));
}

}  // namespace velloria::i18n
