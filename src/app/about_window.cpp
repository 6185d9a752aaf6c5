/*
 * Builds the About dialog: the app icon, the name with its version, a description, a link to the
 * site, a legal notice and an OK button. The constructor creates the widgets and layout once, then
 * `retranslate` fills in every translatable text. `setSite` and language changes call
 * `retranslate` again, so the texts always follow the current language and site.
 */
#include "app/about_window.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/site_pages.h"
#include "assets/app_icon.h"
#include "engine/update_check.h"
#include "i18n/qt_text.h"
#include "ui/qt_pictures.h"
#include "velloria_version.h"

namespace velloria {

using i18n::Text;

AboutWindow::AboutWindow(Dialogs& dialogs, QWidget* parent)
    : TranslatedDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), dialogs_(dialogs) {
  setObjectName("AboutWindow");
  auto* icon = new QLabel(this);
  icon->setObjectName("AboutIcon");
  icon->setPixmap(QPixmap::fromImage(ToQImage(RenderAppIcon(64))));
  name_ = new QLabel(QString("Velloria ") + kVersion, this);
  name_->setObjectName("AboutName");
  QFont bold = name_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  name_->setFont(bold);
  description_ = new QLabel(this);
  description_->setObjectName("AboutDescription");
  description_->setWordWrap(true);
  link_ = new QLabel(this);
  link_->setObjectName("SiteLink");
  link_->setTextFormat(Qt::RichText);
  // The lambda reads `site_` when the link is clicked, so a later `setSite` changes the page it
  // opens without reconnecting. The link's own href is never looked at.
  connect(link_, &QLabel::linkActivated, this,
          [this] { OpenSitePage(this, dialogs_, site_, "/"); });
  legalHeading_ = new QLabel(this);
  legalHeading_->setObjectName("LegalHeading");
  legalHeading_->setFont(QFont(legalHeading_->font().family(), -1, QFont::Bold));
  legalText_ = new QLabel(this);
  legalText_->setObjectName("LegalText");
  legalText_->setWordWrap(true);
  close_ = new QPushButton("OK", this);
  close_->setObjectName("CloseButton");
  close_->setDefault(true);
  // Hiding rather than closing keeps the dialog and its widgets, so it can be shown again.
  connect(close_, &QPushButton::clicked, this, &QDialog::hide);

  auto* head = new QHBoxLayout;
  head->addWidget(icon);
  head->addWidget(name_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(description_);
  layout->addWidget(link_);
  layout->addSpacing(8);
  layout->addWidget(legalHeading_);
  layout->addWidget(legalText_);
  layout->addWidget(close_, 0, Qt::AlignRight);
  setFixedWidth(380);
  // This runs last because it writes into labels that must already exist.
  retranslate();
}

void AboutWindow::setSite(const std::string& site) {
  // A site for which `SitePage` gives no page is stored as empty, and `retranslate` then hides the
  // link.
  site_ = SitePage(site, "").empty() ? std::string() : site;
  retranslate();
}

void AboutWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::AboutVelloria));
  description_->setText(i18n::TrMessage("Turns a photograph into a drawing or a painting."));
  // The site is escaped because it goes into a rich-text label.
  const QString site = QString::fromStdString(site_).toHtmlEscaped();
  const QString text = QString::fromStdString(
      i18n::FillIn(i18n::CurrentCatalogue().line(Text::WebSiteLink), site.toStdString()));
  link_->setText(QString("<a href=\"site\">%1</a>").arg(text));
  link_->setToolTip(i18n::TrLabel(Text::WebSiteLinkHint));
  link_->setVisible(!site_.empty());
  // The legal text does not come from the catalogue: French gets its own wording, and every other
  // language gets English.
  const bool french = i18n::CurrentLanguage().name == "French";
  legalHeading_->setText(french ? QString::fromUtf8("Mentions légales") : "Legal notice");
  legalText_->setText(french
                          ? QString::fromUtf8("Velloria est fourni tel quel, sans aucune garantie.")
                          : "Velloria is provided as it is, without any warranty.");
}

}  // namespace velloria
