// The main window as the window tests drive it: shown on the offscreen platform, its
// modal dialogs answered by ScriptedDialogs, and the moves most tests make.
#pragma once

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_window.h"
#include "engine/saving.h"
#include "engine/style_catalogue.h"
#include "windows/scripted_dialogs.h"

// Writes `picture` as a PNG into `dir` for a test to open.
inline QString WritePngFixture(const QTemporaryDir& dir, const QString& name,
                               const velloria::Bitmap& picture) {
  const QString path = dir.filePath(name);
  std::string error;
  if (!velloria::WritePicture(path.toStdString(), picture, velloria::SaveFormat::Png, 300,
                              &error)) {
    qFatal("fixture not written: %s", error.c_str());
  }
  return path;
}

struct MainWindowFixture {
  ScriptedDialogs* dialogs = new ScriptedDialogs;
  velloria::MainWindow form{std::unique_ptr<velloria::Dialogs>(dialogs)};
  MainWindowFixture() {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qFatal("main window not exposed");
  }
  QAction* action(const char* name) { return form.findChild<QAction*>(name); }
  QString label(const char* name) { return form.findChild<QLabel*>(name)->text(); }
  // "Open a picture" choosing `path`.
  void open(const QString& path) {
    dialogs->openAnswer = path;
    action("OpenPicture")->trigger();
  }
  // Starts a run of the current style as Draw! does and waits for it to end.
  bool drawNow() {
    QSignalSpy finished(&form, &velloria::MainWindow::runFinished);
    form.RequestDrawing();
    return finished.wait(120000);
  }
  // Selects `style`, moves one slider (when `slot` is 0..4) and draws.
  bool draw(int style, int slot = -1, int value = 0) {
    auto& model = form.state().model;
    model.SelectPosition(velloria::Style(style).styleListIndex);
    if (model.CurrentStyle != style) return false;
    if (slot >= 0) model.SetSliderValue(slot, value);
    return drawNow();
  }
};
