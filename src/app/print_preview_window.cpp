/*
 * A fixed-size dialog whose controls feed the PrintSetup returned by setup(); refresh turns that
 * setup into the miniature's page and picture rectangles and the overflow warning. prepare refills
 * the printer list, copies the drawing into a QImage and matches the orientation to the drawing.
 * Choosing a printer rebuilds the QPrinter, and each orientation change reconfigures it. printPage
 * draws that copy onto one page, asking for a file path when the PDF entry is chosen.
 * settingControls_ lets refresh set the scale spin box without userMoved taking it for a user
 * edit.
 */
#include "app/print_preview_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/dialogs.h"
#include "app/page_miniature.h"
#include "engine/workspace.h"
#include "i18n/qt_text.h"
#include "ui/qt_pictures.h"

namespace velloria {

using i18n::Text;
using i18n::Tr;
using i18n::TrLabel;

namespace {

// The client size is fixed, and refresh lays out the miniature from the window's width and height.
constexpr int kClientWidth = 456;
constexpr int kClientHeight = 328;

// The PDF file's paper: Letter where the locale measures in inches, A4 elsewhere.
QPageSize PdfPaper() {
  return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4);
}

// A printer for the system printer `name`, or for a PDF file when `name` is empty.
std::unique_ptr<QPrinter> MakePrinter(const QString& name) {
  // HighResolution makes the printer work at device resolution, which setup() uses to measure the
  // page in pixels.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // PDF output gets the locale's paper and zero margins, so its paint rectangle covers the whole
  // sheet; a system printer keeps its own settings.
  if (name.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageSize(PdfPaper());
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
  } else {
    printer->setPrinterName(name);
  }
  return printer;
}

QRadioButton* Radio(QWidget* parent, const char* name, int x, int y) {
  auto* button = new QRadioButton(parent);
  button->setObjectName(name);
  button->move(x, y);
  return button;
}

QSpinBox* Spin(QWidget* parent, const char* name, int min, int max, QRect where) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(min, max);
  spin->setGeometry(where);
  // Keyboard tracking emits valueChanged at each keystroke, so the miniature follows the typing.
  spin->setKeyboardTracking(true);
  return spin;
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(const Workspace& ws, Dialogs& dialogs, QWidget* parent)
    : TranslatedDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), ws_(ws), dialogs_(dialogs) {
  setObjectName("PrintPreviewWindow");
  setFixedSize(kClientWidth, kClientHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(223, 223, 223));
  setPalette(pal);
  buildControls();
  retranslate();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::buildControls() {
  printerLabel_ = new QLabel(this);
  printerLabel_->setObjectName("PrinterLabel");
  printerLabel_->move(8, 5);
  printerBox_ = new QComboBox(this);
  printerBox_->setObjectName("PrinterBox");
  printerBox_->setGeometry(8, 26, 159, 24);
  connect(printerBox_, &QComboBox::currentIndexChanged, this, &PrintPreviewWindow::choosePrinter);
  setupButton_ = new QPushButton("...", this);
  setupButton_->setObjectName("PrinterSetup");
  setupButton_->setGeometry(173, 25, 25, 24);
  connect(setupButton_, &QPushButton::clicked, this, &PrintPreviewWindow::runPrinterSetup);

  orientationGroup_ = new QGroupBox(this);
  orientationGroup_->setObjectName("OrientationGroup");
  orientationGroup_->setGeometry(8, 56, 201, 48);
  portrait_ = Radio(orientationGroup_, "PortraitButton", 10, 22);
  landscape_ = Radio(orientationGroup_, "LandscapeButton", 100, 22);
  portrait_->setChecked(true);
  connect(portrait_, &QRadioButton::clicked, this, [this] { setLandscape(false); });
  connect(landscape_, &QRadioButton::clicked, this, [this] { setLandscape(true); });

  placementGroup_ = new QGroupBox(this);
  placementGroup_->setObjectName("PlacementGroup");
  placementGroup_->setGeometry(8, 110, 201, 210);
  fullPage_ = Radio(placementGroup_, "FullPageButton", 11, 24);
  centre_ = Radio(placementGroup_, "CentreButton", 11, 47);
  userPosition_ = Radio(placementGroup_, "UserPositionButton", 11, 70);
  centre_->setChecked(true);
  // All three placement buttons share one handler, which reads which of them is checked.
  for (QRadioButton* b : {fullPage_, centre_, userPosition_}) {
    connect(b, &QRadioButton::clicked, this, &PrintPreviewWindow::placementChosen);
  }
  auto* xLabel = new QLabel("X :", placementGroup_);
  xLabel->setGeometry(11, 97, 22, 24);
  offsetX_ =
      Spin(placementGroup_, "OffsetXSpin", kPrintOffsetMin, kPrintOffsetMax, {33, 97, 62, 24});
  auto* yLabel = new QLabel("Y :", placementGroup_);
  yLabel->setGeometry(101, 97, 22, 24);
  offsetY_ =
      Spin(placementGroup_, "OffsetYSpin", kPrintOffsetMin, kPrintOffsetMax, {123, 97, 62, 24});
  scaleLabel_ = new QLabel(placementGroup_);
  scaleLabel_->setObjectName("ScaleLabel");
  scaleLabel_->setGeometry(11, 135, 180, 20);
  scale_ = Spin(placementGroup_, "ScaleSpin", kPrintScaleMin, kPrintScaleMax, {11, 158, 95, 26});
  scale_->setSuffix("%");
  scale_->setValue(100);
  // Editing any spin box, the scale included, switches the placement to the user position through
  // userMoved.
  for (QSpinBox* spin : {offsetX_, offsetY_, scale_}) {
    connect(spin, &QSpinBox::valueChanged, this, &PrintPreviewWindow::userMoved);
  }

  pageView_ = new PageMiniature(this);
  pageWarning_ = new QLabel(this);
  pageWarning_->setObjectName("PageWarning");
  pageWarning_->setGeometry(216, 4, 232, 34);
  pageWarning_->setWordWrap(true);
  pageWarning_->setStyleSheet("color: #9b1c1c;");
  pageWarning_->hide();

  okButton_ = new QPushButton(this);
  okButton_->setObjectName("PrintButton");
  okButton_->setGeometry(248, 294, 81, 25);
  okButton_->setDefault(true);
  // The window hides only after a page was printed; on cancel or failure it stays open.
  connect(okButton_, &QPushButton::clicked, this, [this] {
    if (printPage()) hide();
  });
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName("CancelButton");
  cancelButton_->setGeometry(345, 294, 81, 25);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::hide);
}

void PrintPreviewWindow::retranslate() {
  setWindowTitle(TrLabel(Text::PrintPreviewCaption).trimmed());
  printerLabel_->setText(TrLabel(Text::Printer));
  printerLabel_->adjustSize();
  orientationGroup_->setTitle(TrLabel(Text::PrintOrientation));
  portrait_->setText(Tr(Text::PrintVertical));
  landscape_->setText(Tr(Text::PrintHorizontal));
  placementGroup_->setTitle(TrLabel(Text::PrintPositionGroup));
  fullPage_->setText(Tr(Text::PrintFullPage));
  centre_->setText(Tr(Text::PrintCenterImage));
  userPosition_->setText(Tr(Text::PrintUserPosition));
  for (QRadioButton* b : {portrait_, landscape_, fullPage_, centre_, userPosition_})
    b->adjustSize();
  scaleLabel_->setText(TrLabel(Text::ImageScale));
  okButton_->setText(i18n::CurrentLanguage().name == "Hangul" ? QString::fromUtf8("확인") : "OK");
  cancelButton_->setText(Tr(Text::Cancel));
  pageWarning_->setText(
      i18n::TrMessage("The picture reaches beyond the page at this scale and will be cut off."));
  // The PDF entry is always last, and it is the only item whose text is translated; the others
  // show printer names.
  if (printerBox_->count() > 0)
    printerBox_->setItemText(printerBox_->count() - 1, i18n::TrMessage("PDF file"));
}

void PrintPreviewWindow::prepare() {
  drawing_ = ToQImage(ws_.Drawing);
  // The earlier choice is read before the list is cleared; its data is the printer name, empty for
  // the PDF entry.
  const QString chosen =
      printerBox_->count() > 0 ? printerBox_->currentData().toString() : QString();
  const bool hadChoice = printerBox_->count() > 0;
  {
    // Signals stay blocked while the list is refilled so choosePrinter does not rebuild the
    // printer for each item; the printer is made once afterwards.
    const QSignalBlocker block(printerBox_);
    printerBox_->clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
      printerBox_->addItem(name, name);
    printerBox_->addItem(i18n::TrMessage("PDF file"), QString());
    // A first call looks for the system's default printer; later calls keep the earlier choice
    // while it is still listed.
    int index = printerBox_->findData(hadChoice ? chosen : QPrinterInfo::defaultPrinterName());
    if (index < 0) index = 0;  // the first printer, or the PDF file when there is none
    printerBox_->setCurrentIndex(index);
  }
  printer_ = MakePrinter(printerBox_->currentData().toString());
  // Only a drawing wider than it is tall turns the page to landscape; a square drawing stays
  // portrait.
  const bool landscape = ws_.DrawingHeight < ws_.DrawingWidth;
  (landscape ? landscape_ : portrait_)->setChecked(true);
  setLandscape(landscape);
}

bool PrintPreviewWindow::choosingPdf() const {
  // The PDF entry is told apart from the printers by its empty data.
  return printerBox_->currentData().toString().isEmpty();
}

void PrintPreviewWindow::choosePrinter(int) {
  // The new printer is given the orientation the radio buttons show, and the miniature is redrawn.
  printer_ = MakePrinter(printerBox_->currentData().toString());
  setLandscape(landscape_->isChecked());
}

void PrintPreviewWindow::runPrinterSetup() {
  if (!printer_) return;
  QPrintDialog dialog(printer_.get(), this);
  // The dialog's print-to-file option is hidden; PDF output goes through the list's own entry.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog may have chosen another printer: show it in the list.
  const int index = printerBox_->findData(printer_->printerName());
  // The list is changed with signals blocked, so choosePrinter does not replace the printer the
  // dialog just set up.
  if (index >= 0 && index != printerBox_->currentIndex()) {
    const QSignalBlocker block(printerBox_);
    printerBox_->setCurrentIndex(index);
  }
  // The radio buttons follow whatever orientation the dialog left on the printer.
  const bool landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
  (landscape ? landscape_ : portrait_)->setChecked(true);
  refresh();
}

void PrintPreviewWindow::setLandscape(bool landscape) {
  if (printer_)
    printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  refresh();
}

void PrintPreviewWindow::placementChosen() {
  // Full page and centre ignore the offsets, so these are zeroed with signals blocked; otherwise
  // valueChanged would reach userMoved and switch the placement back to the user position.
  if (fullPage_->isChecked() || centre_->isChecked()) {
    const QSignalBlocker bx(offsetX_);
    const QSignalBlocker by(offsetY_);
    offsetX_->setValue(0);
    offsetY_->setValue(0);
  }
  refresh();
}

void PrintPreviewWindow::userMoved() {
  // Set while refresh writes a computed scale, so that change is not taken for a user move.
  if (settingControls_) return;
  userPosition_->setChecked(true);
  refresh();
}

PrintSetup PrintPreviewWindow::setup() const {
  PrintSetup s;
  if (printer_) {
    // The page is the printable area in device pixels; without a printer these fields keep
    // PrintSetup's own values.
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    s.pageWidth = page.width();
    s.pageHeight = page.height();
    // The ratios pair the printer's resolution with the screen's logical DPI on each axis.
    s.ratioX = ResolutionRatio(printer_->resolution(), logicalDpiX());
    s.ratioY = ResolutionRatio(printer_->resolution(), logicalDpiY());
  }
  s.drawingWidth = ws_.DrawingWidth;
  s.drawingHeight = ws_.DrawingHeight;
  s.scale = scale_->value();
  s.offsetX = offsetX_->value();
  s.offsetY = offsetY_->value();
  s.landscape = landscape_->isChecked();
  return s;
}

void PrintPreviewWindow::refresh() {
  // The full-page scale is computed from a setup that still holds the old scale; setup is then
  // read again, so s carries the new one.
  if (fullPage_->isChecked()) {
    settingControls_ = true;
    scale_->setValue(FullPageScale(setup()));
    settingControls_ = false;
  }
  const PrintSetup s = setup();
  miniature_ = MiniatureRect(s, width(), height());
  pageView_->showPage(miniature_, PictureInMiniature(s, miniature_.width, miniature_.height),
                      &drawing_);
  // With an empty miniature the warning stays hidden.
  pageWarning_->setVisible(miniature_.width > 0 &&
                           ExceedsPage(s, PictureOnPage(s, miniature_.width, miniature_.height)));
}

bool PrintPreviewWindow::printPage() {
  // No printer or an empty drawing prints nothing and shows no message.
  if (!printer_ || ws_.Drawing.empty()) return false;
  const QString printerName = printerBox_->currentText();
  if (choosingPdf()) {
    const QString path = dialogs_.SavePdf(this, QString::fromStdString(ws_.SaveFolder));
    if (path.isEmpty()) return false;
    printer_->setOutputFileName(path);
  } else if (QPrinterInfo::printerInfo(printerName).isNull()) {
    dialogs_.ShowError(this,
                       i18n::TrMessage("The printer \"%1\" is no longer available. Choose another "
                                       "printer; nothing was printed.")
                           .arg(printerName));
    prepare();
    return false;
  }
  const PrintSetup s = setup();
  // The same miniature size is passed as in refresh, so the printed rectangle is the one the
  // warning was judged on.
  const PixelRect r = PictureOnPage(s, miniature_.width, miniature_.height);
  if (ExceedsPage(s, r) &&
      !dialogs_.AskOkCancel(this, "",
                            i18n::TrMessage("The picture reaches beyond the page at this scale and "
                                            "will be cut off. Print it anyway?"))) {
    return false;
  }
  QPainter painter;
  // If begin fails nothing was drawn, so the message says nothing was printed.
  if (!painter.begin(printer_.get())) {
    dialogs_.ShowError(
        this, choosingPdf()
                  ? i18n::TrMessage("The PDF file \"%1\" could not be written; nothing was "
                                    "printed.")
                        .arg(printer_->outputFileName())
                  : i18n::TrMessage("Printing on \"%1\" could not start; nothing was "
                                    "printed.")
                        .arg(printerName));
    return false;
  }
  // Painter coordinates start at the paint rectangle's top left, the same area setup() measured as
  // the page.
  painter.fillRect(QRect(0, 0, s.pageWidth, s.pageHeight), Qt::white);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(r.x, r.y, r.width, r.height), drawing_);
  // A failure in end can come after part of the page was sent, hence the warning that the page may
  // be incomplete.
  if (!painter.end()) {
    dialogs_.ShowError(this,
                       i18n::TrMessage("Printing on \"%1\" failed; the page may be incomplete.")
                           .arg(choosingPdf() ? printer_->outputFileName() : printerName));
    return false;
  }
  return true;
}

}  // namespace velloria
