// The donation window: the message in the user's language (or English), a list of
// suggested amounts, and a thank-you picture that opens the donation page.
#pragma once

#include <QImage>
#include <string>

#include "app/translated_dialog.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velloria {

class Dialogs;

class DonationWindow : public TranslatedDialog {
  Q_OBJECT
 public:
  DonationWindow(Dialogs& dialogs, QWidget* parent);
  // The message and picture for `languageName`; `site` is the product site that holds the
  // donation page.
  void prepare(const std::string& languageName, const std::string& site);
  void retranslate() override;

 private:
  Dialogs& dialogs_;
  std::string site_;
  QPlainTextEdit* message_ = nullptr;
  QLabel* amountLabel_ = nullptr;
  QComboBox* amounts_ = nullptr;
  QPushButton* thankYou_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The thank-you picture: a cup of coffee with its steam and "Merci !" (French) or
// "Thank you!" under it.
QImage ThankYouPicture(bool french);

}  // namespace velloria
