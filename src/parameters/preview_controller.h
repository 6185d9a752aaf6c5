// The preview of the drawing-parameters window: when it computes (the preview timer, the
// slider debounce, the texture refresh), panning and zooming its region, and the picture it
// shows. The computation itself is the engine's ComputePreview, run on a worker thread
// beside the window: the worker reads the workspace and its own copy of the parameters and
// computes into its own preview state; the pane keeps the last finished preview (the
// cursor over it says busy) until the new one is ready. At most one preview computes and
// one waits: a newer request stops the computing one at its next check, and the newest
// request is the one computed next.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/parameter_model.h"
#include "engine/preview.h"

namespace velloria {

class GuiRunContext;
struct AppState;

class PreviewController : public QObject {
  Q_OBJECT
 public:
  PreviewController(AppState& state, GuiRunContext& ctx, QWidget* window);
  ~PreviewController() override;

  PreviewState& state() { return preview_; }
  const PreviewView& view() const { return preview_.view; }
  PreviewView& view() { return preview_.view; }

  // Run the preview `ms` from now, or "+add (max limit)" from its current interval.
  void arm(int ms);
  void armMore(int add, int limit);
  void disarm();
  // The preview timer's interval; 0 while disarmed.
  int armedInterval() const { return interval_; }
  // A slider moved; the preview is armed 200 ms after the left button is up.
  void startDebounce();
  bool debouncing() const { return debounce_.isActive(); }
  // PreviewTimer: re-apply soften and texture to the preview base 250 ms from now.
  void startTextureRefresh();

  // Panning with the mouse on the preview (preview coordinates).
  void beginDrag(QPoint at);
  void dragTo(QPoint at);
  void endDrag();
  bool dragging() const { return dragging_; }
  // The hidden zoom slider moved to `position` (25..100).
  void zoomSliderMoved(int position);

  // Shows the raw source region at the current view (no style applied).
  void showRawRegion();
  // Updatetexture: soften and texture again on the preview base, then shown.
  void updateTexture();
  // Timer1Timer: computes the preview now if nothing keeps it from running.
  void runPreview();
  // A preview computes on the worker now.
  bool computing() const { return computing_; }
  // Stops a computing preview at its next check and waits for it (its result is dropped),
  // so the caller may change the workspace.
  void stopAndWait();
  // A working picture of the computing preview (the run context's live view).
  void showLive(const Bitmap& picture, int percent);

  // Whether the left mouse button is down; replaceable so tests can hold the button.
  std::function<bool()> leftButtonDown;

 signals:
  // The 220 x 220 picture to show; percent >= 0 while a computation reports progress.
  void pictureShown(const QImage& picture, int percent);
  // Right before a preview computes: the window shows the style's rows and extras.
  void previewStarting();
  // A preview finished computing and is shown (a stopped or superseded one is dropped).
  void previewComputed();
  // A preview starts or stops computing beside the window.
  void computingChanged(bool computing);

 private:
  void showPicture(const Bitmap& picture, int percent = -1);
  // The worker's preview has ended: its result is shown unless it was stopped or a newer
  // request waits, which then starts.
  void finishComputation();

  AppState& app_;
  GuiRunContext& ctx_;
  QWidget* window_;
  PreviewState preview_;
  QTimer previewTimer_;
  int interval_ = 0;
  QTimer debounce_;
  QTimer textureRefresh_;
  bool dragging_ = false;
  QPoint last_;
  std::thread worker_;
  bool computing_ = false;
  bool pending_ = false;  // a newer request waits for the computing preview to stop
  std::atomic<bool> workerDone_{false};
  ParameterModel workerModel_;  // the parameters the worker computes with
  PreviewState workerState_;    // the worker's result and base
};

}  // namespace velloria
