#include "parameters/brush_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace velloria {

// Builds the BrushDialogs whose three callbacks open the standard Qt file-open, Yes/No question
// and warning dialogs.
BrushDialogs BrushDialogs::Qt() {
  BrushDialogs dialogs;
  dialogs.chooseFiles = [](QWidget* parent, const QString& folder, const QString& filter,
                           bool multiple) {
    if (multiple) return QFileDialog::getOpenFileNames(parent, QString(), folder, filter);
    const QString file = QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    // A cancelled single-file choice returns an empty list, the same as a cancelled multiple
    // choice.
    return file.isEmpty() ? QStringList() : QStringList{file};
  };
  dialogs.askYesNo = [](const QString& question) {
    // No owner, above every window.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velloria"), question,
                    QMessageBox::Yes | QMessageBox::No);
    box.setWindowFlag(::Qt::WindowStaysOnTopHint);
    // Any way of closing the box other than Yes counts as false.
    return box.exec() == QMessageBox::Yes;
  };
  dialogs.refuse = [](QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, QStringLiteral("Velloria"), message);
  };
  return dialogs;
}

}  // namespace velloria
