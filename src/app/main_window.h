// The main window (MainWindow): the source in the left pane, the drawing in the right pane,
// the menu, the icon bar and the status bar with the run display; owns the shared state,
// the one run context and the other windows.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/dialogs.h"
#include "app/startup_download.h"
#include "engine/app_state.h"
#include "engine/drawing_run.h"
#include "engine/intake.h"
#include "engine/quick_adjustments.h"
#include "engine/saving.h"
#include "engine/settings_file.h"
#include "i18n/languages.h"
#include "ui/gui_run_context.h"

class QAction;
class QMenu;
class QMenuBar;

namespace velloria {

class FullscreenView;
class IconBar;
class PicturePane;
class PictureView;
class StatusPanel;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // `dialogs` answers the modal questions (the real Qt dialogs when null). The start
  // pictures are loaded and stored as the first two history steps.
  explicit MainWindow(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
  ~MainWindow() override;

  AppState& state() { return state_; }
  GuiRunContext& runContext() { return ctx_; }
  Dialogs& dialogs() { return *dialogs_; }
  // The parameters window, once it exists (null before).
  QWidget* parametersWindow() const { return parametersWindow_; }

  // --- Commands (menu, keys, icons) ---
  void OpenPicture();
  void SaveDrawingAs();
  void CopyDrawing();
  void PasteFromClipboard();
  void SetAsWallpaper();
  void UndoStep();
  void RedoStep();
  void AutomaticContrast();
  void InvertImages();
  void Rotate(RotateDirection direction);
  void StartCrop();
  void SwapImages();
  void ShowParametersWindow();
  // The parameters window's icons after a Painting 4 run: the recorded strokes saved as
  // an SVG file, and the high-definition window that repaints them at a larger size.
  void ExportStrokesSvg();
  void ShowHighDefinitionWindow();
  // A side window changed the pictures and stored them in the history: the panes, the
  // status bar, undo and redo and the preview follow.
  void ShowChangedPictures() { refreshAfterHistoryStep(); }
  // True while a run or another picture command works; the commands then do nothing.
  bool commandsBusy() { return busy(); }
  // Files dropped on the source pane (only the first one is taken).
  void DropFiles(const QStringList& paths);
  // Opens the picture file `path` as the Open command does after its dialog (source,
  // drawing, history, panes), showing no message; false with the reason when it cannot.
  bool OpenPictureNamed(const QString& path, QString* error);
  // While another window takes Draw! for itself (the batch window choosing its style), the
  // parameters window's Draw! only closes that window and starts no run.
  void setDrawTakenElsewhere(bool taken) { drawTakenElsewhere_ = taken; }
  // The start-up argument: a picture, an http(s) address or a parameter file. An address
  // is downloaded beside the window (see startupDownload()).
  void LoadStartupArgument(const std::string& argument);
  // The start-up download while it runs or waits to be taken (null otherwise).
  StartupDownload* startupDownload() const { return download_; }

  // --- Drawing run ---
  // What Draw! does on the main window's side: stop what runs (a preview), arm the
  // one-shot run timer with 400 ms; the run starts after the next idle moment.
  void RequestDrawing(int delayMs = 400);
  // Starts a drawing run of the current style now, on a worker thread beside the window;
  // runFinished() is emitted when it has ended and the window shows its drawing. While it
  // runs, the worker owns the workspace and the parameter model: the panes show copies and
  // the commands that would change them are disabled. False (nothing started) while a run
  // is going on. Draw!, the start-up run and every window that draws start runs here.
  bool startDrawingRun(const DrawingRunOptions& options);
  // Starts a run of the current style now, as Draw! does once the run timer fires (false:
  // a run is going on). `scriptRunning`: the final finishing pass of a script.
  bool StartStyleRun(bool scriptRunning = false);
  // The stop-after percentage of the status bar and its marker.
  void ShowStopPercent(int percent);
  // Stops a run that is going on (no question asked) and waits until it has ended.
  void stopRunAndWait();
  // Seeds the program-wide generator right before the next run's style, as
  // `velloria-cli draw --seed` does, so that run can be repeated exactly (scripts, tests).
  void SeedNextRun(uint32_t seed) { nextRunSeed_ = seed; }
  // Work beside the window other than a drawing run (a retouch-brush stroke): the commands
  // that change the workspace are held and idle moments leave the run flags alone until
  // endSideWork(); `stopAndWait` ends the work at once (the window closes meanwhile).
  // Escape or Cancel during the work stops it and marks it cancelled.
  void beginSideWork(std::function<void()> stopAndWait);
  void endSideWork();
  bool sideWorkCancelled() const { return sideWorkCancelled_; }
  // "Interrupt process (ESC)".
  void CancelRun();
  // The run menu's "Save the drawing as..." while a run goes on.
  void SaveImageInProgress();
  // Escape during a run: the cancel question; OK stops the run.
  void EscapePressed();
  bool runActive() const { return runActive_; }
  const RunResult& lastRunResult() const { return lastRun_; }
  // The largest gap between two pump() calls in the last run, in ms.
  double lastRunLargestPumpGapMs() const { return lastRunGapMs_; }

  // --- Views ---
  int zoom() const { return zoom_; }
  void setZoom(int zoom);
  void CenterImages();
  void BoundImages();
  // The zoom that fits the narrower pane (at most 100 when `atMost100`).
  int FitZoomForPanes(bool atMost100) const;
  PictureView* sourceView() const;
  PictureView* drawingView() const;
  bool cropMode() const { return cropMode_; }
  QPoint glideVelocity() const { return velocity_; }
  bool glideRunning() const { return accelTimer_.isActive(); }
  FullscreenView* fullscreenView() const { return fullscreenView_; }

  // --- Language ---
  // The language submenu's choice: recorded for the settings file and applied to every
  // window at once.
  void ChooseLanguage(const i18n::Language& language);
  // At start, after the settings file was read: a first start ("void") takes the language
  // of the user's locale; then the recorded language is applied (an unknown name applies
  // nothing).
  void SelectStoredLanguage();

  // --- Settings file ---
  // Where the settings are read from and written to on quit (empty: not written).
  void setSettingsPath(const std::string& path) { settingsPath_ = path; }
  // Reads the settings file and applies folders, options and window bounds, then the
  // style, its parameters and the finishing options remembered from the last session.
  void LoadSettings();
  // The parameter file beside the settings file that keeps the last style, its parameters
  // and the finishing options between sessions (empty while no settings path is set).
  std::string rememberedWorkPath() const;
  // The drawing differs from what was last saved (or, before any save, from what the
  // pane showed when the source was taken): quitting asks whether to save it.
  bool drawingUnsaved() const;
  // The settings as they stand now (window bounds, folders, options).
  Settings CollectSettings() const;
  void ApplySettings(const Settings& settings);

 signals:
  // A drawing run ended (also when it was refused).
  void runFinished();
  // The source changed (opened, pasted, dropped, undone ...): the preview should follow.
  void sourceReplaced();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // main_window_texts.cpp: every text of the window in the current language.
  void retranslate();
  // main_window.cpp
  void buildMenus();
  void buildRunMenu();
  // An entry of `menu` named `name`; its caption comes from retranslate().
  QAction* addCommand(QMenu* menu, const QString& name, const QKeySequence& shortcut,
                      void (MainWindow::*slot)());
  void connectRunContext();
  void connectParametersWindow();
  void doLayout();
  void onIdle();
  bool handleKey(QKeyEvent* event, bool press);
  void sweepSplitter(int offset);
  // The parameters window's preview: computing now, and the base a run hands its result to.
  bool previewComputing();
  // Stops a preview computing beside the window and waits for it: the workspace is the
  // window's again.
  void settlePreview();
  Bitmap* previewBase();
  // main_window_views.cpp
  void connectViews();
  // Other work beside the window (not a drawing run) keeps the zoom as it is.
  bool zoomHeld() const;
  // The sizes of the source and the drawing the panes show.
  std::pair<QSize, QSize> paneSizes() const;
  void applyZoomSizes();
  void moveImages(int dx, int dy);
  void onViewPressed(PictureView* view, Qt::MouseButton button, QPoint local, QPoint global);
  void onViewMoved(PictureView* view, QPoint local, QPoint global);
  void onViewReleased(PictureView* view, Qt::MouseButton button, QPoint local);
  void onViewDoubleClicked(PictureView* view);
  void onGlideTick();
  void onIconPressed(int index, Qt::MouseButton button);
  void onIconReleased(int index, Qt::MouseButton button);
  void onContinuousZoomTick();
  // A zoom icon or keypad key pressed and released: held, the zoom glides; a click makes
  // one step as the right button does.
  void beginHeldZoom(int direction, int tickMs);
  void endHeldZoom();
  void finishCrop(PictureView* view, QPoint releaseLocal);
  void showContextMenu(PictureView* view, QPoint global);
  // Runs the menu action with this object name, when it exists and is enabled.
  void triggerCommand(const char* actionName);
  // main_window_commands.cpp
  void afterIntake(const IntakeResult& result, bool fitZoom, bool showParameters);
  void takeStartupDownload(const std::string& address, DownloadResult download);
  void showStatusOfSource();
  void refreshAfterHistoryStep();
  void updateUndoRedo();
  QString currentStyleName() const;
  // A run holds the workspace (true), or the workspace is free for a command: a preview
  // computing beside the window is stopped and waited for (false).
  bool busy();
  // main_window_run.cpp
  void onRunTimer();
  // The stop question; true when the user answers OK.
  bool askStopRun();
  void runDrawingNow();
  void onRefreshDrawing(const Bitmap& drawing);
  void finishDrawingRun();
  // The part of the drawing the pane shows, for the copies a running worker makes.
  void publishShownDrawingPart();
  // A run starts: `view` shows a copy of the part of `picture` on screen instead of the
  // picture itself.
  void showPartOnScreen(PictureView* view, const Bitmap& picture);
  // Disables (or enables again) the commands that would change the workspace or read the
  // pictures a run is drawing, with the reason in their hint.
  void holdWorkspaceCommands(bool held);
  void writeInBackground(std::shared_ptr<const Bitmap> drawing, int dpi, std::string path,
                         SaveFormat format);

  AppState state_;
  GuiRunContext ctx_;
  std::unique_ptr<Dialogs> dialogs_;

  QMenuBar* menuBar_ = nullptr;
  QMenuBar* runMenuBar_ = nullptr;  // the run menu, shown during a run
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  IconBar* iconBar_ = nullptr;
  PicturePane* sourcePane_ = nullptr;
  PicturePane* drawingPane_ = nullptr;
  QWidget* splitter_ = nullptr;
  StatusPanel* status_ = nullptr;
  FullscreenView* fullscreenView_ = nullptr;
  QPointer<QWidget> parametersWindow_;
  QPointer<StartupDownload> download_;

  QTimer runTimer_;       // the one-shot run timer
  QTimer idleTimer_;      // looks for idle moments
  QTimer accelTimer_;     // the glide
  QTimer heldZoomTimer_;  // continuous zoom

  int zoom_ = 100;
  bool runActive_ = false;
  uint64_t runNumber_ = 0;  // counts the runs, so a late copy of an earlier run is dropped
  // The pictures' sizes while a run goes on (the worker owns the workspace's).
  QSize runSourceSize_;
  QSize runDrawingSize_;
  RunResult lastRun_;
  std::optional<uint32_t> nextRunSeed_;
  double lastRunGapMs_ = 0;
  qint64 lastStandInMs_ = 0;
  std::thread runWorker_;
  std::atomic<bool> runDone_{false};
  RunResult workerResult_;  // written by the worker before runDone_
  // The cancel question was answered OK during a run: the parameters window comes back
  // when the run has ended (it must not change the parameters the run reads).
  bool parametersAfterRun_ = false;
  // Each held command as it was before the run.
  struct HeldCommand {
    QPointer<QAction> action;
    bool enabled;
    QString toolTip;
    QString statusTip;
  };
  std::vector<HeldCommand> heldCommands_;
  QThreadPool savePool_;  // writes of the image in progress

  bool panning_ = false;
  QPoint lastPointer_;
  QPoint velocity_;
  int zoomDirection_ = -1;
  int zoomStep_ = 1;
  int zoomTickMs_ = 10;
  bool zoomKeyHeld_ = false;

  // The recorded brushstrokes belong to the drawing they made: any other change of the
  // pictures forgets them and hides the high-definition and SVG icons.
  void forgetRecordedStrokes();
  // The drawing shown now counts as saved (after a save, or a new source).
  void markDrawingSaved();
  // Quitting: the questions about a run going on and an unsaved drawing; false keeps the
  // window open.
  bool mayClose();
  // The save dialog (opening with the type last chosen), the format the typed name asks
  // for, the write and its error message; true when the file was written.
  bool saveThroughDialog(const std::string& proposed,
                         const std::function<bool()>& confirmOverwrite);
  void saveRememberedWork();
  void loadRememberedWork();

  size_t savedDrawingHash_ = 0;
  // The type last chosen in the save dialog (1 JPEG, 2 PNG, 3 BMP).
  int lastSaveFilter_ = 1;

  bool cropMode_ = false;
  bool selecting_ = false;
  PictureView* cropView_ = nullptr;
  QPoint cropPress_;

  std::string settingsPath_;
  Settings settings_;
  bool drawTakenElsewhere_ = false;

  std::function<void()> stopSideWork_;  // set while side work goes on
  bool sideWorkCancelled_ = false;
};

}  // namespace velloria
