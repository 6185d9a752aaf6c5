// A main window shown on the offscreen platform, with scripted answers to its dialogs.
#pragma once

#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "windows/scripted_dialogs.h"

struct ShownMainWindow {
  ScriptedDialogs* dialogs = new ScriptedDialogs;
  velloria::MainWindow form{std::unique_ptr<velloria::Dialogs>(dialogs)};
  ShownMainWindow() {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qFatal("main window not exposed");
  }
};
