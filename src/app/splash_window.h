// The splash window (SplashWindow): a borderless picture with the program name, a version
// label that fades in and a percentage label, shown while the windows are created.
#pragma once

#include <QLabel>
#include <QWidget>

namespace velloria {

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);
  // The start-up animation: the version label slides in and brightens, then the logo
  // fades in, the percentage counting up to 100 %.
  void Animate();
  void setPercent(int percent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* versionLabel_;
  QLabel* percentLabel_;
  double logoOpacity_ = 0;
};

}  // namespace velloria
