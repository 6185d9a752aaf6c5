// CustomBrushWindow, the custom brush window of Painting 4: loads the user's brush pictures,
// shows each one as it is made, and offers to turn every brush so that its body lies along
// the long side of its 2:1 frame (the optimise step). It closes itself 250 ms after the work.
#pragma once

#include <QDialog>
#include <QTimer>

#include "parameters/brush_dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velloria {

struct AppState;
class RunContext;

class CustomBrushWindow : public QDialog {
  Q_OBJECT
 public:
  CustomBrushWindow(AppState& state, RunContext& ctx, BrushDialogs& dialogs, QWidget* parent);

  // Opening from a parameter file: the brushes are loaded already, the window only
  // optimises (alpha 254 in the old window: no load dialog on activation).
  void setOptimiseOnly(bool only) { optimiseOnly_ = only; }
  // the load and optimise buttons.
  void loadBrushes();
  void optimiseBrushes();
  // Escape: the optimise loop stops after the brush it is working on.
  bool cancelled() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showBrush(const class Bitmap& brush, int index, int count);
  QString brushFolder() const;

  AppState& app_;
  RunContext& ctx_;
  BrushDialogs& dialogs_;
  QLabel* preview_;  // CustBrushPreview
  QLabel* counter_;
  QPlainTextEdit* memo_;  // the brush file names
  QPushButton* loadButton_;
  QPushButton* optimiseButton_;
  QTimer closeTimer_;
  QString brushDir_;  // BrushDir
  bool cancel_ = false;
  bool optimiseOnly_ = false;
};

}  // namespace velloria
