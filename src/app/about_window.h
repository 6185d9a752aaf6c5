// The about window: the program's icon, name and version, what it does, the link to the
// product site, and the legal heading (French for French, English otherwise).
#pragma once

#include <string>

#include "app/translated_dialog.h"

class QLabel;
class QPushButton;

namespace velloria {

class Dialogs;

class AboutWindow : public TranslatedDialog {
  Q_OBJECT
 public:
  AboutWindow(Dialogs& dialogs, QWidget* parent);
  // The product site the link shows and opens; empty hides the link.
  void setSite(const std::string& site);
  void retranslate() override;

 private:
  Dialogs& dialogs_;
  std::string site_;
  QLabel* name_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* link_ = nullptr;
  QLabel* legalHeading_ = nullptr;
  QLabel* legalText_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace velloria
