/*
 * Runs the custom-brush dialog. When shown, it stays almost invisible and clicks its own hidden
 * load button, which asks for PNG files, loads them into the parameter model, previews each one
 * and offers to optimise them. Optimising reorients each brush in turn with OrientBrush, pumping
 * events between brushes so Escape can set the cancel flag. Each way out of loading or optimising
 * starts the single-shot close timer. When optimiseOnly_ is set, showing the window skips loading
 * and makes it fully visible.
 */
#include "parameters/custom_brush_window.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "engine/app_state.h"
#include "engine/custom_brushes.h"
#include "i18n/qt_text.h"
#include "imaging/run_context.h"
#include "parameters/window_look.h"
#include "ui/qt_pictures.h"

namespace velloria {
namespace {

constexpr int kClientWidth = 521, kClientHeight = 264;
constexpr int kBelowParametersTop =
    158;  // the window sits this far below the parameters window's top
constexpr int kCloseDelayMs = 250;
// Opacity while the window has nothing to show yet (the dialog comes first).
constexpr double kAlmostInvisible = 0.01;

}  // namespace

CustomBrushWindow::CustomBrushWindow(AppState& state, RunContext& ctx, BrushDialogs& dialogs,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      app_(state),
      ctx_(ctx),
      dialogs_(dialogs) {
  setObjectName("CustomBrushWindow");
  setModal(true);
  setFixedSize(kClientWidth, kClientHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, look::kPanelColour);
  palette.setColor(QPalette::WindowText, look::kHoverTextColour);
  setPalette(palette);
  setAutoFillBackground(true);
  preview_ = new QLabel(this);
  preview_->setObjectName("CustBrushPreview");
  preview_->setGeometry(3, 3, kCustomBrushWidth, kCustomBrushHeight);
  counter_ = new QLabel(QStringLiteral("1/1"), this);
  counter_->setObjectName("CounterLabel");
  counter_->setGeometry(250, 247, 60, 16);
  QFont small = look::WindowFont();
  small.setPixelSize(12);
  counter_->setFont(small);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("BrushNotes");
  memo_->hide();
  loadButton_ = new QPushButton(QStringLiteral("Load brushes"), this);
  loadButton_->setObjectName("LoadButton");
  loadButton_->hide();
  connect(loadButton_, &QPushButton::clicked, this, &CustomBrushWindow::loadBrushes);
  optimiseButton_ = new QPushButton(QStringLiteral("Optimize brushes"), this);
  optimiseButton_->setObjectName("OptimiseButton");
  optimiseButton_->hide();
  connect(optimiseButton_, &QPushButton::clicked, this, &CustomBrushWindow::optimiseBrushes);
  closeTimer_.setObjectName("CloseTimer");
  closeTimer_.setSingleShot(true);
  closeTimer_.setInterval(kCloseDelayMs);
  // The timer's timeout is where the window closes, with an accepted result.
  connect(&closeTimer_, &QTimer::timeout, this, [this] {
    setWindowOpacity(kAlmostInvisible);
    accept();
  });
}

void CustomBrushWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QWidget* owner = parentWidget()) {
    const QRect frame = owner->frameGeometry();
    // Centres the window horizontally on the owner's frame. abs keeps the offset non-negative; for
    // example, an owner 600 wide gives left + 39.
    move(frame.left() + std::abs(frame.width() - width()) / 2, frame.top() + kBelowParametersTop);
  }
  // Reset on every show, so an Escape from an earlier run does not stop this one.
  cancel_ = false;
  if (optimiseOnly_) {
    setWindowOpacity(1.0);
    return;
  }
  setWindowOpacity(kAlmostInvisible);
  // Queued with zero delay, so the file dialog opens after this show event has returned.
  QTimer::singleShot(0, loadButton_, &QPushButton::click);
}

QString CustomBrushWindow::brushFolder() const {
  const QString remembered = QString::fromStdString(app_.ws.BrushFolder);
  QString folder = brushDir_;
  // Order of choice: the remembered brush folder if it still exists, else the folder last used in
  // this window, else the open-file folder.
  if (!remembered.isEmpty() && QDir(remembered).exists()) folder = remembered;
  if (folder.isEmpty()) folder = QString::fromStdString(app_.ws.OpenFolder);
  return folder;
}

void CustomBrushWindow::loadBrushes() {
  ParameterModel& model = app_.model;
  // This method never sets the flag again, so after a cancel or a refused picture it stays clear.
  model.CustomBrushesLoaded = false;
  memo_->clear();
  brushDir_ = brushFolder();
  const QStringList files = dialogs_.chooseFiles(this, brushDir_, kTransparentPngFilter, true);
  if (files.isEmpty()) {
    closeTimer_.start();
    return;
  }
  app_.ws.BrushFolder = QFileInfo(files.first()).absolutePath().toStdString();
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(file.toStdString());
  const std::string error = LoadBrushPictureBrushes(paths, model);
  if (!error.empty()) {
    dialogs_.refuse(this, i18n::TrEngine(error));
    closeTimer_.start();
    return;
  }
  setWindowOpacity(1.0);
  const int count = static_cast<int>(model.CustomBrushes.size());
  // The loop pairs brush i with files[i], one brush per chosen file, in order.
  for (int i = 0; i < count; ++i) {
    memo_->appendPlainText(files[i]);
    showBrush(model.CustomBrushes[i], i, count);
    ctx_.pump();
  }
  if (dialogs_.askYesNo(QString::fromLatin1(OptimizeQuestion(model.CustomBrushes.size())))) {
    // click() emits clicked at once, so optimiseBrushes runs inside this call.
    optimiseButton_->click();
  } else {
    closeTimer_.start();
  }
}

void CustomBrushWindow::optimiseBrushes() {
  ParameterModel& model = app_.model;
  const int count = static_cast<int>(model.CustomBrushes.size());
  // The cancel flag is checked before each brush, so Escape stops after the brush in progress.
  // Brushes already oriented keep their new form.
  for (int i = 0; i < count && !cancel_; ++i) {
    counter_->setText(QStringLiteral("%1/%2").arg(i + 1).arg(count));
    Bitmap frame;
    model.CustomBrushes[i] =
        OrientBrush(model.CustomBrushes[i], app_.ws.ParallelogramBlitOk, nullptr, &frame);
    showBrush(model.CustomBrushes[i], i, count);
    ctx_.pump();  // repaints, and lets Escape in
  }
  closeTimer_.start();
}

void CustomBrushWindow::showBrush(const Bitmap& brush, int index, int count) {
  counter_->setText(QStringLiteral("%1/%2").arg(index + 1).arg(count));
  preview_->setPixmap(QPixmap::fromImage(ToQImage(brush)));
  preview_->repaint();
}

void CustomBrushWindow::keyPressEvent(QKeyEvent* event) {
  // Escape only raises the flag; returning without calling QDialog keeps it from rejecting the
  // window in the middle of the work.
  if (event->key() == Qt::Key_Escape) {
    cancel_ = true;
    return;  // the window closes itself when the work stops
  }
  QDialog::keyPressEvent(event);
}

void CustomBrushWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QPen(look::kGray, 2));  // Shape1
  // The 2-pixel pen is centred one pixel inside the edges, so the border covers the window's
  // outermost two pixels.
  painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

}  // namespace velloria
