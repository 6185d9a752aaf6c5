// FramesWindow, the frames window: the kind of frame the finishing stage adds to the next
// drawing and that kind's settings (colours, margin, frame picture and tint, panel spacing,
// custom picture), with a live preview of the source framed by the real frame step. The
// window edits a copy of the settings: OK stores them, Cancel (or Escape, or closing the
// window) leaves the stored ones as they were.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/frame_settings.h"
#include "imaging/random.h"
#include "parameters/frame_preview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace velloria {

struct AppState;
class ClickableLabel;

class FramesWindow : public QDialog {
  Q_OBJECT
 public:
  explicit FramesWindow(AppState& state, QWidget* parent = nullptr);
  ~FramesWindow() override;

  // The settings as the controls now show them (stored by OK).
  const FrameSettings& editedSettings() const { return edited_; }
  // The preview as last computed (the blank bordered square before the first one).
  const QImage& previewPicture() const { return previewPicture_; }
  // A preview is waiting on its timer or computing on the worker.
  bool previewPending() const { return previewTimer_.isActive() || computing_; }
  // The one-shot preview timer's interval.
  int previewDelay() const { return previewTimer_.interval(); }

  // The colour dialog (on the current colour; nullopt when cancelled) and the file dialog
  // of the custom frame picture (empty when cancelled); the real dialogs unless a test
  // answers them.
  std::function<std::optional<QColor>(QWidget* parent, const QColor& current)> chooseColour;
  std::function<QString(QWidget* parent)> choosePicture;

 signals:
  // A computed preview is shown.
  void previewShown();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  // Every text in the current language.
  void retranslate();
  // The stored settings into the controls.
  void showSettings(const FrameSettings& settings);
  // The kind's own controls shown, the others hidden.
  void showKindControls();
  // Sizes the window for the kind with the most controls, so it keeps its size.
  void keepLargestSize();
  void showColourMarks();
  void showCustomPicto();
  // The list entry of the realistic or coloured kind, with its frame number once it was
  // changed.
  QString kindEntryText(int kind) const;
  void renameNumberedEntries();

  void kindChosen(int kind);
  void pickColour(bool fill);
  void swapColours();
  void customPictoPressed(Qt::MouseButton button);
  void tintMoved(int channel, int value);
  void store();

  void armPreview(int ms);
  void computePreview();
  void previewComputed(const FramePreview& preview, bool stopped);
  void stopWorker();

  AppState& app_;
  FrameSettings edited_;
  // Whether the realistic (0) and coloured (1) entries carry their frame number.
  std::array<bool, 2> numbered_{};
  bool showing_ = false;  // the controls are being filled from the settings

  QLabel* styleLabel_ = nullptr;
  QComboBox* kindList_ = nullptr;
  QSpinBox* realisticNumber_ = nullptr;
  QSpinBox* colouredNumber_ = nullptr;
  QLabel* fillLabel_ = nullptr;
  ClickableLabel* fillMark_ = nullptr;
  QLabel* lineLabel_ = nullptr;
  ClickableLabel* lineMark_ = nullptr;
  ClickableLabel* swapPicto_ = nullptr;
  QLabel* marginLabel_ = nullptr;
  QSpinBox* margin_ = nullptr;
  QLabel* spacingLabel_ = nullptr;
  QSpinBox* spacing_ = nullptr;
  std::array<QSlider*, 3> tints_{};
  std::array<QLabel*, 3> tintMarks_{};
  ClickableLabel* customPicto_ = nullptr;
  QCheckBox* autofit_ = nullptr;
  QLabel* preview_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QWidget* controls_ = nullptr;  // everything right of the preview

  // The preview: a one-shot timer, then the frame step on a worker thread. At most one
  // computes; a request meanwhile is computed after it with the settings of that moment.
  QTimer previewTimer_;
  std::shared_ptr<const FramePreviewSource> previewSource_;
  QImage previewPicture_;
  std::thread worker_;
  bool computing_ = false;
  bool previewAgain_ = false;
  RandomGenerator previewRandom_;
  // The worker's run context: hiding the window sets its stop flag, which ends a
  // brushstroke preview early; a stopped preview is not shown.
  RunContext previewCtx_{previewRandom_};
};

}  // namespace velloria
