// A window of the program that speaks the current language: it sets all its texts in
// retranslate(), which its constructor calls once and every language change calls again.
#pragma once

#include <QDialog>
#include <QEvent>

namespace velloria {

class TranslatedDialog : public QDialog {
 public:
  using QDialog::QDialog;
  virtual void retranslate() = 0;

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
  }
};

}  // namespace velloria
