/*
 * Drives the batch window through three phases. In Idle, pictures come from the buttons, folder
 * choices or drops, and the output folder is chosen. In ChoosingParameters, the parameters window
 * is shown modal and the event filter catches its hiding. In Converting, BatchRunner's signals
 * move the bars and fill the tally. onFinished returns to Idle, drops converted and skipped rows
 * and writes the summary; outside Idle the inputs are disabled and each slot checks the phase
 * itself.
 */
#include "app/batch_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <algorithm>

#include "app/main_window.h"
#include "app/window_commands.h"
#include "engine/intake.h"
#include "i18n/qt_text.h"

namespace velloria {

namespace {

using i18n::Text;

// Shorthands between QString and std::string for the engine calls, which take std::string.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// A folder as the output field shows it: with a final separator.
QString WithSeparator(const QString& folder) {
  // Example: "/pics" becomes "/pics/", while "/pics/" stays as it is.
  return folder.endsWith('/') ? folder : folder + '/';
}

// Lists the readable files of `folder` by name, ignoring case, and keeps those
// IsLoadablePictureName accepts; subfolders are not entered.
QStringList PicturesOfFolder(const QString& folder) {
  QDir dir(folder);
  QStringList pictures;
  const QStringList names =
      dir.entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    if (IsLoadablePictureName(S(path))) pictures << path;
  }
  return pictures;
}

// The default pickers are Qt's multi-file dialog, filtered to jpg, png and bmp names in either
// case, and Qt's folder dialog; both return empty when the user cancels.
BatchWindow::Pickers QtPickers() {
  return {
      [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileNames(
            parent, i18n::TrLabel(Text::BatchAddFiles), folder,
            "All Image Files (*.jpg, *.png, *.bmp) (*.jpg *.jpeg *.png *.bmp *.JPG *.JPEG *.PNG "
            "*.BMP);;PNG Image Files (*.png *.PNG);;BMP Image Files (*.bmp *.BMP);;JPEG Image "
            "Files (*.jpg *.jpeg *.JPG *.JPEG)");
      },
      [](QWidget* parent, const QString& folder) {
        return QFileDialog::getExistingDirectory(parent, i18n::TrMessage("Select a directory"),
                                                 folder);
      }};
}

}  // namespace

// No parent widget: InstallBatchCommand deletes the window when the main window is destroyed.
BatchWindow::BatchWindow(MainWindow& main) : QWidget(nullptr), main_(main), pickers_(QtPickers()) {
  setObjectName("BatchWindow");
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  // Quitting the main window ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  build();
  connect(&runner_, &BatchRunner::fileStarted, this, &BatchWindow::onFileStarted);
  connect(&runner_, &BatchRunner::filePercent, fileBar_, &QProgressBar::setValue);
  connect(&runner_, &BatchRunner::fileEnded, this, &BatchWindow::onFileEnded);
  connect(&runner_, &BatchRunner::finished, this, &BatchWindow::onFinished);
  // The inputs are enabled for Idle, and every text is set from the current language, since build
  // leaves them empty.
  updateControls();
  retranslate();
}

BatchWindow::~BatchWindow() = default;

void BatchWindow::build() {
  // Column 0 holds the list (rows 1 to 4) and the full-width rows; column 1 holds the three list
  // buttons, kept at the top by the stretch of row 4.
  auto* grid = new QGridLayout(this);
  filesTitle_ = new QLabel(this);
  grid->addWidget(filesTitle_, 0, 0, 1, 2);

  list_ = new QListWidget(this);
  list_->setObjectName("BatchFiles");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // eventFilter handles drops and the Delete key: the viewport receives the drag events and the
  // list itself receives the key presses.
  list_->viewport()->setAcceptDrops(true);
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);
  grid->addWidget(list_, 1, 0, 4, 1);

  // Makes a named button wired to a slot of this window that takes no arguments; retranslate gives
  // it its text.
  auto makeButton = [this](const char* name, void (BatchWindow::*slot)()) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
  };
  addFilesButton_ = makeButton("BatchAddFiles", &BatchWindow::addFiles);
  addFolderButton_ = makeButton("BatchAddFolder", &BatchWindow::addFolder);
  removeButton_ = makeButton("BatchRemove", &BatchWindow::removeSelected);
  grid->addWidget(addFilesButton_, 1, 1);
  grid->addWidget(addFolderButton_, 2, 1);
  grid->addWidget(removeButton_, 3, 1);
  grid->setRowStretch(4, 1);

  folderTitle_ = new QLabel(this);
  grid->addWidget(folderTitle_, 5, 0, 1, 2);
  auto* folderRow = new QHBoxLayout;
  folderEdit_ = new QLineEdit(this);
  folderEdit_->setObjectName("BatchOutputFolder");
  connect(folderEdit_, &QLineEdit::editingFinished, this, &BatchWindow::outputFolderEdited);
  folderButton_ = new QToolButton(this);
  folderButton_->setObjectName("BatchChooseFolder");
  folderButton_->setText("...");
  connect(folderButton_, &QToolButton::clicked, this, &BatchWindow::chooseOutputFolder);
  folderRow->addWidget(folderEdit_);
  folderRow->addWidget(folderButton_);
  grid->addLayout(folderRow, 6, 0, 1, 2);

  overwriteBox_ = new QCheckBox(this);
  overwriteBox_->setObjectName("BatchOverwrite");
  grid->addWidget(overwriteBox_, 7, 0, 1, 2);

  currentFile_ = new QLabel(this);
  currentFile_->setObjectName("BatchCurrentFile");
  grid->addWidget(currentFile_, 8, 0, 1, 2);
  filesBar_ = new QProgressBar(this);
  filesBar_->setObjectName("BatchFilesDone");
  grid->addWidget(filesBar_, 9, 0, 1, 2);
  // Runs once filesBar_ exists and before fileBar_ is made, because it touches only list_ and
  // filesBar_.
  showListSize();
  fileBar_ = new QProgressBar(this);
  fileBar_->setObjectName("BatchFilePercent");
  fileBar_->setRange(0, 100);
  fileBar_->setValue(0);
  grid->addWidget(fileBar_, 10, 0, 1, 2);
  summary_ = new QPlainTextEdit(this);
  summary_->setObjectName("BatchSummary");
  summary_->setReadOnly(true);
  summary_->setMaximumHeight(110);
  grid->addWidget(summary_, 11, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cancelButton_ = makeButton("BatchCancel", &BatchWindow::cancel);
  processButton_ = makeButton("BatchProcess", &BatchWindow::process);
  buttons->addWidget(cancelButton_);
  buttons->addWidget(processButton_);
  grid->addLayout(buttons, 12, 0, 1, 2);
  resize(520, 560);
}

// Runs at construction and on each LanguageChange. The summary is rebuilt from its translated
// lines only once a batch has ended.
void BatchWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::BatchCaption));
  filesTitle_->setText(i18n::TrLabel(Text::BatchFilesToProcess));
  folderTitle_->setText(i18n::TrLabel(Text::BatchOutputDirectory));
  overwriteBox_->setText(i18n::Tr(Text::BatchOverwrite));
  addFilesButton_->setText(i18n::Tr(Text::BatchAddFiles));
  addFolderButton_->setText(i18n::TrMessage("Add a folder"));
  removeButton_->setText(i18n::TrMessage("Remove"));
  cancelButton_->setText(i18n::Tr(Text::BatchCancel));
  processButton_->setText(i18n::Tr(Text::BatchProcess));
  list_->setToolTip(i18n::TrMessage("Drop pictures and folders here"));
  folderButton_->setToolTip(i18n::TrMessage("Select a directory"));
  // %v and %m are QProgressBar placeholders for the value and the maximum. They are put in after
  // translation, so translators see only %1 and %2.
  filesBar_->setFormat(i18n::TrMessage("%1 of %2 files").arg("%v", "%m"));
  if (hasSummary_) showSummary();
}

void BatchWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// The list controls, the folder controls, the overwrite box and Process are enabled only in Idle;
// Cancel is never disabled, so it can stop a conversion or close the window.
void BatchWindow::updateControls() {
  const bool idle = phase_ == Phase::Idle;
  for (QWidget* control :
       std::initializer_list<QWidget*>{list_, addFilesButton_, addFolderButton_, removeButton_,
                                       folderEdit_, folderButton_, overwriteBox_, processButton_})
    control->setEnabled(idle);
}

QStringList BatchWindow::files() const {
  QStringList entries;
  for (int row = 0; row < list_->count(); ++row) entries << list_->item(row)->text();
  return entries;
}

void BatchWindow::setOutputFolder(const QString& folder) {
  folderEdit_->setText(folder.isEmpty() ? folder : WithSeparator(folder));
}

QString BatchWindow::outputFolder() const { return folderEdit_->text(); }

// Folders add their pictures, and files are kept if their name is loadable; anything else counts
// in leftOut. Duplicates are not removed, so a file added twice is listed twice.
void BatchWindow::addPaths(const QStringList& paths) {
  if (phase_ != Phase::Idle) return;
  QStringList added;
  int leftOut = 0;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) {
      added << PicturesOfFolder(info.absoluteFilePath());
    } else if (IsLoadablePictureName(S(path))) {
      added << info.absoluteFilePath();
    } else {
      ++leftOut;
    }
  }
  list_->addItems(added);
  showListSize();
  // Example: adding /a/b/x.png while the output field is empty sets it to /a/b/.
  if (!added.isEmpty() && outputFolder().isEmpty())
    setOutputFolder(QFileInfo(added.first()).absolutePath());
  currentFile_->setText(
      leftOut == 0 ? QString()
                   : i18n::TrMessage("%1 files left out: not pictures (.jpg, .jpeg, .png, .bmp)")
                         .arg(leftOut));
}

void BatchWindow::addFiles() {
  if (phase_ != Phase::Idle) return;
  // Both choosers open in the main workspace's OpenFolder.
  addPaths(pickers_.files(this, QString::fromStdString(main_.state().ws.OpenFolder)));
}

void BatchWindow::addFolder() {
  if (phase_ != Phase::Idle) return;
  const QString folder = pickers_.folder(this, QString::fromStdString(main_.state().ws.OpenFolder));
  if (!folder.isEmpty()) addPaths({folder});
}

void BatchWindow::chooseOutputFolder() {
  if (phase_ != Phase::Idle) return;
  const QString folder = pickers_.folder(this, outputFolder());
  if (!folder.isEmpty()) setOutputFolder(folder);
}

void BatchWindow::outputFolderEdited() {
  // A typed folder that does not exist is not kept.
  if (!outputFolder().isEmpty() && !QFileInfo(outputFolder()).isDir()) folderEdit_->clear();
}

void BatchWindow::removeSelected() {
  if (phase_ != Phase::Idle) return;
  // Deleting a QListWidgetItem takes it off its list.
  qDeleteAll(list_->selectedItems());
  showListSize();
}

void BatchWindow::showListSize() {
  // Before a batch the bar counts the pictures listed ("0 of 5 files"); an empty list shows
  // no count rather than "0 of 1".
  const int count = list_->count();
  filesBar_->setRange(0, std::max(count, 1));
  filesBar_->setValue(0);
  filesBar_->setTextVisible(count > 0);
}

// Shared by DragEnter, DragMove and Drop. Accepting the proposed action on enter and move lets the
// drop arrive. Only local files are taken. Without URLs, or outside Idle, it returns false and the
// viewport handles the event itself.
bool BatchWindow::handleDrop(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  if (!drop->mimeData()->hasUrls() || phase_ != Phase::Idle) return false;
  drop->acceptProposedAction();
  if (event->type() != QEvent::Drop) return true;
  QStringList paths;
  for (const QUrl& url : drop->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  addPaths(paths);
  return true;
}

bool BatchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() &&
      (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
       event->type() == QEvent::Drop)) {
    return handleDrop(event);
  }
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    removeSelected();
    return true;
  }
  // The filter watches the parameters window only from process() to startConversion(). The call is
  // queued, so the conversion starts after the hide has been fully handled.
  if (watched == main_.parametersWindow() && event->type() == QEvent::Hide &&
      phase_ == Phase::ChoosingParameters) {
    // Draw! or the close box: the conversion starts with the settings chosen.
    QMetaObject::invokeMethod(this, &BatchWindow::startConversion, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

// A checked box gives true without looking at the folder. Otherwise it counts the distinct outputs
// that exist. None gives false; some bring one question for all of them, and Cancel gives false,
// so those pictures are skipped.
bool BatchWindow::decideOverwrite(const QStringList& inputs) {
  if (overwriteBox_->isChecked()) return true;
  QSet<QString> existing;
  for (const QString& input : inputs) {
    const std::string output = BatchOutputName(S(input), S(outputFolder()));
    if (BatchOutputExists(output)) existing << Q(output);
  }
  if (existing.isEmpty()) return false;
  const QString question = i18n::TrMessage(
      "%1 of the output files exist already. Replace them? Cancel skips their pictures.");
  return main_.dialogs().WarnOkCancel(this, "?", question.arg(existing.size()));
}

// Ignored unless the window is Idle and the main window's commands are free. An empty list just
// closes the window, and a missing or unusable folder shows an error and leaves the window Idle.
void BatchWindow::process() {
  if (phase_ != Phase::Idle || main_.commandsBusy()) return;
  if (list_->count() == 0) {
    close();
    return;
  }
  const QString folder = outputFolder();
  if (folder.isEmpty() || !BatchFolderProblem(S(folder)).empty()) {
    main_.dialogs().ShowError(
        this, i18n::TrMessage("Choose an output folder that exists and can be written to.") +
                  (folder.isEmpty() ? QString() : "\n" + folder));
    return;
  }
  // inputs_ freezes the list, because the runner's file indices must match rows until onFinished.
  inputs_ = files();
  batch_ = SerialBatch{};
  for (const QString& input : inputs_) batch_.inputs.push_back(S(input));
  batch_.folder = S(folder);
  batch_.overwrite = decideOverwrite(inputs_);

  // The parameters window previews the first picture that opens.
  for (const QString& input : inputs_)
    if (main_.OpenPictureNamed(input, nullptr)) break;
  phase_ = Phase::ChoosingParameters;
  updateControls();
  QWidget* parameters = main_.parametersWindow();
  if (parameters == nullptr) {
    startConversion();
    return;
  }
  // It is hidden before the modality is set, because Qt applies modality when a window is shown.
  // The filter then catches its next hide.
  parameters->hide();
  parameters->setWindowModality(Qt::ApplicationModal);
  parameters->installEventFilter(this);
  // startConversion undoes this flag, the opacity and the modality.
  main_.setDrawTakenElsewhere(true);
  setWindowOpacity(0.5);
  main_.ShowParametersWindow();
  // Places this window just left of the parameters window and keeps its own height on screen.
  move(parameters->x() - frameGeometry().width(), y());
  currentFile_->setText(i18n::TrMessage("Choose the style, then press Draw! to convert."));
  // If showing left the parameters window hidden, no hide will come, so the conversion starts now.
  if (!parameters->isVisible()) startConversion();
}

// The phase check makes it run once per batch, dropping a late queued call. It copies the main
// state's model into the batch and sets the seed, batch visibility and no history.
void BatchWindow::startConversion() {
  if (phase_ != Phase::ChoosingParameters) return;
  if (QWidget* parameters = main_.parametersWindow()) {
    parameters->removeEventFilter(this);
    parameters->hide();
    parameters->setWindowModality(Qt::NonModal);
  }
  main_.setDrawTakenElsewhere(false);
  setWindowOpacity(1.0);
  // Stops a preview still computing: one drawing at a time uses the program-wide state.
  main_.commandsBusy();
  batch_.model = main_.state().model;
  batch_.options = DrawingRunOptions{};
  batch_.options.Seed = seed_;
  batch_.options.BatchVisible = true;
  batch_.options.RecordHistory = false;

  // Everything is reset, so the summary describes only this run.
  tally_ = Tally{};
  filesDone_ = 0;
  finishedRows_.clear();
  hasSummary_ = false;
  summary_->clear();
  // The files bar now counts ended files out of the inputs frozen at Process.
  filesBar_->setRange(0, static_cast<int>(inputs_.size()));
  filesBar_->setValue(0);
  filesBar_->setTextVisible(true);
  fileBar_->setValue(0);
  phase_ = Phase::Converting;
  updateControls();
  // The main window would change the pictures or start runs meanwhile.
  main_.setEnabled(false);
  runner_.start(batch_);
}

// Rows match inputs_ indices because the list cannot change while a conversion runs.
void BatchWindow::onFileStarted(int index) {
  list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  // Example: index 0 of 5 inputs shows "File 1 of 5: name.png".
  currentFile_->setText(i18n::TrMessage("File %1 of %2: %3")
                            .arg(index + 1)
                            .arg(inputs_.size())
                            .arg(QFileInfo(inputs_[index]).fileName()));
  fileBar_->setValue(0);
}

// Each ended file moves the files bar on, whatever its status. Converted and skipped rows are
// queued for removal; failed rows keep their reason, and cancelled rows are only counted.
void BatchWindow::onFileEnded(int index, int status, const QString& output, const QString& reason) {
  filesBar_->setValue(++filesDone_);
  const QString name = QFileInfo(inputs_[index]).fileName();
  switch (static_cast<BatchFileStatus>(status)) {
    case BatchFileStatus::Converted:
      ++tally_.converted;
      finishedRows_ << index;
      fileBar_->setValue(100);
      break;
    case BatchFileStatus::Skipped:
      tally_.skipped << name + ": " +
                            i18n::TrMessage("%1 exists already").arg(QFileInfo(output).fileName());
      finishedRows_ << index;
      break;
    // Example: for input /p/a.png, the reason "/p/a.png: cannot read" becomes "a.png: cannot
    // read".
    case BatchFileStatus::Failed:
      // The engine's reason may start with the input's path, which the line names already.
      tally_.failed << name + ": " +
                           (reason.startsWith(inputs_[index] + ": ")
                                ? reason.mid(inputs_[index].size() + 2)
                                : reason);
      break;
    case BatchFileStatus::Cancelled:
      ++tally_.cancelled;
      break;
  }
}

void BatchWindow::onFinished() {
  main_.setEnabled(true);
  phase_ = Phase::Idle;
  // What was converted or skipped leaves the list; what failed or was not reached stays,
  // so the batch can be started again for it.
  std::sort(finishedRows_.begin(), finishedRows_.end(), std::greater<>());
  // Rows go from the highest index down, so a deletion never shifts rows still to delete; rows 1
  // and 3 delete 3 first.
  for (int row : finishedRows_) delete list_->takeItem(row);
  list_->clearSelection();
  hasSummary_ = true;
  showSummary();
  updateControls();
  emit batchFinished();
}

QString BatchWindow::summary() const { return summary_->toPlainText(); }

// Inputs never ended plus those ended as cancelled. Example: with 10 inputs and a cancel after 4
// ended, the fourth cancelled, this gives 10 - 4 + 1 = 7.
void BatchWindow::showSummary() {
  const int notConverted = static_cast<int>(inputs_.size()) - filesDone_ + tally_.cancelled;
  // The runner's cancel flag stays set until its next start, so a retranslated summary keeps the
  // right status.
  currentFile_->setText(runner_.cancelled() ? i18n::TrMessage("The conversion was cancelled.")
                                            : i18n::TrMessage("The conversion has ended."));
  QStringList lines;
  lines << i18n::TrMessage("Converted: %1, skipped: %2, failed: %3")
               .arg(tally_.converted)
               .arg(tally_.skipped.size())
               .arg(tally_.failed.size());
  if (notConverted > 0) lines << i18n::TrMessage("Not converted (cancelled): %1").arg(notConverted);
  for (const QString& line : tally_.skipped) lines << i18n::TrMessage("Skipped: %1").arg(line);
  for (const QString& line : tally_.failed) lines << i18n::TrMessage("Failed: %1").arg(line);
  summary_->setPlainText(lines.join('\n'));
}

// While converting, it only asks the runner to stop, and onFinished arrives later; in any other
// phase it closes the window.
void BatchWindow::cancel() {
  if (phase_ == Phase::Converting) {
    runner_.cancel();
    currentFile_->setText(i18n::TrMessage("Cancelling..."));
    return;
  }
  close();
}

void BatchWindow::closeEvent(QCloseEvent* event) {
  // The conversion stops; its end still brings the main window back.
  runner_.cancel();
  QWidget::closeEvent(event);
}

// Creates one batch window for the main window, deleted with it, and wires the Batch action.
void InstallBatchCommand(MainWindow& main) {
  auto* window = new BatchWindow(main);
  QObject::connect(&main, &QObject::destroyed, [window] { delete window; });
  // Refused while commands are busy. Otherwise it asks the current run to stop and hides the
  // parameters window before showing the batch window.
  EnableCommand(main.findChild<QAction*>("Batch"), &main, [&main, window] {
    if (main.commandsBusy()) return;
    main.runContext().StopRequested = true;
    if (QWidget* parameters = main.parametersWindow()) parameters->hide();
    window->show();
    window->raise();
    window->activateWindow();
  });
}

}  // namespace velloria
