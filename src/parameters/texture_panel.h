// The texture panel (TexturePanel): the texture's name, the arrows that pick one of the ten
// textures, the strength and the knob. It slides up over the family stack while the texture
// option is on and closes again when the mouse moves away.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace velloria {

class TextureKnob;

class TexturePanel : public QWidget {
  Q_OBJECT
 public:
  explicit TexturePanel(QWidget* parent = nullptr);

  TextureKnob* knob() const { return knob_; }
  bool isOpen() const { return isVisibleTo(parentWidget()) && height() > 0; }
  // The name label: "Texture n" with n = number + 1.
  void showTextureNumber(int number);
  void showStrength(int strength);

  // ShowTextureTimer: arm it (500 ms the first time, 850 ms after it has fired once) or
  // with an explicit interval.
  void armShowTimer(int ms = -1);
  // Slides the panel up into view (8 steps) or down out of it; `slide` false closes at once.
  void open();
  void close(bool slide);
  bool sliding() const { return slideTimer_.isActive(); }

  // Whether the texture option is on (the panel only opens then).
  std::function<bool()> textureOn;
  // Whether the mouse is over the panel or the option bar below it.
  std::function<bool()> mouseNearby;

 signals:
  // The arrows: the texture number stepped by -1 or +1.
  void textureStepped(int step);

 protected:
  void leaveEvent(QEvent* event) override;

 private:
  void slideStep();

  QLabel* name_;
  QToolButton* previous_;
  QToolButton* next_;
  QLabel* strength_;
  TextureKnob* knob_;
  QTimer showTimer_;   // ShowTextureTimer
  QTimer hideTimer_;   // HideTextureTimer
  QTimer slideTimer_;  // the 8 steps of a slide
  int showInterval_;
  int slideDirection_ = 0;  // -1 up (opening), +1 down (closing)
  int slideSteps_ = 0;
};

}  // namespace velloria
