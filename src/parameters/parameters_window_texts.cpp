// The parameters window's texts: all of them come from the current language's catalogue and
// are set again when the language changes; the columns then widen to what the texts need.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "engine/app_state.h"
#include "i18n/qt_text.h"
#include "parameters/clickable_label.h"
#include "parameters/family_stack.h"
#include "parameters/master_list.h"
#include "parameters/option_bar.h"
#include "parameters/parameter_panel.h"
#include "parameters/parameters_window.h"
#include "parameters/style_texts.h"
#include "parameters/texture_panel.h"

namespace velloria {

using i18n::Text;
using i18n::Tr;
using i18n::TrLabel;

namespace {

// Draw! stands a little apart from its picture.
constexpr char kDrawIndent[] = "    ";

void SetActionText(QWidget* window, const char* name, Text line) {
  if (auto* action = window->findChild<QAction*>(QLatin1String(name))) action->setText(Tr(line));
}

}  // namespace

QString ParametersWindow::textureHint() const {
  return TrLabel(Text::Texture) + QLatin1Char(' ') +
         QString::number(std::max(app_.model.Options.TextureNumber, 0) + 1);
}

QString ParametersWindow::parameterFileFilter() {
  // The line reads "description|pattern"; Qt shows the description, which names the pattern.
  const QString line = TrLabel(Text::ParameterFileFilter);
  const qsizetype bar = line.indexOf(u'|');
  const QString description = bar < 0 ? line : line.left(bar);
  const QString pattern = bar < 0 ? QStringLiteral("*.vlr") : line.mid(bar + 1);
  if (description.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))) return description;
  return description + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

void ParametersWindow::retranslate() {
  setWindowTitle(TrLabel(Text::ParametersCaption));
  SetActionText(this, "LoadParameters", Text::LoadParameters);
  SetActionText(this, "SaveParameters", Text::SaveParameters);
  SetActionText(this, "ResetParameters", Text::ResetParameters);

  options_->setHint(OptionPicto::Soften, TrLabel(Text::SoftenEdges));
  options_->setHint(OptionPicto::Frame, TrLabel(Text::AddFrame));
  options_->setHint(OptionPicto::AddText, TrLabel(Text::AddTextOption));
  options_->setHint(OptionPicto::EraseBackground, TrLabel(Text::DontEraseBackground));
  options_->setHint(OptionPicto::Texture, textureHint());
  options_->setHint(OptionPicto::Script, TrLabel(Text::Script));
  texturePanel_->showTextureNumber(std::max(app_.model.Options.TextureNumber, 0));

  brushButton_->setText(Tr(Text::ManualBrush));
  drawButton_->setText(QLatin1String(kDrawIndent) + Tr(Text::DrawButton));
  for (QPushButton* button : {loadBrushButton_, loadMarkBrushButton_})
    button->setText(Tr(Text::LoadCustomBrush));
  for (QPushButton* button : {resetBrushButton_, resetMarkBrushButton_})
    button->setText(Tr(Text::ResetBrush));
  // Not catalogue lines: these two icons came after the catalogue was numbered.
  highDefinitionIcon_->setToolTip(i18n::TrMessage("Repaint the brushstrokes in high definition"));
  svgIcon_->setToolTip(i18n::TrMessage("Save the brushstrokes as an SVG file"));

  // The parameter names of every style, then the style's rows and name in the new language.
  for (const StyleInfo& style : Styles()) {
    for (int slot = 0; slot < kParamCount; ++slot) {
      app_.model.ParamLabels[style.number][slot] =
          CatalogueLabel(style.params[slot].name).toStdString();
    }
  }
  stack_->retranslate();
  master_->retranslate();
  params_->showStyle(app_.model);
  showStyleName();
  fitToContent();
}

}  // namespace velloria
