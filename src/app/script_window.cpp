/*
 * Shows a script in a table, lets the user edit it, and runs or stops it. The Script object
 * script_ holds the data, and the grid mirrors it: script row r is table row r - 1, so script row
 * 0 is never shown. While showRow fills cells, showingScript_ keeps the grid's own cellChanged
 * signals from writing back into script_. Typed cells, the grid's context menu and the menu bar
 * change script_ and then redraw the rows they touched; a typed row is also sent to the main
 * window's parameters. While running_, the editing commands return at once. The window keeps to
 * the left of the parameters window: a move of either one drags the other, and docking_ stops the
 * two moves from feeding each other.
 */
#include "app/script_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/main_window.h"
#include "i18n/qt_text.h"
#include "parameters/parameters_window.h"

namespace velloria {

namespace {

using i18n::Text;

// Height of every grid row; the vertical header is set to Fixed, so rows cannot be resized.
constexpr int kRowHeight = 19;
constexpr int kPictogramSize = 34;
// The value columns follow the name column 0; the constructor and retranslate size and label them
// from this count.
constexpr int kValueColumns = kParamCount;  // columns 1..5

// The clear pictogram: a sheet with a red cross over it.
QIcon ClearPictogram() {
  QPixmap picture(kPictogramSize, kPictogramSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(90, 90, 90), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(7.5, 4.5, 18, 25));
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  // Draws four grey text lines at y 10, 14, 18 and 22 inside the sheet, under the cross.
  for (int y = 10; y <= 24; y += 4) painter.drawLine(QPointF(11, y), QPointF(22, y));
  painter.setPen(QPen(QColor(200, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(16, 15), QPointF(29, 28));
  painter.drawLine(QPointF(29, 15), QPointF(16, 28));
  return QIcon(picture);
}

QString AskScriptToLoad(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, QString(), folder,
                                      i18n::TrMessage("Velloria script file") + " (*.vls)");
}

QString AskScriptToSave(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QString(), folder,
                     i18n::TrMessage("Velloria script file") + " (*.vls)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // setDefaultSuffix takes the suffix without its leading dot, which mid(1) removes.
  dialog.setDefaultSuffix(QString(kScriptFileExtension).mid(1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

std::optional<QSize> AskPictureSize(QWidget* parent, QSize proposed) {
  const QString title = i18n::TrMessage("Resize image");
  bool ok = false;
  // Each dimension is asked for separately, from 1 up to its maximum, starting at the proposed
  // size. Cancelling either dialog returns nullopt.
  const int width = QInputDialog::getInt(parent, title, i18n::TrMessage("x = "), proposed.width(),
                                         1, kMaxPictureWidth, 1, &ok);
  if (!ok) return std::nullopt;
  const int height = QInputDialog::getInt(parent, title, i18n::TrMessage("y = "), proposed.height(),
                                          1, kMaxPictureHeight, 1, &ok);
  if (!ok) return std::nullopt;
  return QSize(width, height);
}

bool IsResize(ScriptCommand command) {
  return command == ScriptCommand::ResizeSource || command == ScriptCommand::ResizeDrawing;
}

}  // namespace

ScriptWindow::ScriptWindow(MainWindow& main)
    : QWidget(&main, Qt::Tool), main_(main), script_(DefaultScript()) {
  // The dialogs are reached through these members, so the load, save and size questions can be
  // replaced without changing the methods that use them.
  chooseScriptToLoad = AskScriptToLoad;
  chooseScriptToSave = AskScriptToSave;
  askSize = AskPictureSize;
  setObjectName("ScriptWindow");
  // Showing this window does not take the focus from the window the user is working in.
  setAttribute(Qt::WA_ShowWithoutActivating);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buildMenus();
  layout->setMenuBar(menuBar_);

  auto* tools = new QWidget(this);
  auto* toolsLayout = new QHBoxLayout(tools);
  toolsLayout->setContentsMargins(4, 2, 4, 2);
  clearButton_ = new QToolButton(tools);
  clearButton_->setObjectName("ClearScript");
  clearButton_->setIcon(ClearPictogram());
  clearButton_->setIconSize(QSize(kPictogramSize - 4, kPictogramSize - 4));
  clearButton_->setFixedSize(kPictogramSize, kPictogramSize);
  clearButton_->setAutoRaise(true);
  connect(clearButton_, &QToolButton::clicked, this, &ScriptWindow::clearScript);
  toolsLayout->addWidget(clearButton_);
  toolsLayout->addStretch();
  layout->addWidget(tools);

  grid_ = new QTableWidget(this);
  grid_->setObjectName("ScriptGrid");
  grid_->setColumnCount(kScriptColumns);
  // The hidden code column is left out of the width computed at the end of the constructor.
  grid_->setColumnHidden(kScriptCodeColumn, true);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // setEditingEnabled(true) restores these same triggers.
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Column widths are counted in widths of the letter A: 45 for the name column and 5 for each
  // value column.
  const int letter = grid_->fontMetrics().horizontalAdvance(QLatin1Char('A'));
  grid_->setColumnWidth(0, 45 * letter);
  for (int column = 1; column <= kValueColumns; ++column) grid_->setColumnWidth(column, 5 * letter);
  layout->addWidget(grid_, 1);
  connect(grid_, &QTableWidget::cellChanged, this, &ScriptWindow::onCellChanged);
  connect(grid_, &QTableWidget::cellClicked, this, &ScriptWindow::onCellClicked);
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { gridMenu_->popup(grid_->viewport()->mapToGlobal(at)); });

  auto* runPanel = new QWidget(this);
  runPanel->setObjectName("RunPanel");
  runPanel->setAutoFillBackground(true);
  QPalette dark = runPanel->palette();
  dark.setColor(QPalette::Window, QColor(35, 35, 35));
  dark.setColor(QPalette::Button, QColor(35, 35, 35));
  dark.setColor(QPalette::ButtonText, Qt::white);
  runPanel->setPalette(dark);
  auto* runLayout = new QHBoxLayout(runPanel);
  runLayout->setContentsMargins(4, 4, 4, 4);
  runButton_ = new QPushButton(runPanel);
  runButton_->setObjectName("RunScript");
  runButton_->setFlat(true);
  runButton_->setPalette(dark);
  QFont runFont = runButton_->font();
  runFont.setPixelSize(15);
  runButton_->setFont(runFont);
  connect(runButton_, &QPushButton::clicked, this, [this] {
    if (running_) {
      stopScript();
    } else {
      runScript();
    }
  });
  runLayout->addWidget(runButton_);
  layout->addWidget(runPanel);

  buildGridMenu();
  // The end of a run is handled once the main window has finished with it.
  connect(&main_, &MainWindow::runFinished, this,
          [this] { QTimer::singleShot(0, this, &ScriptWindow::onDrawingRunEnded); });
  // Row numbers up to the largest script; the window shows every column without scrolling.
  const int numbersWidth = grid_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 6;
  grid_->verticalHeader()->setFixedWidth(numbersWidth);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Adds up the visible parts: row numbers, the name and value columns, room for the vertical
  // scroll bar, and the frame. With a 7-pixel A, the name column alone adds 315.
  const int gridWidth = numbersWidth + 45 * letter + kValueColumns * 5 * letter +
                        grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                        2 * grid_->frameWidth() + 2;
  resize(gridWidth, 520);
  showScript();
  retranslate();
}

ScriptWindow::~ScriptWindow() = default;

void ScriptWindow::buildMenus() {
  menuBar_ = new QMenuBar(this);
  newAction_ = menuBar_->addAction(QString(), this, &ScriptWindow::newScript);
  newAction_->setObjectName("NewScript");
  loadAction_ = menuBar_->addAction(QString(), this, &ScriptWindow::loadScript);
  loadAction_->setObjectName("LoadScript");
  saveAction_ = menuBar_->addAction(QString(), this, &ScriptWindow::saveScript);
  saveAction_->setObjectName("SaveScript");
}

void ScriptWindow::buildGridMenu() {
  gridMenu_ = new QMenu(this);
  gridMenu_->setObjectName("ScriptGridMenu");
  addEffectAction_ = gridMenu_->addAction(QString(), this, &ScriptWindow::addCurrentEffect);
  addEffectAction_->setObjectName("AddCurrentEffect");
  for (const ScriptCommandInfo& info : ScriptCommands()) {
    // The rotations have no entry: the main window's rotation commands cover them.
    if (info.code == ScriptCommand::RotateLeft || info.code == ScriptCommand::RotateRight) continue;
    const ScriptCommand code = info.code;
    QAction* action = gridMenu_->addAction(QString(), this, [this, code] { addCommand(code); });
    // Each object name carries the command's numeric code. commandActions_ keeps each action with
    // its code so that retranslate can name it.
    action->setObjectName(QString("ScriptCommand%1").arg(static_cast<int>(code)));
    commandActions_.emplace_back(action, code);
  }
  gridMenu_->addSeparator();
  deleteLineAction_ = gridMenu_->addAction(QString(), this, &ScriptWindow::deleteLine);
  deleteLineAction_->setObjectName("DeleteLine");
  insertLineAction_ = gridMenu_->addAction(QString(), this, &ScriptWindow::insertLine);
  insertLineAction_->setObjectName("InsertLine");
  moveUpAction_ = gridMenu_->addAction(QString(), this, [this] { moveLine(-1); });
  moveUpAction_->setObjectName("MoveLineUp");
  moveUpAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  moveDownAction_ = gridMenu_->addAction(QString(), this, [this] { moveLine(+1); });
  moveDownAction_->setObjectName("MoveLineDown");
  moveDownAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  // The moves also work from the keyboard while the grid has the focus.
  grid_->addAction(moveUpAction_);
  grid_->addAction(moveDownAction_);
}

void ScriptWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::Script));
  newAction_->setText(i18n::Tr(Text::NewScript));
  loadAction_->setText(i18n::Tr(Text::LoadScript));
  saveAction_->setText(i18n::Tr(Text::SaveScript));
  clearButton_->setToolTip(i18n::TrMessage("Clear current script"));
  QStringList header{i18n::TrLabel(Text::ActionColumn)};
  for (int column = 1; column <= kValueColumns; ++column) header << QString::number(column);
  header << QString();
  grid_->setHorizontalHeaderLabels(header);
  // The caption depends on running_: "Stop script" during a run, "Run script" otherwise.
  runButton_->setText(running_ ? i18n::TrMessage("Stop script") : i18n::Tr(Text::RunScript));
  addEffectAction_->setText(i18n::Tr(Text::AddCurrentEffect));
  for (const auto& [action, code] : commandActions_)
    action->setText(
        i18n::Tr(static_cast<Text>(FindScriptCommand(static_cast<int>(code))->name.line)));
  deleteLineAction_->setText(i18n::Tr(Text::DeleteLine));
  insertLineAction_->setText(i18n::Tr(Text::InsertLine));
  moveUpAction_->setText(i18n::TrMessage("Move line up"));
  moveDownAction_->setText(i18n::TrMessage("Move line down"));
}

void ScriptWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void ScriptWindow::setScript(const Script& script) {
  script_ = script;
  showScript();
  // Whenever a script replaces the old one, the first script row is selected.
  setCurrentRow(1);
}

// Turns the grid's 0-based row into a script row. With no current cell the grid reports -1, which
// gives row 1.
int ScriptWindow::currentRow() const { return std::max(grid_->currentRow(), 0) + 1; }

void ScriptWindow::setCurrentRow(int row) {
  // Keeps the row within the shown rows 1..rows()-1. With rows() of 10, a request for 12 selects
  // row 9, which is table row 8. A script of one row still yields row 1.
  row = std::clamp(row, 1, std::max(script_.rows() - 1, 1));
  grid_->setCurrentCell(row - 1, 0);
}

void ScriptWindow::showScript() {
  showingScript_ = true;
  // One table row for each script row except row 0.
  grid_->setRowCount(script_.rows() - 1);
  for (int row = 1; row < script_.rows(); ++row) showRow(row);
  showingScript_ = false;
}

void ScriptWindow::showRow(int row) {
  // The caller's flag is restored on exit, so a showRow called inside showScript leaves the guard
  // on until showScript ends.
  const bool wasShowing = std::exchange(showingScript_, true);
  for (int column = 0; column < kScriptColumns; ++column) {
    QTableWidgetItem* item = grid_->item(row - 1, column);
    // Each cell's item is made once. Only the value columns are editable and right-aligned, so the
    // name column changes only through the menu.
    if (item == nullptr) {
      item = new QTableWidgetItem;
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (column >= 1 && column <= kValueColumns) {
        flags |= Qt::ItemIsEditable;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      item->setFlags(flags);
      grid_->setItem(row - 1, column, item);
    }
    item->setText(QString::fromStdString(script_.cell(column, row)));
  }
  showingScript_ = wasShowing;
}

void ScriptWindow::onCellChanged(int tableRow, int column) {
  if (showingScript_) return;
  const int row = tableRow + 1;
  // Stores the trimmed text, then sends the edited row to the parameters so that its effect is
  // shown.
  script_.setCell(column, row, grid_->item(tableRow, column)->text().trimmed().toStdString());
  showRowInParameters(row);
}

void ScriptWindow::onCellClicked(int tableRow, int column) {
  // The name column offers what the row can become.
  if (column == 0 && !running_) {
    grid_->setCurrentCell(tableRow, 0);
    gridMenu_->popup(QCursor::pos());
  }
}

void ScriptWindow::showRowInParameters(int row) {
  // Rebuilds the steps of the whole script to find the one on this row. A row that yields no step,
  // such as an empty one, changes nothing.
  const std::vector<ScriptStep> steps = ScriptSteps(script_);
  const auto step =
      std::find_if(steps.begin(), steps.end(), [row](const ScriptStep& s) { return s.row == row; });
  if (step == steps.end()) return;
  if (step->kind == ScriptStepKind::Command) {
    // StopNextAfter is the only command that reaches the main window. Its first value, clamped to
    // 0..100 and taken as 0 when blank, becomes the stop percent.
    if (step->code == static_cast<int>(ScriptCommand::StopNextAfter))
      main_.ShowStopPercent(
          static_cast<int>(std::clamp<int64_t>(step->values[0].value_or(0), 0, 100)));
    return;
  }
  // Style rows leave the parameters untouched while the main window's commands are busy.
  if (main_.commandsBusy()) return;
  ParameterModel& model = main_.state().model;
  model.SelectedPosition = ScriptStylePosition(step->code);
  if (ParametersWindow* window = parameters()) {
    // The style switch goes through the parameters window when there is one, and directly through
    // the model otherwise.
    window->applyStyleSwitch();
  } else {
    model.ApplyStyleSwitch();
  }
  for (int slot = 0; slot < kParamCount; ++slot) {
    // A blank value keeps the slot's current setting. A given value is clamped into int32 range,
    // so 5000000000 becomes 2147483647.
    if (step->values[slot])
      model.SetSliderValue(slot, static_cast<int32_t>(std::clamp<int64_t>(*step->values[slot],
                                                                          INT32_MIN, INT32_MAX)));
  }
  if (ParametersWindow* window = parameters()) window->showModel();
}

void ScriptWindow::newScript() {
  // After the user confirms, rows 1 onward are blanked; row 0 is left as it was.
  if (running_ ||
      !main_.dialogs().AskOkCancel(this, QString(), i18n::TrLabel(Text::NewScriptQuestion)))
    return;
  for (int row = 1; row < script_.rows(); ++row)
    for (int column = 0; column < kScriptColumns; ++column) script_.setCell(column, row, {});
  showScript();
  setCurrentRow(1);
}

void ScriptWindow::clearScript() {
  if (running_ ||
      !main_.dialogs().AskOkCancel(this, QString(),
                                   i18n::TrMessage("Are you sure you want to clear this script?")))
    return;
  // Unlike newScript, this starts at row 0, so the row the grid does not show is blanked as well.
  for (int row = 0; row < script_.rows(); ++row)
    for (int column = 0; column < kScriptColumns; ++column) script_.setCell(column, row, {});
  showScript();
  setCurrentRow(1);
}

void ScriptWindow::loadScript() {
  if (running_) return;
  const QString path = chooseScriptToLoad(this, folder_);
  if (path.isEmpty()) return;
  // The folder is remembered as soon as a file is chosen, even if reading that file then fails.
  folder_ = QFileInfo(path).absolutePath();
  const ScriptReadResult read = LoadScriptFile(path.toStdString());
  if (!read.script) {
    main_.dialogs().ShowError(this, i18n::TrMessage("The script %1 could not be read.\n%2")
                                        .arg(path, QString::fromStdString(read.error)));
    return;
  }
  setScript(*read.script);
  std::vector<std::string> messages = read.messages;
  // The remarks from reading are joined by those found while building the steps. All of them
  // appear in one message, after the script is already in place.
  ScriptSteps(script_, &messages);
  if (!messages.empty()) {
    QStringList lines;
    for (const std::string& message : messages) lines << QString::fromStdString(message);
    main_.dialogs().ShowMessage(this,
                                i18n::TrMessage("The script %1 was read with these remarks:\n%2")
                                    .arg(path, lines.join('\n')));
  }
}

void ScriptWindow::saveScript() {
  const QString chosen = chooseScriptToSave(this, folder_);
  if (chosen.isEmpty()) return;
  QString path = chosen;
  // Handles a chooser that returns a bare name: "night" gets the script extension appended, while
  // a name with any suffix is kept as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += kScriptFileExtension;
  folder_ = QFileInfo(path).absolutePath();
  std::string error;
  // There is no running_ check here, so saving works during a run. A failure shows the engine's
  // error text, translated.
  if (!SaveScriptFile(path.toStdString(), script_, error)) {
    main_.dialogs().ShowError(this, i18n::TrMessage("The script could not be saved as %1.\n%2")
                                        .arg(path, i18n::TrEngine(error)));
  }
}

void ScriptWindow::addCurrentEffect() {
  if (running_) return;
  const ParameterModel& model = main_.state().model;
  const ParamRow params = model.CurrentParams();
  std::vector<std::optional<int32_t>> values(kParamCount);
  for (int slot = 0; slot < kParamCount; ++slot)
    if (model.RowVisible(slot)) values[slot] = params[slot];
  const int row = currentRow();
  script_.setStyleRow(row, model.CurrentStyleInfo(), values);
  showRow(row);
  // Moves down so that repeated additions fill consecutive rows; on the last row the selection
  // stays put.
  if (row + 1 < script_.rows()) setCurrentRow(row + 1);
}

void ScriptWindow::addCommand(ScriptCommand command) {
  if (running_) return;
  const int row = currentRow();
  int32_t first = 0;
  int32_t second = 0;
  if (IsResize(command)) {
    const Workspace& ws = main_.state().ws;
    const std::optional<QSize> size = askSize(this, QSize(ws.Source.width(), ws.Source.height()));
    // Cancelling the size dialog leaves the row unchanged. Commands other than the two resizes get
    // 0 for both values.
    if (!size || size->width() <= 0 || size->height() <= 0) return;
    first = size->width();
    second = size->height();
  }
  script_.setCommandRow(row, command, first, second);
  showRow(row);
  // A new StopNextAfter row takes effect at once; its value of 0 gives a stop percent of 0.
  if (command == ScriptCommand::StopNextAfter) showRowInParameters(row);
}

void ScriptWindow::deleteLine() {
  if (running_) return;
  const int row = currentRow();
  script_.deleteRow(row);
  // The rows below shift, so the whole grid is rebuilt. setCurrentRow then clamps the kept row
  // number into the new range.
  showScript();
  setCurrentRow(row);
}

void ScriptWindow::insertLine() {
  if (running_) return;
  const int row = currentRow();
  script_.insertRow(row);
  showScript();
  setCurrentRow(row);
}

void ScriptWindow::moveLine(int step) {
  if (running_) return;
  const int row = currentRow();
  const int target = row + step;
  // Row 0 and rows past the end are out of reach, so moving row 1 up or the last row down does
  // nothing.
  if (target < 1 || target >= script_.rows()) return;
  script_.swapRows(row, target);
  // Only the two swapped rows change, so only they are redrawn.
  showRow(row);
  showRow(target);
  setCurrentRow(target);
}

void ScriptWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && running_) {
    stopScript();
    return;
  }
  // Enter or Return runs the script only when no run is going, and Escape stops only a running
  // script; every other case goes on to QWidget.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !running_) {
    runScript();
    return;
  }
  QWidget::keyPressEvent(event);
}

ParametersWindow* ScriptWindow::parameters() const {
  return qobject_cast<ParametersWindow*>(main_.parametersWindow());
}

void ScriptWindow::showBesideParameters() {
  if (ParametersWindow* window = parameters()) {
    // The filter is registered again on every show, so moves of the parameters window reach
    // eventFilter.
    window->removeEventFilter(this);
    window->installEventFilter(this);
  }
  show();
  followParameters();
  raise();
}

void ScriptWindow::followParameters() {
  ParametersWindow* window = parameters();
  if (window == nullptr || !window->isVisible()) return;
  const QRect beside = window->frameGeometry();
  // docking_ keeps this move from being taken as a user's drag in moveEvent.
  docking_ = true;
  // Puts this window's frame just left of the parameters frame, with the tops level. With the
  // parameters at x 600 and this frame 500 wide, the window goes to x 100; with the parameters at
  // x 300, it is held at 0.
  move(std::max(0, beside.left() - frameGeometry().width()), beside.top());
  docking_ = false;
  docked_ = true;
}

void ScriptWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // On a show from anywhere else, the window docks only until it has docked once;
  // showBesideParameters docks it on every call.
  if (!docked_) followParameters();
}

void ScriptWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Dragged by the user: the parameters window keeps to its right side.
  ParametersWindow* window = parameters();
  // isActiveWindow separates a user's drag from moves made by code while the window is inactive,
  // and docking_ skips the moves that followParameters makes.
  if (docking_ || !isActiveWindow() || window == nullptr || !window->isVisible()) return;
  docking_ = true;
  // right() is the last pixel of this frame, so adding 1 puts the parameters window edge to edge
  // with it.
  window->move(frameGeometry().right() + 1, frameGeometry().top());
  docking_ = false;
}

bool ScriptWindow::eventFilter(QObject* watched, QEvent* event) {
  // The parameters window drags this window along.
  if (watched == parameters() && event->type() == QEvent::Move && isVisible() && !docking_)
    followParameters();
  // The event is never consumed; the parameters window still handles its own move.
  return QWidget::eventFilter(watched, event);
}

void ScriptWindow::setEditingEnabled(bool enabled) {
  // Locks or unlocks editing as a whole: the menu bar, the clear button, typing in the grid and
  // the grid menu. The run button is not touched here, so a run can still be stopped.
  menuBar_->setEnabled(enabled);
  clearButton_->setEnabled(enabled);
  grid_->setEditTriggers(enabled ? QAbstractItemView::DoubleClicked |
                                       QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
  gridMenu_->setEnabled(enabled);
}

}  // namespace velloria
