// The modal questions and file dialogs of the windows, behind one small interface so the
// window tests can answer them; the program uses QtDialogs, which shows the real ones.
#pragma once

#include <QString>

class QWidget;

namespace velloria {

// What the save dialog returned: the chosen name and the filter number (1 JPEG, 2 PNG,
// 3 BMP); an empty name means the dialog was cancelled.
struct SaveChoice {
  QString name;
  int filter = 1;
};

// The answers to "save the changed drawing?" when quitting.
enum class SaveQuestionAnswer { Save, Discard, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The open dialog for pictures; returns the chosen file or an empty text.
  virtual QString OpenPicture(QWidget* parent, const QString& folder) = 0;
  // The save dialog with the proposed name preselected and filter `filter` (1..3) chosen.
  virtual SaveChoice SavePicture(QWidget* parent, const QString& folder,
                                 const QString& proposedName, int filter) = 0;
  // The save dialog for the SVG export (filter "SVG files"); the chosen file or empty.
  virtual QString SaveSvg(QWidget* parent, const QString& folder) = 0;
  // The save dialog for printing into a PDF file (filter "PDF files"); the chosen file or empty.
  virtual QString SavePdf(QWidget* parent, const QString& folder) = 0;
  // A question with OK and Cancel (question icon); true for OK.
  virtual bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) = 0;
  // A warning with OK and Cancel (the overwrite question); true for OK.
  virtual bool WarnOkCancel(QWidget* parent, const QString& title, const QString& text) = 0;
  // Something went wrong: the reason, with an OK button.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // A plain notice with an OK button.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // Save, Don't save and Cancel, asked before a changed drawing would be lost.
  virtual SaveQuestionAnswer AskSaveChanges(QWidget* parent, const QString& text) = 0;
};

// The real dialogs (QFileDialog, QMessageBox).
class QtDialogs : public Dialogs {
 public:
  QString OpenPicture(QWidget* parent, const QString& folder) override;
  SaveChoice SavePicture(QWidget* parent, const QString& folder, const QString& proposedName,
                         int filter) override;
  QString SaveSvg(QWidget* parent, const QString& folder) override;
  QString SavePdf(QWidget* parent, const QString& folder) override;
  bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) override;
  bool WarnOkCancel(QWidget* parent, const QString& title, const QString& text) override;
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  SaveQuestionAnswer AskSaveChanges(QWidget* parent, const QString& text) override;
};

}  // namespace velloria
