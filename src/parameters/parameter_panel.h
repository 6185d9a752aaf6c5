// The parameter panel (ParameterPanel): five rows of name label, slider and value label
// showing the current style's parameters, the "x 2" boxes and the MAX pictogram.
#pragma once

#include <QWidget>
#include <array>

#include "engine/parameter_model.h"

class QCheckBox;
class QSlider;

namespace velloria {

class ClickableLabel;

class ParameterPanel : public QWidget {
  Q_OBJECT
 public:
  // The width the panel needs for its widest row: the "x 2" boxes end right of the values.
  int neededWidth() const;
  explicit ParameterPanel(QWidget* parent = nullptr);

  // Names, ranges, tick frequencies and positions of the current style, the values as
  // numbers (or "MAX" after the shortcut), and which rows the style shows. Moves no signal.
  void showStyle(const ParameterModel& model);
  // The extra controls of the current style: the "x 2" boxes and the MAX shortcut.
  void showExtras(const ParameterModel& model);
  // The style switch hides the extras until they are shown for the new style.
  void hideExtras();

  QSlider* slider(int slot) const { return sliders_[slot]; }

 signals:
  // The user moved a slider (mouse or keyboard).
  void sliderMoved(int slot, int value);
  // A slider was pressed: it becomes the arrow-key slider.
  void sliderTouched(int slot);
  void nameDoubleClicked(int slot);
  // The value label or pictogram of the row offering the MAX shortcut was clicked.
  void maxShortcutClicked(int slot);
  // The "x 2" box of style 15 or of style 28 was clicked.
  void doubleBoxClicked(bool style28, bool checked);

 protected:
  // A press anywhere on a slider (handle or groove) makes it the arrow-key slider.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeMaxPictogram(int slot, int value);

  std::array<ClickableLabel*, kParamCount> names_{};
  std::array<QSlider*, kParamCount> sliders_{};
  std::array<ClickableLabel*, kParamCount> values_{};
  QCheckBox* doubleSecondBox_;  // beside row 2
  QCheckBox* doubleFirstBox_;   // beside row 1
  ClickableLabel* maxPictogram_;
  int maxSlot_ = -1;
};

}  // namespace velloria
