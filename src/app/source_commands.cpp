// "Modify source image" and "Resize source image...": the main window's side of the two
// source editing windows.
#include <QAction>

#include "app/main_window.h"
#include "app/window_commands.h"
#include "editing/resize_window.h"
#include "editing/source_retouch_window.h"

namespace velloria {

namespace {
// Opens a source editing window over the main window: a running preview stops and the
// parameters window steps aside until the editing window closes.
void OpenEditingWindow(MainWindow& main, QDialog& window) {
  if (main.commandsBusy() || window.isVisible()) return;
  main.runContext().StopRequested = true;
  if (QWidget* parameters = main.parametersWindow()) parameters->hide();
  window.show();
  window.raise();
  window.activateWindow();
}

void ConnectEditingWindow(MainWindow& main, QDialog& window) {
  QObject::connect(&window, &QDialog::finished, &main, [&main] { main.ShowParametersWindow(); });
}
}  // namespace

void InstallSourceCommands(MainWindow& main) {
  auto* retouch = new SourceRetouchWindow(main.state(), main.runContext(), &main);
  ConnectEditingWindow(main, *retouch);
  QObject::connect(retouch, &SourceRetouchWindow::sourceChanged, &main,
                   &MainWindow::ShowChangedPictures);
  QObject::connect(
      retouch, &SourceRetouchWindow::failed, &main,
      [&main, retouch](const QString& message) { main.dialogs().ShowError(retouch, message); });
  // While an apply computes, the workspace belongs to it.
  QObject::connect(retouch, &SourceRetouchWindow::applyStarted, &main,
                   [&main, retouch] { main.beginSideWork([retouch] { retouch->stopAndWait(); }); });
  QObject::connect(retouch, &SourceRetouchWindow::applyEnded, &main, &MainWindow::endSideWork);
  EnableCommand(main.findChild<QAction*>("RetouchSource"), &main,
                [&main, retouch] { OpenEditingWindow(main, *retouch); });

  auto* resize = new ResizeWindow(main.state(), &main);
  ConnectEditingWindow(main, *resize);
  QObject::connect(resize, &ResizeWindow::resized, &main, [&main] {
    // The new size is seen whole at 100 %.
    main.setZoom(100);
    main.ShowChangedPictures();
  });
  QObject::connect(resize, &ResizeWindow::failed, &main, [&main, resize](const QString& message) {
    main.dialogs().ShowError(resize, message);
    main.ShowChangedPictures();
  });
  EnableCommand(main.findChild<QAction*>("ResizeSource"), &main,
                [&main, resize] { OpenEditingWindow(main, *resize); });
}

}  // namespace velloria
