/*
 * Builds the donation window and its thank-you picture. The constructor creates the widgets with
 * empty texts, and two methods fill them in. prepare sets the language-specific message, the
 * picture and the site that the picture button opens. retranslate sets the title, the label, the
 * amount entries and the Cancel text from the current catalogue. The constructor calls prepare
 * with an empty site, so a caller must call prepare again before the picture button has a site to
 * open. Both the picture button and Cancel only hide the window, so the same instance can be shown
 * again.
 */
#include "app/donation_window.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/site_pages.h"
#include "engine/update_check.h"
#include "i18n/donation_messages.h"
#include "i18n/qt_text.h"
#include "ui/combo_width.h"

namespace velloria {

using i18n::Text;

namespace {

// The amount entries in list order; the combo box holds empty placeholders for them until
// retranslate sets their texts from the catalogue.
constexpr Text kAmounts[] = {Text::Donation150, Text::Donation200, Text::Donation300,
                             Text::Donation500, Text::Donation700, Text::Donation1000,
                             Text::Donation1500};
// An index into kAmounts, so the second entry, Donation200, starts selected.
constexpr int kPreselectedAmount = 1;

}  // namespace

QImage ThankYouPicture(bool french) {
  // A transparent 160 x 120 canvas, the same size the button's icon is given, so the picture shows
  // unscaled.
  QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Steam.
  p.setPen(QPen(QColor(150, 150, 150), 2));
  // Three wisps 14 pixels apart, at x 58, 72 and 86, each an S-curve rising from y 42 to y 12.
  for (int i = 0; i < 3; ++i) {
    QPainterPath steam;
    const double x = 58 + i * 14;
    steam.moveTo(x, 42);
    steam.cubicTo(x - 8, 32, x + 8, 24, x, 12);
    p.drawPath(steam);
  }
  // Saucer, cup and handle.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(235, 235, 235));
  p.drawEllipse(QRectF(36, 78, 98, 14));
  // The handle is a thick ring drawn before the cup body, so the cup, which reaches x 116, covers
  // the ring's left part.
  p.setPen(QPen(QColor(120, 70, 40), 5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(108, 52, 20, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(180, 110, 60));
  QPainterPath cup;
  cup.moveTo(48, 46);
  cup.lineTo(116, 46);
  cup.cubicTo(116, 70, 104, 84, 82, 84);
  cup.cubicTo(60, 84, 48, 70, 48, 46);
  p.drawPath(cup);
  p.setBrush(QColor(90, 50, 25));
  // A dark ellipse across the rim forms the coffee's surface on top of the cup body.
  p.drawEllipse(QRectF(48, 41, 68, 10));
  // The words.
  QFont font = p.font();
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(60, 40, 30));
  // The words fill the strip below the saucer, from y 94 to 120, centred across the full width.
  p.drawText(QRect(0, 94, 160, 26), Qt::AlignCenter,
             french ? QStringLiteral("Merci !") : QStringLiteral("Thank you!"));
  return image;
}

DonationWindow::DonationWindow(Dialogs& dialogs, QWidget* parent)
    : TranslatedDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), dialogs_(dialogs) {
  setObjectName("DonationWindow");
  message_ = new QPlainTextEdit(this);
  message_->setObjectName("DonationMessage");
  message_->setReadOnly(true);
  // Read-only and without text interaction, so the message can be neither edited nor selected.
  message_->setTextInteractionFlags(Qt::NoTextInteraction);
  message_->setMinimumSize(360, 150);
  amountLabel_ = new QLabel(this);
  amountLabel_->setObjectName("AmountLabel");
  amounts_ = new QComboBox(this);
  amounts_->setObjectName("AmountList");
  // One empty entry per amount, so setCurrentIndex below has a valid index before retranslate
  // fills in the texts.
  for (size_t i = 0; i < std::size(kAmounts); ++i) amounts_->addItem(QString());
  amounts_->setCurrentIndex(kPreselectedAmount);
  thankYou_ = new QPushButton(this);
  thankYou_->setObjectName("ThankYouButton");
  thankYou_->setFlat(true);
  thankYou_->setIconSize(QSize(160, 120));
  thankYou_->setCursor(Qt::PointingHandCursor);
  // Opens the donation page on the site last passed to prepare, then hides the window.
  connect(thankYou_, &QPushButton::clicked, this, [this] {
    OpenSitePage(this, dialogs_, site_, kDonationPagePath);
    hide();
  });
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("CancelButton");
  connect(cancel_, &QPushButton::clicked, this, &QDialog::hide);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(message_);
  layout->addWidget(amountLabel_);
  layout->addWidget(amounts_);
  layout->addWidget(thankYou_, 0, Qt::AlignHCenter);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  // Shows the message for the current language at once; the site stays empty until a later prepare
  // supplies one.
  prepare(std::string(i18n::CurrentLanguage().name), {});
  retranslate();
}

void DonationWindow::prepare(const std::string& languageName, const std::string& site) {
  site_ = site;
  const std::string_view message = i18n::DonationMessage(languageName);
  message_->setPlainText(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  // Only the exact name French chooses the French words; any other name gets the English picture.
  thankYou_->setIcon(QPixmap::fromImage(ThankYouPicture(languageName == "French")));
  // Stores the same choice on the button as a dynamic property named french, readable without
  // inspecting the icon.
  thankYou_->setProperty("french", languageName == "French");
}

void DonationWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::DonationCaption));
  amountLabel_->setText(i18n::TrLabel(Text::DonationAmountLabel));
  for (size_t i = 0; i < std::size(kAmounts); ++i) {
    amounts_->setItemText(static_cast<int>(i), i18n::Tr(kAmounts[i]));
  }
  // The box (and so the window) is at least as wide as its longest entry.
  amounts_->setMinimumWidth(ComboWidthForEntries(*amounts_));
  cancel_->setText(i18n::Tr(Text::Cancel));
}

}  // namespace velloria
