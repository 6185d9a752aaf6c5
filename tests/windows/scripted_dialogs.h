// A stand-in for the modal dialogs in window tests: answers from fields, and a record of
// what was asked and told.
#pragma once

#include <QStringList>
#include <functional>

#include "app/dialogs.h"

class ScriptedDialogs : public velloria::Dialogs {
 public:
  QString openAnswer;               // the file the open dialog "chooses"
  QString svgAnswer;                // the file the SVG save dialog "chooses"
  QString pdfAnswer;                // the file the PDF save dialog "chooses"
  velloria::SaveChoice saveAnswer;  // what the save dialog returns
  // What "save the changed drawing?" answers; Discard lets a window close unasked-for.
  velloria::SaveQuestionAnswer saveChangesAnswer = velloria::SaveQuestionAnswer::Discard;
  bool okAnswer = true;         // AskOkCancel
  bool overwriteAnswer = true;  // WarnOkCancel
  QStringList questions;        // title + "|" + text of every question
  QStringList warnings;
  QStringList errors;
  QStringList messages;
  QStringList proposedNames;  // what the save dialog proposed
  QList<int> offeredFilters;  // the type the save dialog opened with
  QStringList saveQuestions;  // every "save the changed drawing?" asked
  // Called while an OK/Cancel question is open (the moment a test acts in).
  std::function<void()> whileAsking;

  QString OpenPicture(QWidget*, const QString&) override { return openAnswer; }
  velloria::SaveChoice SavePicture(QWidget*, const QString&, const QString& proposed,
                                   int filter) override {
    proposedNames << proposed;
    offeredFilters << filter;
    return saveAnswer;
  }
  QString SaveSvg(QWidget*, const QString&) override { return svgAnswer; }
  QString SavePdf(QWidget*, const QString&) override { return pdfAnswer; }
  bool AskOkCancel(QWidget*, const QString& title, const QString& text) override {
    questions << title + "|" + text;
    if (whileAsking) whileAsking();
    return okAnswer;
  }
  bool WarnOkCancel(QWidget*, const QString& title, const QString& text) override {
    warnings << title + "|" + text;
    return overwriteAnswer;
  }
  void ShowError(QWidget*, const QString& text) override { errors << text; }
  void ShowMessage(QWidget*, const QString& text) override { messages << text; }
  velloria::SaveQuestionAnswer AskSaveChanges(QWidget*, const QString& text) override {
    saveQuestions << text;
    return saveChangesAnswer;
  }
};
