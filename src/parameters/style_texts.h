// The style table's texts (family headings, style names, parameter names, master-list
// lines) in the current language. The engine's table names each text by its catalogue line
// and keeps the English text beside it; windows show the current catalogue's line instead,
// with the derived style names built from it.
#pragma once

#include <QString>

#include "engine/style_catalogue.h"
#include "engine/style_text_lines.h"

namespace velloria {

// The line as a label shows it ("&&" as one "&"); a text without a line shows as it stands
// (the blank parameter names).
QString CatalogueLabel(const CatalogueText& text);
// A style's visible name in the current language (derived names follow the language).
QString StyleNameText(const StyleInfo& style);
// A family heading as a label shows it.
QString FamilyHeadingText(const FamilyInfo& family);
// The master list's line at `position`: heading, style name (the no-effect entry padded
// with blanks as in English) or one of the spare lines.
QString MasterListLine(int position);

}  // namespace velloria
