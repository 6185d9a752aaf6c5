// Printing through the real print preview window into a PDF file, rendered with pdftoppm
// and measured: the page's size and orientation and the picture's place and size on it,
// against the layout rules worked out here (1200 dpi printer pixels, the printed picture
// 94 % of the scaled size, centred plus the offsets carried from the miniature).
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "app/icon_bar.h"
#include "app/print_preview_window.h"
#include "windows/main_window_fixture.h"

using namespace velloria;

namespace {

constexpr double kPrinterDpi = 1200;
constexpr double kRenderDpi = 72;  // pdftoppm's pixels are PDF points

struct Measured {
  QSize page;
  QRect picture;  // the dark pixels' bounding box
};

// Renders the PDF's first page and finds the drawing (black) on the white page.
Measured Render(const QString& pdf, const QTemporaryDir& dir) {
  const QString prefix = dir.filePath("page");
  QProcess render;
  render.start("pdftoppm", {"-r", QString::number(kRenderDpi), "-png", "-singlefile", pdf, prefix});
  if (!render.waitForFinished(-1) || render.exitCode() != 0) qFatal("pdftoppm failed");
  const QImage page(prefix + ".png");
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return {page.size(), right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom))};
}

// Printer pixels to rendered pixels.
double Points(double printerPixels) { return printerPixels * kRenderDpi / kPrinterDpi; }

// pdftoppm paints every pixel a picture touches, so an edge may take one more pixel.
void ExpectNear(double measured, double expected, const char* what) {
  if (std::abs(measured - expected) > 2) {
    QFAIL(
        qPrintable(QString("%1: measured %2, expected %3").arg(what).arg(measured).arg(expected)));
  }
}

}  // namespace

class PrintPreviewTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> f_;
  QTemporaryDir dir_;

  PrintPreviewWindow* window() {
    return f_->form.findChild<PrintPreviewWindow*>("PrintPreviewWindow");
  }
  template <typename T>
  T* control(const char* name) {
    return window()->findChild<T*>(name);
  }

  // A black drawing of this size, and the print preview opened on it with the PDF file chosen.
  void openOn(int width, int height) {
    Workspace& ws = f_->form.state().ws;
    ws.Drawing = Bitmap::Filled(width, height, RgbColour(0, 0, 0));
    ws.UpdateSizes();
    f_->action("Print")->trigger();
    QVERIFY(window() != nullptr && window()->isVisible());
    auto* printers = control<QComboBox>("PrinterBox");
    printers->setCurrentIndex(printers->count() - 1);
    QCOMPARE(printers->currentText(), QString("PDF file"));
  }

  // OK into `name`; returns the file's path.
  QString printTo(const QString& name) {
    const QString pdf = dir_.filePath(name);
    f_->dialogs->pdfAnswer = pdf;
    QTest::mouseClick(control<QPushButton>("PrintButton"), Qt::LeftButton);
    return pdf;
  }

  // Printer pixels per screen pixel in this window.
  int ratio() { return static_cast<int>(kPrinterDpi) / window()->logicalDpiX(); }

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
  void init() { f_ = std::make_unique<MainWindowFixture>(); }
  void cleanup() { f_.reset(); }

  void wideDrawingPrintsCentredOnALandscapePage() {
    openOn(400, 200);
    QVERIFY(control<QRadioButton>("LandscapeButton")->isChecked());
    const QString pdf = printTo("wide.pdf");
    QVERIFY(!window()->isVisible());
    const Measured m = Render(pdf, dir_);
    // A4 landscape: 842 x 595 points.
    QCOMPARE(m.page.width(), 842);
    QVERIFY(std::abs(m.page.height() - 595) <= 1);
    const double w = Points(400.0 * ratio() * 94 / 100);
    const double h = Points(200.0 * ratio() * 94 / 100);
    ExpectNear(m.picture.width(), w, "width");
    ExpectNear(m.picture.height(), h, "height");
    ExpectNear(m.picture.left(), (m.page.width() - w) / 2, "left");
    ExpectNear(m.picture.top(), (m.page.height() - h) / 2, "top");
  }

  void tallDrawingOnFullPageFillsThePortraitHeight() {
    openOn(200, 400);
    QVERIFY(control<QRadioButton>("PortraitButton")->isChecked());
    QTest::mouseClick(control<QRadioButton>("FullPageButton"), Qt::LeftButton);
    const int pageHeight = window()->setup().pageHeight;  // the printer's page, 1200 dpi
    QCOMPARE(pageHeight * 72 / 1200, 841);                // A4 is 841.9 points high
    const int scale = pageHeight * 100 / (ratio() * 400) - 5;
    QCOMPARE(control<QSpinBox>("ScaleSpin")->value(), scale);
    const Measured m = Render(printTo("tall.pdf"), dir_);
    QVERIFY(m.page.height() > m.page.width());
    const double h = Points(400.0 * ratio() * scale / 100 * 94 / 100);
    ExpectNear(m.picture.height(), h, "height");
    ExpectNear(m.picture.top(), (m.page.height() - h) / 2, "top");
    QVERIFY(m.picture.bottom() < m.page.height() - 1);  // on the page with room to spare
  }

  void typedScaleAndOffsetsMoveThePicture() {
    openOn(400, 200);
    auto* scale = control<QSpinBox>("ScaleSpin");
    QTest::keyClick(scale, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(scale, "150");  // typed without the percent sign
    QCOMPARE(scale->value(), 150);
    QVERIFY(control<QRadioButton>("UserPositionButton")->isChecked());
    control<QSpinBox>("OffsetXSpin")->setValue(30);
    control<QSpinBox>("OffsetYSpin")->setValue(-20);
    const PixelRect mini = window()->miniature();
    const PrintSetup page = window()->setup();
    const Measured m = Render(printTo("moved.pdf"), dir_);
    const double w = Points(400.0 * ratio() * 150 / 100 * 94 / 100);
    const double dx = Points(30.0 * page.pageWidth / mini.width);
    const double dy = Points(-20.0 * page.pageHeight / mini.height);
    ExpectNear(m.picture.width(), w, "width");
    ExpectNear(m.picture.left(), (m.page.width() - w) / 2 + dx, "left");
    const double h = Points(200.0 * ratio() * 150 / 100 * 94 / 100);
    ExpectNear(m.picture.top(), (m.page.height() - h) / 2 + dy, "top");
    // "Center image" puts it back in the middle.
    QTest::mouseClick(control<QRadioButton>("CentreButton"), Qt::LeftButton);
    QCOMPARE(control<QSpinBox>("OffsetXSpin")->value(), 0);
  }

  void theMiniatureShowsThePageInItsProportions() {
    openOn(400, 200);
    const PixelRect landscape = window()->miniature();
    QCOMPARE(landscape.height, 130);
    QCOMPARE(landscape.width, 130 * 100 / (595 * 100 / 842));
    QTest::mouseClick(control<QRadioButton>("PortraitButton"), Qt::LeftButton);
    const PixelRect portrait = window()->miniature();
    QCOMPARE(portrait.width, 130);
    QCOMPARE(portrait.height, 130 * (842 * 100 / 595) / 100);
    QVERIFY(window()->findChild<QWidget*>("PageMiniature")->isVisible());
  }

  void aPictureBeyondThePageIsPrintedOnlyWhenConfirmed() {
    openOn(400, 200);
    control<QSpinBox>("ScaleSpin")->setValue(1000);
    QVERIFY(control<QLabel>("PageWarning")->isVisible());
    f_->dialogs->okAnswer = false;
    const QString pdf = printTo("refused.pdf");
    QCOMPARE(f_->dialogs->questions.size(), 1);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(window()->isVisible());  // nothing lost: the window stays with its settings
    QCOMPARE(control<QSpinBox>("ScaleSpin")->value(), 1000);
  }

  void aFileThatCannotBeWrittenIsReported() {
    openOn(300, 300);
    const QString bad = dir_.filePath("missing-folder/x.pdf");
    f_->dialogs->pdfAnswer = bad;
    QTest::mouseClick(control<QPushButton>("PrintButton"), Qt::LeftButton);
    QCOMPARE(f_->dialogs->errors.size(), 1);
    QVERIFY(f_->dialogs->errors.first().contains(bad));
    QVERIFY(window()->isVisible());
    // A cancelled file dialog prints nothing and says nothing.
    f_->dialogs->pdfAnswer.clear();
    QTest::mouseClick(control<QPushButton>("PrintButton"), Qt::LeftButton);
    QCOMPARE(f_->dialogs->errors.size(), 1);
    QVERIFY(window()->isVisible());
  }

  void ctrlPAndThePrintIconOpenTheWindow() {
    QTest::keyClick(&f_->form, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(window() != nullptr && window()->isVisible());
    QCOMPARE(window()->windowTitle(), QString("Print preview"));
    window()->hide();
    auto* icons = f_->form.findChild<IconBar*>("IconBar");
    emit icons->iconPressed(11, Qt::LeftButton);
    QVERIFY(window()->isVisible());
  }
};

QTEST_MAIN(PrintPreviewTest)
#include "print_preview_test.moc"
