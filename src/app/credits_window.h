// The credits window: one line per translation of the program's texts.
#pragma once

#include <vector>

#include "app/translated_dialog.h"

class QLabel;
class QPushButton;

namespace velloria {

class CreditsWindow : public TranslatedDialog {
  Q_OBJECT
 public:
  explicit CreditsWindow(QWidget* parent);
  void retranslate() override;

 private:
  std::vector<QLabel*> translators_;
  QPushButton* close_ = nullptr;
};

}  // namespace velloria
