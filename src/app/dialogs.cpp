/*
 * Shows the program's real file dialogs and message boxes through Qt's QFileDialog and
 * QMessageBox, each built on the stack, run modally with exec and read once it returns. The open,
 * SVG, PDF and picture-save dialogs follow one pattern: a folder is preselected only when it is
 * non-empty and exists, and a rejected dialog or one with no selected file yields an empty result.
 * The picture-save dialog converts between its filter number 1..3 and the filter text in both
 * directions through the shared SaveFilters list. The two OK/Cancel questions both go through
 * AskWithIcon and differ only in their icon.
 */
#include "app/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "i18n/qt_text.h"

namespace velloria {

namespace {

// The save dialog's filters in the order of their numbers 1..3.
const QStringList& SaveFilters() {
  // A function-local static, so the list is built on the first call and the same object is
  // returned each time; SavePicture needs the same texts for both selectNameFilter and indexOf.
  static const QStringList filters = {"JPG Image files (*.jpg *.jpeg)", "PNG Image files (*.png)",
                                      "BMP Image files (*.bmp)"};
  return filters;
}

// Runs a modal box with OK and Cancel that stays above other windows; OK is the default button, so
// Enter answers true, and any result other than OK gives false.
bool AskWithIcon(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

}  // namespace

QString QtDialogs::OpenPicture(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, i18n::TrLabel(i18n::Text::OpenPicture));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Both letter cases are listed, so files such as photo.JPG also match where filter matching is
  // case-sensitive.
  dialog.setNameFilter("Image files (*.bmp *.jpg *.jpeg *.png *.BMP *.JPG *.JPEG *.PNG)");
  // An empty or no longer existing folder leaves the dialog in its own default directory instead
  // of failing.
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  // Cancel or an empty selection returns a null QString, which callers take as no file chosen.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

namespace {

// A save dialog for one kind of file; the chosen file or an empty text.
QString AskSaveFile(QWidget* parent, const QString& title, const QString& filter,
                    const QString& suffix, const QString& folder) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter);
  // setDefaultSuffix adds the extension when the typed name has none, so strokes becomes
  // strokes.svg.
  dialog.setDefaultSuffix(suffix);
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtDialogs::SaveSvg(QWidget* parent, const QString& folder) {
  return AskSaveFile(parent, i18n::TrMessage("Save the brushstrokes as SVG"),
                     i18n::TrMessage("SVG files (*.svg)"), "svg", folder);
}

QString QtDialogs::SavePdf(QWidget* parent, const QString& folder) {
  return AskSaveFile(parent, i18n::TrMessage("Print to a PDF file"),
                     i18n::TrMessage("PDF files (*.pdf)"), "pdf", folder);
}

SaveChoice QtDialogs::SavePicture(QWidget* parent, const QString& folder,
                                  const QString& proposedName, int filter) {
  QFileDialog dialog(parent, i18n::TrLabel(i18n::Text::SaveDrawingAs));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(SaveFilters());
  // filter counts from 1 and the list from 0; value() falls back to the first filter for any
  // out-of-range number, so 0 or 4 preselect the JPG filter.
  dialog.selectNameFilter(SaveFilters().value(filter - 1, SaveFilters().first()));
  // The name rules of the program append the extension themselves.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  // The proposed name is placed in the name field, inside the folder set just above.
  dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  SaveChoice choice;
  choice.name = dialog.selectedFiles().first();
  // Choosing the PNG filter gives index 1 and so filter 2; indexOf returns -1 for a text not in
  // the list, which gives 0 here, and the next line raises that to 1.
  choice.filter = static_cast<int>(SaveFilters().indexOf(dialog.selectedNameFilter())) + 1;
  if (choice.filter < 1) choice.filter = 1;
  return choice;
}

bool QtDialogs::AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
  return AskWithIcon(parent, QMessageBox::Question, title, text);
}

bool QtDialogs::WarnOkCancel(QWidget* parent, const QString& title, const QString& text) {
  return AskWithIcon(parent, QMessageBox::Warning, title, text);
}

void QtDialogs::ShowError(QWidget* parent, const QString& text) {
  // Error and notice boxes carry the program name as their title and have only an OK button.
  QMessageBox::critical(parent, "Velloria", text);
}

void QtDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, "Velloria", text);
}

SaveQuestionAnswer QtDialogs::AskSaveChanges(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, "Velloria", text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Save is the default button, so Enter keeps the drawing.
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveQuestionAnswer::Save;
    case QMessageBox::Discard:
      return SaveQuestionAnswer::Discard;
    // Cancel and any other result, such as closing the box, count as Cancel, so the drawing is
    // dropped only on an explicit Discard.
    default:
      return SaveQuestionAnswer::Cancel;
  }
}

}  // namespace velloria
