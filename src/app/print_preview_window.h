// The print preview window: the printer (the system's printers, or a PDF file where none
// exists or the user prefers one), the page orientation, the picture's placement and scale,
// and a miniature of the page with the drawing on it. OK prints one page.
#pragma once

#include <QImage>
#include <memory>

#include "app/translated_dialog.h"
#include "engine/print_layout.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velloria {

struct Workspace;
class Dialogs;
class PageMiniature;

class PrintPreviewWindow : public TranslatedDialog {
  Q_OBJECT
 public:
  // `ws` holds the drawing that is printed; `dialogs` asks for the PDF file and shows the
  // messages.
  PrintPreviewWindow(const Workspace& ws, Dialogs& dialogs, QWidget* parent);
  ~PrintPreviewWindow() override;

  // Reads the system's printers again (keeping the chosen one when it still exists) and
  // the drawing, and turns the page to the drawing's orientation.
  void prepare();
  // The layout as the controls set it now.
  PrintSetup setup() const;
  // The page miniature in the window.
  PixelRect miniature() const { return miniature_; }
  // OK: prints the page; false when nothing was printed (cancelled or failed).
  bool printPage();
  void retranslate() override;

 private:
  void buildControls();
  void choosePrinter(int index);
  void runPrinterSetup();
  void setLandscape(bool landscape);
  void placementChosen();
  void userMoved();
  // Lays out the miniature and redraws it; "Full page" recomputes its scale first.
  void refresh();
  bool choosingPdf() const;

  const Workspace& ws_;
  Dialogs& dialogs_;
  std::unique_ptr<QPrinter> printer_;
  QImage drawing_;
  PixelRect miniature_;
  bool settingControls_ = false;

  QLabel* printerLabel_ = nullptr;
  QComboBox* printerBox_ = nullptr;
  QPushButton* setupButton_ = nullptr;
  QGroupBox* orientationGroup_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QGroupBox* placementGroup_ = nullptr;
  QRadioButton* fullPage_ = nullptr;
  QRadioButton* centre_ = nullptr;
  QRadioButton* userPosition_ = nullptr;
  QSpinBox* offsetX_ = nullptr;
  QSpinBox* offsetY_ = nullptr;
  QLabel* scaleLabel_ = nullptr;
  QSpinBox* scale_ = nullptr;
  QLabel* pageWarning_ = nullptr;
  PageMiniature* pageView_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace velloria
