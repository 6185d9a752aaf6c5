// The option bar (Options): six pictograms for soften edges, frame, texture, text, painting
// over the current drawing and scripts, each with a check mark while its option is on.
#pragma once

#include <QWidget>
#include <array>

#include "engine/parameter_model.h"

class QLabel;

namespace velloria {

class ClickableLabel;

enum class OptionPicto { Soften, Frame, Texture, AddText, EraseBackground, Script };

class OptionBar : public QWidget {
  Q_OBJECT
 public:
  explicit OptionBar(QWidget* parent = nullptr);

  // The check marks from the options; the erase-background pictogram is enabled (and its
  // check mark can show) only while the style offers the option. UpdateCheckBoxPicto.
  void showOptions(const FinishingOptions& options, bool eraseOffered);
  // The balloon hint's title for a pictogram.
  void setHint(OptionPicto picto, const QString& title);
  bool checkShown(OptionPicto picto) const;
  // Greys a pictogram out and ignores its clicks; its hint says why (`reason`).
  void setUnavailable(OptionPicto picto, const QString& reason);

 signals:
  void clicked(OptionPicto picto);
  void entered(OptionPicto picto);

 private:
  void showHint(OptionPicto picto);

  std::array<ClickableLabel*, 6> pictos_{};
  std::array<QLabel*, 5> checks_{};
  std::array<QString, 6> hints_{};
  bool eraseOffered_ = false;
};

}  // namespace velloria
