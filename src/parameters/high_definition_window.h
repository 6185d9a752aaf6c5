// HighDefinitionWindow, the high-definition window: replays the recorded strokes of the last
// Painting 4 run on a canvas of a chosen multiple of the source size (100 % to 1000 %).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

namespace velloria {

struct AppState;
class RunContext;

class HighDefinitionWindow : public QDialog {
  Q_OBJECT
 public:
  // The largest side a replayed drawing may have.
  static constexpr int kLargestSide = 20000;

  HighDefinitionWindow(AppState& state, RunContext& ctx, QWidget* parent = nullptr);

  // The scale the slider allows for a source of this size: `percent`, lowered until
  // neither side exceeds kLargestSide (the slider's own range is 100..1000).
  static int AllowedPercent(int percent, int sourceWidth, int sourceHeight);

 signals:
  // OK was pressed: the main window shows the drawing at 100 % and centres the panes.
  void replayStarting();
  // The replay ended (also when stopped); the text for the main window's status bar.
  void replayFinished(const QString& statusText);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The button captions in the current language.
  void retranslate();
  void sliderChanged(int position);
  void startReplay();

  AppState& app_;
  RunContext& ctx_;
  QSlider* slider_;
  QLabel* scaleLabel_;
  QLabel* widthLabel_;
  QLabel* heightLabel_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace velloria
