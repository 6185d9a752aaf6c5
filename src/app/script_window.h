// The script window: a grid of steps (styles with their parameters, picture commands) that
// is edited, loaded and saved as a ".vls" file and run step by step through the main
// window's drawing run, docked to the left of the parameters window.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/run_progress.h"
#include "engine/script.h"
#include "engine/script_runner.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velloria {

class MainWindow;
class ParametersWindow;

class ScriptWindow : public QWidget {
  Q_OBJECT
 public:
  // Starts with the default script.
  explicit ScriptWindow(MainWindow& main);
  ~ScriptWindow() override;

  const Script& script() const { return script_; }
  // The grid shows `script`; the first step row becomes current.
  void setScript(const Script& script);
  // The grid's current step row (1 is the first row below the header).
  int currentRow() const;
  void setCurrentRow(int row);
  ScriptStore& store() { return store_; }

  // The questions the window asks; the real dialogs unless a test answers them.
  // The file to load, or to save to (empty: cancelled).
  std::function<QString(QWidget* parent, const QString& folder)> chooseScriptToLoad;
  std::function<QString(QWidget* parent, const QString& folder)> chooseScriptToSave;
  // The new size of a picture for the resize commands, `proposed` first (empty: cancelled).
  std::function<std::optional<QSize>(QWidget* parent, QSize proposed)> askSize;

  // --- Editing (the menus and the grid's popup) ---
  void newScript();    // asks first; empties every step row
  void clearScript();  // asks first; empties every row, the header row too
  void loadScript();
  void saveScript();
  // The current row becomes the parameters window's style with its visible sliders; the
  // next row becomes current.
  void addCurrentEffect();
  // The current row becomes `command` (the resize commands ask for the size first).
  void addCommand(ScriptCommand command);
  void deleteLine();
  void insertLine();
  // Moves the current row one up (-1) or down (+1); the moved row stays current.
  void moveLine(int step);
  // Shows the window left of the parameters window without taking the focus.
  void showBesideParameters();

  // --- Running ---
  // Runs every step in row order; the window goes on when each drawing run has ended.
  void runScript();
  // Stops the drawing run that is going on and the rest of the script.
  void stopScript();
  bool running() const { return running_; }
  // Seeds the run context's generator once at the start of the next run, as
  // `velloria-cli script --seed` does, so the run can be repeated exactly.
  void seedNextRun(uint32_t seed) { nextSeed_ = seed; }

 signals:
  // The script ended: Completed, Stopped or Failed.
  void scriptFinished(velloria::RunStatus status);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void retranslate();
  void buildMenus();
  void buildGridMenu();
  void showScript();
  void showRow(int row);
  void onCellChanged(int tableRow, int column);
  void onCellClicked(int tableRow, int column);
  // The parameters window shows the style (or stop percentage) of a row after a value of it
  // was typed.
  void showRowInParameters(int row);
  void followParameters();
  ParametersWindow* parameters() const;
  void setEditingEnabled(bool enabled);

  // script_window_run.cpp
  void runSteps();
  // Starts the drawing run of the current style step (or of the final finishing pass).
  void startDrawing(bool finalPass);
  void onDrawingRunEnded();
  void finishScript(RunStatus status, const QString& error = {});

  MainWindow& main_;
  Script script_;
  ScriptStore store_;
  QMenuBar* menuBar_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QAction* newAction_ = nullptr;
  QAction* loadAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QToolButton* clearButton_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* runButton_ = nullptr;
  QMenu* gridMenu_ = nullptr;
  QAction* addEffectAction_ = nullptr;
  std::vector<std::pair<QAction*, ScriptCommand>> commandActions_;
  QAction* deleteLineAction_ = nullptr;
  QAction* insertLineAction_ = nullptr;
  QAction* moveUpAction_ = nullptr;
  QAction* moveDownAction_ = nullptr;
  QString folder_;              // where the last script was loaded or saved
  bool showingScript_ = false;  // the grid is being filled: its changes are not edits
  bool docking_ = false;        // a docking move is going on: it is not followed back
  bool docked_ = false;         // the window has been placed beside the parameters window

  // The run going on.
  bool running_ = false;
  bool stopAsked_ = false;
  bool finalPass_ = false;
  std::optional<uint32_t> nextSeed_;
  std::unique_ptr<ScriptRun> run_;
  std::vector<ScriptStep> steps_;
  size_t nextStep_ = 0;
  bool waitingForRun_ = false;  // a drawing run of the script goes on
};

}  // namespace velloria
