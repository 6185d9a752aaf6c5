/*
 * Builds a dialog with one label for each entry of kTranslations and an OK button that hides the
 * dialog. retranslate() rewrites each label as the translated language line followed by the fixed
 * translators' name, so a language change relabels the dialog without rebuilding it.
 */
#include "app/credits_window.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/qt_text.h"

namespace velloria {

using i18n::Text;

namespace {

// The catalogue lines that name a translation, in the window's order.
constexpr Text kTranslations[] = {
    Text::GermanTranslation,     Text::ItalianTranslation,  Text::CzechTranslation,
    Text::PolishTranslation,     Text::RussianTranslation,  Text::ChineseTranslation,
    Text::DutchTranslation,      Text::FinnishTranslation,  Text::RomanianTranslation,
    Text::ArabicTranslation,     Text::SwedishTranslation,  Text::SpanishTranslation,
    Text::AfrikaansTranslation,  Text::LatvianTranslation,  Text::GreekTranslation,
    Text::HungarianTranslation,  Text::TurkishTranslation,  Text::SerbianTranslation,
    Text::PortugueseTranslation, Text::JapaneseTranslation, Text::KoreanTranslation,
    Text::SlovenianTranslation,
};

// Who made them: a name, the same in every language.
constexpr char kTranslators[] = "Velloria translators";

}  // namespace

CreditsWindow::CreditsWindow(QWidget* parent)
    : TranslatedDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName("CreditsWindow");
  auto* layout = new QVBoxLayout(this);
  for (size_t i = 0; i < std::size(kTranslations); ++i) {
    auto* label = new QLabel(this);
    // The names carry the index, Translation0 to Translation21, so each label can be found by
    // name.
    label->setObjectName(QString("Translation%1").arg(i));
    layout->addWidget(label);
    translators_.push_back(label);
  }
  close_ = new QPushButton("OK", this);
  close_->setObjectName("CloseButton");
  // OK hides rather than closes, so the same window can be shown again.
  connect(close_, &QPushButton::clicked, this, &QDialog::hide);
  layout->addWidget(close_, 0, Qt::AlignRight);
  retranslate();
}

void CreditsWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::Credits));
  for (size_t i = 0; i < translators_.size(); ++i) {
    // Label i matches kTranslations[i], since the constructor made one label per entry in that
    // order.
    translators_[i]->setText(i18n::TrLabel(kTranslations[i]) + " " + kTranslators);
  }
}

}  // namespace velloria
