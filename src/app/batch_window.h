// The batch window (BatchWindow): a list of pictures, an output folder and the overwrite
// choice; Process loads the first picture, lets the user choose the style and its settings
// in the parameters window, then converts every file beside the window (BatchRunner) into
// the output folder as NAME_Velloria.EXT, showing the files done and the current file's
// percentage, and ends with a summary: converted, skipped, failed with the reason.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/batch_runner.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velloria {

class MainWindow;

class BatchWindow : public QWidget {
  Q_OBJECT
 public:
  // A window of its own (not a child of the main window, which is disabled while the files
  // are converted).
  explicit BatchWindow(MainWindow& main);
  ~BatchWindow() override;

  // The file and folder choosers; the Qt dialogs unless replaced.
  struct Pickers {
    std::function<QStringList(QWidget* parent, const QString& folder)> files;
    std::function<QString(QWidget* parent, const QString& folder)> folder;
  };
  void setPickers(Pickers pickers) { pickers_ = std::move(pickers); }

  // Appends files, and the pictures of folders (sorted by name); other names are left out.
  // An empty output folder takes the folder of the first file added.
  void addPaths(const QStringList& paths);
  QStringList files() const;
  void setOutputFolder(const QString& folder);
  QString outputFolder() const;
  // Every drawing of the batch starts from this seed, as `velloria-cli batch --seed` does
  // (empty: the generator runs on).
  void seedEveryFile(std::optional<uint32_t> seed) { seed_ = seed; }

  // The buttons.
  void addFiles();
  void addFolder();
  void chooseOutputFolder();
  void removeSelected();
  // Process: checks the output folder, asks about existing outputs, loads the first picture
  // and shows the parameters window; its Draw! (or closing it) starts the conversion.
  void process();
  // Cancel: stops a conversion (between or inside files); otherwise closes the window.
  void cancel();

  bool choosingParameters() const { return phase_ == Phase::ChoosingParameters; }
  bool converting() const { return phase_ == Phase::Converting; }
  QString summary() const;

 signals:
  // The conversion has ended and the summary is shown.
  void batchFinished();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Phase { Idle, ChoosingParameters, Converting };
  struct Tally {
    int converted = 0;
    int cancelled = 0;
    QStringList skipped;  // "FILE: reason"
    QStringList failed;
  };
  void build();
  void retranslate();
  void updateControls();
  // The files bar counts the listed pictures while no batch runs.
  void showListSize();
  bool handleDrop(QEvent* event);
  void outputFolderEdited();
  // Whether existing outputs are replaced: the check box, else the question when some exist.
  bool decideOverwrite(const QStringList& inputs);
  void startConversion();
  void onFileStarted(int index);
  void onFileEnded(int index, int status, const QString& output, const QString& reason);
  void onFinished();
  void showSummary();

  MainWindow& main_;
  Pickers pickers_;
  std::optional<uint32_t> seed_;
  BatchRunner runner_;
  Phase phase_ = Phase::Idle;
  SerialBatch batch_;
  QStringList inputs_;       // the list as it was when the conversion started
  QList<int> finishedRows_;  // converted or skipped: taken off the list at the end
  Tally tally_;
  int filesDone_ = 0;
  bool hasSummary_ = false;

  QLabel* filesTitle_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* addFilesButton_ = nullptr;
  QPushButton* addFolderButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QLabel* folderTitle_ = nullptr;
  QLineEdit* folderEdit_ = nullptr;
  QToolButton* folderButton_ = nullptr;
  QCheckBox* overwriteBox_ = nullptr;
  QLabel* currentFile_ = nullptr;
  QProgressBar* filesBar_ = nullptr;
  QProgressBar* fileBar_ = nullptr;
  QPlainTextEdit* summary_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* processButton_ = nullptr;
};

// "Batch processing..." (Ctrl+B) of the main window: opens the batch window while no
// drawing run goes on, closing the parameters window first.
void InstallBatchCommand(MainWindow& main);

}  // namespace velloria
