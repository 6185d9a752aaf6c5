// The main window's commands on the pictures: open, drop, paste, start-up argument, save,
// copy, wallpaper, undo and redo, the quick adjustments and swap. Each refuses to act while
// a run is going on, and a failure is told in a message box with the workspace unchanged.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <new>

#include "app/icon_bar.h"
#include "app/main_window.h"
#include "app/picture_pane.h"
#include "app/status_panel.h"
#include "app/wallpaper.h"
#include "engine/download.h"
#include "engine/parameter_files.h"
#include "engine/saving.h"
#include "engine/style_catalogue.h"
#include "i18n/qt_text.h"
#include "imaging/codecs/picture_io.h"
#include "parameters/style_texts.h"
#include "ui/qt_pictures.h"

namespace velloria {

namespace {

// Q and S convert between the engine's std::string and Qt's QString, in both directions.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Shows the wait cursor for the lifetime of the guard.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // Copying is deleted because Qt stacks override cursors: a copy's destructor would call
  // restoreOverrideCursor a second time and pop an override this guard never pushed.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// A drawing run or side work makes the window busy at once. Only when neither is active is
// settlePreview called, and then ctx_.Processing decides the answer.
bool MainWindow::busy() {
  if (runActive_ || stopSideWork_) return true;
  settlePreview();
  return ctx_.Processing;
}

// In the current language: the status bar and the proposed file name show what the style
// box shows.
QString MainWindow::currentStyleName() const {
  return StyleNameText(state_.model.CurrentStyleInfo());
}

void MainWindow::showStatusOfSource() {
  const Workspace& ws = state_.ws;
  // The text comes from the source's name, pixel size and DPI, so it changes only when the source
  // picture does.
  status_->setStatusText(
      Q(PictureStatusText(ws.SourceName, ws.SourceWidth, ws.SourceHeight, ws.SourceDpi)));
}

void MainWindow::updateUndoRedo() {
  const bool undo = state_.history.UndoEnabled();
  const bool redo = state_.history.RedoEnabled();
  undoAction_->setEnabled(undo);
  redoAction_->setEnabled(redo);
  // How much history is kept, shown in the status bar while Undo or Redo is pointed at.
  const History& history = state_.history;
  const QString kept = i18n::TrMessage("Undo history: %1 steps kept in %2 MB of %3 MB")
                           .arg(history.Position())
                           .arg((history.ByteSize() + (1 << 20) - 1) >> 20)
                           .arg(history.ByteBudget() >> 20);
  undoAction_->setStatusTip(kept);
  redoAction_->setStatusTip(kept);
  iconBar_->setUndoShown(undo);
  iconBar_->setRedoShown(redo);
}

// This is the common tail after a new source arrives. It copies the mean colours into ctx_, points
// both panes at the new pictures, resets zoom and history display, and marks the drawing as saved.
// OpenPicture fits zoom and shows parameters; paste shows parameters only; drop and the named and
// startup paths do neither.
void MainWindow::afterIntake(const IntakeResult& result, bool fitZoom, bool showParameters) {
  Workspace& ws = state_.ws;
  ctx_.MeanRed = ws.MeanRed;
  ctx_.MeanGreen = ws.MeanGreen;
  ctx_.MeanBlue = ws.MeanBlue;
  sourceView()->setPicture(&ws.Source);
  drawingView()->setPicture(&ws.Drawing);
  status_->setStatusText(Q(result.statusText));
  status_->setStyleName("");
  // The panes are sized at 100 % before setZoom chooses between the fitted zoom and 100.
  zoom_ = 100;
  applyZoomSizes();
  setZoom(fitZoom ? FitZoomForPanes(true) : 100);
  CenterImages();
  updateUndoRedo();
  forgetRecordedStrokes();
  markDrawingSaved();
  emit sourceReplaced();
  if (showParameters) ShowParametersWindow();
}

void MainWindow::OpenPicture() {
  if (busy()) return;
  if (parametersWindow_ && parametersWindow_->isVisible()) {
    // A visible parameters window is hidden and a stop is requested before the open dialog
    // appears.
    ctx_.StopRequested = true;
    parametersWindow_->hide();
  }
  const QString path = dialogs_->OpenPicture(this, Q(state_.ws.OpenFolder));
  // An empty path means the dialog was cancelled, and the workspace stays as it was.
  if (path.isEmpty()) return;
  IntakeResult result;
  {
    // The guard lives in its own block so the cursor is restored before any error box or the
    // refresh.
    WaitCursor wait;
    result = OpenPictureFile(state_.ws, S(path), state_.history);
  }
  if (!result.ok) {
    dialogs_->ShowError(
        this,
        i18n::TrMessage("The picture could not be opened.\n%1").arg(i18n::TrEngine(result.error)));
    return;
  }
  afterIntake(result, true, true);
}

void MainWindow::DropFiles(const QStringList& paths) {
  if (busy() || paths.isEmpty()) return;
  // Only the first dropped file is used, and its path is cut to 260 characters.
  const QString path = paths.first().left(260);
  IntakeResult result;
  {
    WaitCursor wait;
    result = DropImageFile(state_.ws, S(path), state_.history);
  }
  if (!result.ok) {
    dialogs_->ShowError(this, i18n::TrMessage("The dropped file could not be opened.\n%1")
                                  .arg(i18n::TrEngine(result.error)));
    return;
  }
  afterIntake(result, false, false);
}

// This refuses with false when busy and leaves error untouched. On a failed open it writes the
// translated engine text into error, if given, instead of showing a box.
bool MainWindow::OpenPictureNamed(const QString& path, QString* error) {
  if (busy()) return false;
  IntakeResult result;
  {
    WaitCursor wait;
    result = OpenPictureFile(state_.ws, S(path), state_.history);
  }
  if (!result.ok) {
    if (error) *error = i18n::TrEngine(result.error);
    return false;
  }
  afterIntake(result, false, false);
  return true;
}

void MainWindow::PasteFromClipboard() {
  if (busy()) return;
  const QImage image = QApplication::clipboard()->image();
  if (image.isNull()) {
    dialogs_->ShowError(this, i18n::TrMessage("The clipboard holds no picture to paste."));
    return;
  }
  IntakeResult result;
  // Converting or pasting a large clipboard picture can throw bad_alloc. It becomes
  // kPictureOutOfMemory and is reported by the same box as other paste failures.
  try {
    const Bitmap picture = FromQImage(image);
    result = PastePicture(state_.ws, &picture, state_.history);
  } catch (const std::bad_alloc&) {
    result.error = kPictureOutOfMemory;
  }
  if (!result.ok) {
    dialogs_->ShowError(
        this,
        i18n::TrMessage("The picture could not be pasted.\n%1").arg(i18n::TrEngine(result.error)));
    return;
  }
  afterIntake(result, false, true);
}

void MainWindow::LoadStartupArgument(const std::string& argument) {
  switch (ClassifyStartupArgument(argument)) {
    case StartupArgument::Ignored:
      return;
    case StartupArgument::ParameterFile: {
      // Extras read from the parameter file are not used further here.
      ParameterFileExtras extras;
      std::string error;
      if (!LoadParameterFile(argument, state_.model, extras, error)) {
        dialogs_->ShowError(this, i18n::TrEngine(error));
      }
      return;
    }
    case StartupArgument::Address:
      // Any earlier download object is released with deleteLater before the new one replaces it.
      // The second callback lets the download ask whether the window is idle, through busy().
      if (download_) download_->deleteLater();
      download_ = new StartupDownload(
          argument, this,
          [this, argument](DownloadResult download) {
            takeStartupDownload(argument, std::move(download));
          },
          [this] { return !busy(); });
      return;
    // Only a picture argument falls out of the switch to the load below.
    case StartupArgument::Picture:
      break;
  }
  IntakeResult result;
  {
    WaitCursor wait;
    result = LoadImageAtStartup(state_.ws, argument, state_.history);
  }
  if (!result.ok) {
    dialogs_->ShowError(this, i18n::TrMessage("The picture could not be opened: %1\n%2")
                                  .arg(Q(argument), i18n::TrEngine(result.error)));
    return;
  }
  afterIntake(result, false, false);
}

void MainWindow::takeStartupDownload(const std::string& address, DownloadResult download) {
  // The download object is released first, whatever the outcome, and a cancelled download ends
  // without a message.
  download_->deleteLater();
  download_ = nullptr;
  if (download.cancelled) return;
  IntakeResult result;
  if (download.ok()) {
    // The downloaded bitmap is moved into the workspace under kDefaultSourceName.
    result = TakeSourcePicture(state_.ws, std::move(download.bitmap), state_.history,
                               kDefaultSourceName);
  } else {
    result.error = download.error;
  }
  if (!result.ok) {
    dialogs_->ShowError(this, i18n::TrMessage("The picture could not be downloaded from %1\n%2")
                                  .arg(Q(address), i18n::TrEngine(result.error)));
    return;
  }
  afterIntake(result, false, false);
}

bool MainWindow::saveThroughDialog(const std::string& proposed,
                                   const std::function<bool()>& confirmOverwrite) {
  Workspace& ws = state_.ws;
  const std::string offered =
      WithFormatExtension(proposed, static_cast<SaveFormat>(lastSaveFilter_));
  const SaveChoice choice =
      dialogs_->SavePicture(this, Q(ws.SaveFolder), Q(offered), lastSaveFilter_);
  if (choice.name.isEmpty()) return false;
  // "name.png" typed while the type box says JPEG is a PNG: the typed extension wins.
  const SaveFormat format =
      FormatOfTypedName(S(choice.name), static_cast<SaveFormat>(std::clamp(choice.filter, 1, 3)));
  // The chosen format is remembered so the next dialog offers the same type.
  lastSaveFilter_ = static_cast<int>(format);
  const SaveResult result = SaveDrawing(ws, S(choice.name), format, confirmOverwrite);
  // A result that is not written but has no error text shows no box; the caller just gets false.
  if (!result.written && !result.error.empty()) {
    dialogs_->ShowError(this, i18n::TrMessage("The drawing could not be saved as %1.\n%2")
                                  .arg(Q(result.path), i18n::TrEngine(result.error)));
  }
  return result.written;
}

void MainWindow::SaveDrawingAs() {
  QApplication::processEvents();
  if (busy()) return;
  const Workspace& ws = state_.ws;
  // The parameters window is hidden during the dialog and shown again afterwards, whether or not
  // the file was written.
  const bool parametersShown = parametersWindow_ && parametersWindow_->isVisible();
  if (parametersShown) parametersWindow_->hide();
  const ParamRow p = state_.model.CurrentParams();
  const std::string proposed =
      ProposedSaveName(ws.SourceName, ws.SaveParametersInFilename, S(currentStyleName()),
                       {p[0], p[1], p[2], p[3], p[4]});
  const bool written = saveThroughDialog(
      proposed, [this] { return dialogs_->WarnOkCancel(this, "?", kOverwriteQuestion); });
  // Only a file actually written marks the drawing as saved.
  if (written) markDrawingSaved();
  if (parametersShown) parametersWindow_->show();
}

void MainWindow::CopyDrawing() {
  if (busy()) return;
  // Zoom is set to 100 before the copy; the clipboard gets the whole drawing converted to a
  // QImage.
  setZoom(100);
  QApplication::clipboard()->setImage(ToQImage(state_.ws.Drawing));
}

void MainWindow::SetAsWallpaper() {
  if (busy()) return;
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // When no documents folder is known, the home folder is used, and mkpath creates the folder if
  // it is missing.
  if (documents.isEmpty()) documents = QDir::homePath();
  QDir().mkpath(documents);
  const SaveResult saved = SaveWallpaperFile(state_.ws, S(documents));
  if (!saved.written) {
    dialogs_->ShowError(this, i18n::TrMessage("The wallpaper file could not be written.\n%1")
                                  .arg(i18n::TrEngine(saved.error)));
    return;
  }
  QString error;
  // Setting the desktop is a second step whose error text is already in Qt form, so it is not
  // passed through TrEngine.
  if (!SetDesktopWallpaper(Q(saved.path), &error)) dialogs_->ShowError(this, error);
}

void MainWindow::refreshAfterHistoryStep() {
  Workspace& ws = state_.ws;
  ws.UpdateSizes();
  ctx_.MeanRed = ws.MeanRed;
  ctx_.MeanGreen = ws.MeanGreen;
  ctx_.MeanBlue = ws.MeanBlue;
  showStatusOfSource();
  status_->setStyleName(Q(ws.DrawingCaption) + "   ");
  // Zoom goes to 100 and back to the level it had, so the zoom is applied afresh to the restored
  // pictures at the same level.
  const int saved = zoom_;
  setZoom(100);
  setZoom(saved);
  CenterImages();
  updateUndoRedo();
  sourceView()->setPicture(&ws.Source);
  drawingView()->setPicture(&ws.Drawing);
  forgetRecordedStrokes();
  emit sourceReplaced();
}

void MainWindow::UndoStep() {
  if (busy()) return;
  // A stop is requested before the step, and the refresh below runs even after a failed step so
  // the display matches whatever the history left.
  ctx_.StopRequested = true;
  std::string error;
  if (!state_.history.Undo(state_.ws, &error)) dialogs_->ShowError(this, i18n::TrEngine(error));
  refreshAfterHistoryStep();
}

void MainWindow::RedoStep() {
  if (busy()) return;
  ctx_.StopRequested = true;
  std::string error;
  if (!state_.history.Redo(state_.ws, &error)) dialogs_->ShowError(this, i18n::TrEngine(error));
  refreshAfterHistoryStep();
}

void MainWindow::AutomaticContrast() {
  if (busy()) return;
  {
    WaitCursor wait;
    AutomaticContrastSource(state_.ws, state_.history, ctx_);
  }
  // Contrast changes the source's mean colours, so they are copied into ctx_ again. Only the
  // source pane is repainted.
  ctx_.MeanRed = state_.ws.MeanRed;
  ctx_.MeanGreen = state_.ws.MeanGreen;
  ctx_.MeanBlue = state_.ws.MeanBlue;
  sourceView()->update();
  updateUndoRedo();
  forgetRecordedStrokes();
  emit sourceReplaced();
}

void MainWindow::InvertImages() {
  if (busy()) return;
  // The namespace qualifier is needed because the member InvertImages would otherwise hide the
  // free function of the same name.
  velloria::InvertImages(state_.ws, state_.history, ctx_);
  sourceView()->update();
  drawingView()->update();
  updateUndoRedo();
  forgetRecordedStrokes();
  emit sourceReplaced();
}

void MainWindow::Rotate(RotateDirection direction) {
  if (busy()) return;
  std::string error;
  if (!RotateImages(state_.ws, direction, state_.history, ctx_, &error)) {
    // A failure without error text shows nothing, and in either failure case the display is left
    // untouched.
    if (!error.empty()) dialogs_->ShowError(this, i18n::TrEngine(error));
    return;
  }
  // A rotation can swap width and height, so the zoom sizes, centring and the size shown in the
  // status are recomputed.
  applyZoomSizes();
  CenterImages();
  showStatusOfSource();
  updateUndoRedo();
  forgetRecordedStrokes();
  emit sourceReplaced();
}

void MainWindow::SwapImages() {
  if (busy()) return;
  // The swap is given the whole state, history included, and the panes are pointed at the
  // workspace pictures again.
  SwapSourceAndDrawing(state_);
  sourceView()->setPicture(&state_.ws.Source);
  drawingView()->setPicture(&state_.ws.Drawing);
  showStatusOfSource();
  // The style name is cleared when the pictures are swapped.
  status_->setStyleName("");
  applyZoomSizes();
  CenterImages();
  updateUndoRedo();
  forgetRecordedStrokes();
  emit sourceReplaced();
}

void MainWindow::ShowParametersWindow() {
  if (busy() || !parametersWindow_) return;
  // An explicit show clears the flag that would otherwise show the window once idle.
  state_.ws.ShowParametersWhenIdle = false;
  // A window minimised by the window manager comes back too.
  if (parametersWindow_->isMinimized())
    parametersWindow_->setWindowState(parametersWindow_->windowState() & ~Qt::WindowMinimized);
  parametersWindow_->show();
  parametersWindow_->raise();
  parametersWindow_->activateWindow();
  parametersWindow_->update();
}

}  // namespace velloria
