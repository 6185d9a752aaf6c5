// The source retouch window (SourceRetouchWindow): brightness, contrast, saturation,
// blur/sharpen and median simplification of the source, previewed on a 150 x 150 square of
// the source the user pans by dragging, applied to the whole source as one history step; and
// a one-click colour vibrancy boost.
#pragma once

#include <QDialog>
#include <QTimer>
#include <thread>

#include "engine/history.h"
#include "engine/source_retouch.h"
#include "imaging/bitmap.h"

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace velloria {

struct AppState;
class RunContext;

class SourceRetouchWindow : public QDialog {
  Q_OBJECT
 public:
  // The vibrancy boost's strength.
  static constexpr int kVibrancyPercent = 55;
  // Slider moves closer together than this are previewed once.
  static constexpr int kPreviewDelayMs = 20;

  SourceRetouchWindow(AppState& state, RunContext& ctx, QWidget* parent = nullptr);
  // Stops an apply still computing and waits for it.
  ~SourceRetouchWindow() override;

  SourceRetouchSettings settings() const;
  // The square the preview shows now (border included).
  const Bitmap& previewPicture() const { return preview_; }
  PreviewSquareOrigin previewOrigin() const { return origin_; }
  // Computes the preview now (the timer does it shortly after a slider moves).
  void refreshPreview();
  // "Apply changes": the settings on the whole source, computed on a worker (a median on a
  // large picture takes seconds); then one history step and the window closes. The run
  // context's stop request (Escape) or closing the window stops it with nothing changed.
  void applyChanges();
  bool isApplying() const { return worker_.joinable(); }
  // Stops an apply still computing and waits for its worker.
  void stopAndWait();
  // Cancel, Escape and the close box stop an apply still computing, then close.
  void reject() override;
  // "Automatic color vibrancy": the boost on the source, one history step, then closes.
  void applyVibrancy();
  // "Reset values": every slider to 0.
  void resetValues();

 signals:
  // The source was changed and stored in the history.
  void sourceChanged();
  // An adjustment could not be made (memory ran out); nothing changed.
  void failed(const QString& message);
  // An apply started and ended on its worker: the workspace must not change meanwhile.
  void applyStarted();
  void applyEnded();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void retranslate();
  QSlider* addSlider(const char* name, int limitLow, int limitHigh, int row);
  void showSquare(bool adjusted);
  void setBusy(bool busy);
  // Back on the window's thread after the worker: `adjusted` is the new source when `done`.
  void applyFinished(bool done, bool outOfMemory, Bitmap adjusted, History::PackedPicture packed);

  AppState& app_;
  RunContext& ctx_;
  QSlider* sliders_[5] = {};
  QLabel* captions_[5] = {};
  QLabel* previewLabel_ = nullptr;
  QToolButton* vibrancyButton_ = nullptr;
  QPushButton* resetButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  QTimer previewTimer_;
  Bitmap preview_;
  PreviewSquareOrigin origin_;
  bool dragging_ = false;
  QPoint dragLast_;
  std::thread worker_;
};

}  // namespace velloria
