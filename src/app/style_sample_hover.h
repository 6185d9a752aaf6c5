// Shows the style-sample popup beside the parameters window's family lists: the pointer on
// an entry shows that style drawn on the program's sample scene (made on first use, then
// kept); leaving the lists, Draw! or a refused entry closes it.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "engine/style_catalogue.h"
#include "engine/style_samples.h"

namespace velloria {

class ParametersWindow;
class StyleSamplePopup;

class StyleSampleHover : public QObject {
  Q_OBJECT
 public:
  // `wanted` says whether samples are shown at all (the settings' preview switch).
  StyleSampleHover(ParametersWindow& window, std::function<bool()> wanted);
  ~StyleSampleHover() override;

  StyleSamplePopup& popup() { return *popup_; }
  const StyleSampleCache& samples() const { return samples_; }

 private:
  void entryHovered(Family family, int index, QPoint globalPos);

  ParametersWindow& window_;
  std::function<bool()> wanted_;
  StyleSamplePopup* popup_;
  StyleSampleCache samples_;
};

}  // namespace velloria
