// The source retouch window (SourceRetouchWindow): brightness, contrast, saturation,
// blur/sharpen and median simplification of the source, previewed on a 150 x 150 square of
// the source the user pans by dragging, applied to the whole source as one history step; and
// a one-click colour vibrancy boost.
#pragma once

#include <QDialog>
#include <QTimer>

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

  SourceRetouchSettings settings() const;
  // The square the preview shows now (border included).
  const Bitmap& previewPicture() const { return preview_; }
  PreviewSquareOrigin previewOrigin() const { return origin_; }
  // Computes the preview now (the timer does it shortly after a slider moves).
  void refreshPreview();
  // "Apply changes": the settings on the whole source, one history step, then closes.
  void applyChanges();
  // "Automatic color vibrancy": the boost on the source, one history step, then closes.
  void applyVibrancy();
  // "Reset values": every slider to 0.
  void resetValues();

 signals:
  // The source was changed and stored in the history.
  void sourceChanged();
  // An adjustment could not be made (memory ran out); nothing changed.
  void failed(const QString& message);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void retranslate();
  QSlider* addSlider(const char* name, int limitLow, int limitHigh, int row);
  void showSquare(bool adjusted);
  void setBusy(bool busy);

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
};

}  // namespace velloria
