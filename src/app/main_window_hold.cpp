// The commands a drawing run holds: while a worker draws, the workspace, the history and
// the parameters belong to it, so every command that would change them (or read the
// pictures it is drawing) is disabled, with the reason in its hint, and comes back as it
// was when the run has ended.
#include <QAction>
#include <array>

#include "app/main_window.h"
#include "i18n/qt_text.h"

namespace velloria {

namespace {
constexpr std::array kHeldCommands = {"OpenPicture",
                                      "SaveDrawing",
                                      "Undo",
                                      "Redo",
                                      "CopyDrawing",
                                      "PasteImage",
                                      "SwapImages",
                                      "SetWallpaper",
                                      "RetouchSource",
                                      "ResizeSource",
                                      "RotateRight",
                                      "RotateLeft",
                                      "AutomaticContrast",
                                      "InvertColours",
                                      "DrawingParameters",
                                      "AddText",
                                      "Batch",
                                      "Script",
                                      "Print"};
}  // namespace

void MainWindow::holdWorkspaceCommands(bool held) {
  if (held) {
    const QString heldHint = i18n::TrMessage("Not available while a drawing is being made");
    heldCommands_.clear();
    for (const char* name : kHeldCommands) {
      QAction* action = findChild<QAction*>(name);
      if (action == nullptr) continue;
      heldCommands_.push_back(
          {action, action->isEnabled(), action->toolTip(), action->statusTip()});
      action->setEnabled(false);
      action->setStatusTip(heldHint);
      action->setToolTip(heldHint);
    }
    return;
  }
  for (const HeldCommand& held : heldCommands_) {
    if (!held.action) continue;
    held.action->setEnabled(held.enabled);
    held.action->setToolTip(held.toolTip);
    held.action->setStatusTip(held.statusTip);
  }
  heldCommands_.clear();
}

}  // namespace velloria
