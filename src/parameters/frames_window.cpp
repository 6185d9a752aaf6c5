/*
 * Runs the modal frames dialog. It edits edited_, a copy of the model's frame settings, and writes
 * it back only on OK or on Enter in the margin box. Every control handler updates edited_ and
 * calls armPreview, which restarts a single-shot timer. When the timer fires, computePreview runs
 * ComputeFramePreview on worker_ and posts the result back to the GUI thread through a queued call
 * to previewComputed. showing_ mutes the handlers while showSettings fills the controls, and
 * computing_ with previewAgain_ keep one worker at a time, folding changes made meanwhile into one
 * more run.
 */
#include "parameters/frames_window.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include "engine/app_state.h"
#include "engine/finishing_step_options.h"
#include "finishing/custom_frame.h"
#include "i18n/language_extras.h"
#include "i18n/qt_text.h"
#include "parameters/clickable_label.h"
#include "ui/combo_width.h"
#include "ui/qt_pictures.h"

namespace velloria {
namespace {

using i18n::Text;

// The list entries, by kind.
constexpr std::array<Text, kFrameKindCount> kKindTexts = {
    Text::SimpleFrame,        Text::LinedFrame,        Text::RealisticFrame, Text::ColoredFrame,
    Text::HorizontalTriptych, Text::BrushstrokesFrame, Text::CustomFrame,
};

// How long the preview waits after a change, by what changed.
constexpr int kShowDelayMs = 200;
constexpr int kKindDelayMs = 500;
constexpr int kTypingDelayMs = 500;
constexpr int kNumberDelayMs = 300;
constexpr int kColourDelayMs = 200;
constexpr int kTintDelayMs = 200;
constexpr int kPictureDelayMs = 500;

constexpr QSize kMarkSize{44, 20};
constexpr int kPictoSide = 48;

// Only red, green and blue cross between the two forms; any alpha in a chosen QColor is dropped.
QColor ToQColor(ColourValue c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
ColourValue FromQColor(const QColor& c) { return RgbColour(c.red(), c.green(), c.blue()); }

QPixmap ColourMark(const QColor& colour, QSize size) {
  QPixmap mark(size);
  mark.fill(colour);
  QPainter p(&mark);
  p.setPen(QPen(Qt::black, 1));
  // Using size minus one keeps the 1-pixel outline inside the pixmap on its right and bottom
  // edges.
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return mark;
}

// Two squares in the fill and line colours with an arrow each way between them.
QPixmap SwapPictogram(const QColor& fill, const QColor& line) {
  QPixmap picto(28, 24);
  picto.fill(Qt::transparent);
  QPainter p(&picto);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(fill);
  p.drawRect(1, 1, 10, 10);
  p.setBrush(line);
  p.drawRect(16, 12, 10, 10);
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  // The top arrow runs right from the fill square and then down, with its head at (22, 9) toward
  // the line square; the bottom arrow mirrors it back toward the fill square.
  p.drawLine(QPointF(14, 4), QPointF(22, 4));
  p.drawLine(QPointF(22, 4), QPointF(22, 9));
  p.drawLine(QPointF(19.5, 6.5), QPointF(22, 9));
  p.drawLine(QPointF(24.5, 6.5), QPointF(22, 9));
  p.drawLine(QPointF(13, 19), QPointF(5, 19));
  p.drawLine(QPointF(5, 19), QPointF(5, 14));
  p.drawLine(QPointF(2.5, 16.5), QPointF(5, 14));
  p.drawLine(QPointF(7.5, 16.5), QPointF(5, 14));
  return picto;
}

// The custom frame picture, small, on a checked ground so its opening shows.
QPixmap CustomPictogram(const QImage& picture) {
  QPixmap picto(kPictoSide, kPictoSide);
  QPainter p(&picto);
  // A 6-pixel checker: x and y are multiples of 6, so (x + y) / 6 changes parity from one square
  // to the next, alternating grey and white.
  for (int y = 0; y < kPictoSide; y += 6) {
    for (int x = 0; x < kPictoSide; x += 6)
      p.fillRect(x, y, 6, 6, ((x + y) / 6) % 2 ? QColor(200, 200, 200) : QColor(255, 255, 255));
  }
  // A picture that failed to load is null and leaves just the checker.
  if (!picture.isNull()) {
    const QImage small =
        picture.scaled(kPictoSide, kPictoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((kPictoSide - small.width()) / 2, (kPictoSide - small.height()) / 2, small);
  }
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(0, 0, kPictoSide - 1, kPictoSide - 1);
  return picto;
}

QImage BlankBorderedPreview() {
  QImage picture(kFramePreviewSide, kFramePreviewSide, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  // Draws the same border width as the computed previews, so the first picture matches them.
  p.setPen(QPen(Qt::black, kFramePreviewBorder));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, kFramePreviewSide - 2, kFramePreviewSide - 2));
  return picture;
}

QSpinBox* NumberBox(QWidget* parent, const char* name, int low, int high) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(low, high);
  return box;
}

}  // namespace

FramesWindow::FramesWindow(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(state),
      previewRandom_(0) {
  setObjectName(QStringLiteral("FramesWindow"));
  setModal(true);
  // Single shot, and armPreview restarts it, so only the last change in a burst starts a
  // computation.
  previewTimer_.setSingleShot(true);
  connect(&previewTimer_, &QTimer::timeout, this, &FramesWindow::computePreview);
  // Returns nothing when the dialog is cancelled, which QColorDialog signals with an invalid
  // colour.
  chooseColour = [](QWidget* parentWidget, const QColor& current) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(current, parentWidget);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  // An empty path means the user cancelled.
  choosePicture = [](QWidget* parentWidget) {
    return QFileDialog::getOpenFileName(parentWidget, QString(), QString(),
                                        QStringLiteral("Portable Network Graphics (*.png)"));
  };
  // Shown until the first computed preview arrives.
  previewPicture_ = BlankBorderedPreview();
  buildControls();
  showSettings(app_.model.Options.Frame);
  retranslate();
}

// The worker must be joined before the window goes, because it uses this, and destroying a
// joinable std::thread ends the program.
FramesWindow::~FramesWindow() { stopWorker(); }

void FramesWindow::buildControls() {
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("FramePreview"));
  preview_->setFixedSize(kFramePreviewSide, kFramePreviewSide);
  preview_->setPixmap(QPixmap::fromImage(previewPicture_));

  styleLabel_ = new QLabel(this);
  kindList_ = new QComboBox(this);
  kindList_->setObjectName(QStringLiteral("FrameKindList"));
  for (int kind = 0; kind < kFrameKindCount; ++kind) kindList_->addItem(QString());
  realisticNumber_ = NumberBox(this, "RealisticFrameNumber", 1, kRealisticPictureCount);
  colouredNumber_ = NumberBox(this, "ColouredFrameNumber", 1, kColourablePictureCount);

  fillLabel_ = new QLabel(this);
  fillMark_ = new ClickableLabel(this);
  fillMark_->setObjectName(QStringLiteral("FillColourMark"));
  lineLabel_ = new QLabel(this);
  lineMark_ = new ClickableLabel(this);
  lineMark_->setObjectName(QStringLiteral("LineColourMark"));
  swapPicto_ = new ClickableLabel(this);
  swapPicto_->setObjectName(QStringLiteral("SwapColours"));
  for (ClickableLabel* mark : {fillMark_, lineMark_, swapPicto_})
    mark->setCursor(Qt::PointingHandCursor);

  marginLabel_ = new QLabel(this);
  margin_ = NumberBox(this, "MarginBox", kMarginMin, kMarginMax);
  // The margin box's events go through eventFilter, which handles Enter and typing.
  margin_->installEventFilter(this);
  spacingLabel_ = new QLabel(this);
  spacing_ = NumberBox(this, "PanelSpacingBox", kPanelSpacingMin, kPanelSpacingMax);

  const std::array<const char*, 3> tintNames = {"RedTint", "GreenTint", "BlueTint"};
  const std::array<QColor, 3> tintColours = {Qt::red, Qt::green, Qt::blue};
  for (int channel = 0; channel < 3; ++channel) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(tintNames[channel]));
    slider->setRange(kTintMin, kTintMax);
    slider->setPageStep(16);
    slider->setMinimumWidth(150);
    tints_[channel] = slider;
    auto* mark = new QLabel(this);
    mark->setPixmap(ColourMark(tintColours[channel], QSize(12, 12)));
    tintMarks_[channel] = mark;
    // The channel index is captured so that one handler serves all three sliders.
    connect(slider, &QSlider::valueChanged, this,
            [this, channel](int value) { tintMoved(channel, value); });
  }

  customPicto_ = new ClickableLabel(this);
  customPicto_->setObjectName(QStringLiteral("CustomFramePicto"));
  customPicto_->setFixedSize(kPictoSide, kPictoSide);
  customPicto_->setCursor(Qt::PointingHandCursor);
  autofit_ = new QCheckBox(this);
  autofit_->setObjectName(QStringLiteral("AutofitBox"));

  okButton_ = new QPushButton(this);
  okButton_->setObjectName(QStringLiteral("OkButton"));
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName(QStringLiteral("CancelButton"));

  auto* form = new QGridLayout;
  form->setHorizontalSpacing(8);
  form->addWidget(styleLabel_, 0, 0, 1, 3);
  form->addWidget(kindList_, 1, 0, 1, 2);
  form->addWidget(realisticNumber_, 1, 2);
  // Both number boxes share one cell, and showKindControls shows at most one of them.
  form->addWidget(colouredNumber_, 1, 2);
  form->addWidget(fillLabel_, 2, 0);
  form->addWidget(fillMark_, 2, 1, Qt::AlignLeft);
  form->addWidget(lineLabel_, 3, 0);
  form->addWidget(lineMark_, 3, 1, Qt::AlignLeft);
  // Spans the fill and line rows, beside both colour marks.
  form->addWidget(swapPicto_, 2, 2, 2, 1, Qt::AlignCenter);
  form->addWidget(marginLabel_, 4, 0);
  form->addWidget(margin_, 4, 1);
  form->addWidget(spacingLabel_, 5, 0);
  form->addWidget(spacing_, 5, 1);
  for (int channel = 0; channel < 3; ++channel) {
    form->addWidget(tintMarks_[channel], 6 + channel, 0, Qt::AlignRight);
    form->addWidget(tints_[channel], 6 + channel, 1, 1, 2);
  }
  form->addWidget(customPicto_, 9, 0, Qt::AlignLeft);
  form->addWidget(autofit_, 9, 1, 1, 2);
  form->setRowStretch(10, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);

  controls_ = new QWidget(this);
  auto* right = new QVBoxLayout(controls_);
  right->setContentsMargins(0, 0, 0, 0);
  right->addLayout(form);
  right->addStretch(1);
  right->addLayout(buttons);

  auto* whole = new QHBoxLayout(this);
  // The window always takes its size hint, so the minimum that keepLargestSize puts on controls_
  // keeps it at one size across kinds.
  whole->setSizeConstraint(QLayout::SetFixedSize);
  whole->addWidget(preview_, 0, Qt::AlignTop);
  whole->addSpacing(8);
  whole->addWidget(controls_);

  connect(kindList_, &QComboBox::currentIndexChanged, this, &FramesWindow::kindChosen);
  connect(realisticNumber_, &QSpinBox::valueChanged, this, [this](int number) {
    if (showing_) return;
    edited_.RealisticPicture = number;
    // Editing a number marks its entry, so the kind list shows the number until the next opening.
    numbered_[0] = true;
    renameNumberedEntries();
    armPreview(kNumberDelayMs);
  });
  connect(colouredNumber_, &QSpinBox::valueChanged, this, [this](int number) {
    if (showing_) return;
    edited_.ColouredPicture = number;
    numbered_[1] = true;
    renameNumberedEntries();
    armPreview(kNumberDelayMs);
  });
  connect(margin_, &QSpinBox::valueChanged, this, [this](int margin) {
    if (showing_) return;
    edited_.Margin = margin;
    // The text form is kept alongside the number.
    edited_.MarginText = std::to_string(margin);
    armPreview(kNumberDelayMs);
  });
  connect(spacing_, &QSpinBox::valueChanged, this, [this](int spacing) {
    if (showing_) return;
    edited_.PanelSpacing = spacing;
    edited_.PanelSpacingText = std::to_string(spacing);
    armPreview(kNumberDelayMs);
  });
  connect(fillMark_, &ClickableLabel::clicked, this, [this] { pickColour(true); });
  connect(lineMark_, &ClickableLabel::clicked, this, [this] { pickColour(false); });
  connect(swapPicto_, &ClickableLabel::clicked, this, &FramesWindow::swapColours);
  connect(customPicto_, &ClickableLabel::pressed, this, &FramesWindow::customPictoPressed);
  connect(autofit_, &QCheckBox::toggled, this, [this](bool on) {
    if (showing_) return;
    edited_.Autofit = on;
    armPreview(kPictureDelayMs);
  });
  connect(okButton_, &QPushButton::clicked, this, &FramesWindow::store);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void FramesWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::FramesCaption));
  styleLabel_->setText(i18n::TrLabel(Text::FrameStyle));
  fillLabel_->setText(i18n::TrLabel(Text::FillColor));
  lineLabel_->setText(i18n::TrLabel(Text::LineColor));
  marginLabel_->setText(i18n::TrLabel(Text::MarginSize));
  spacingLabel_->setText(i18n::TrLabel(Text::PanelSpacing));
  for (int kind = 0; kind < kFrameKindCount; ++kind)
    kindList_->setItemText(kind, kindEntryText(kind));
  autofit_->setText(i18n::TrMessage("Autofit"));
  swapPicto_->setToolTip(i18n::TrMessage("Swap the fill colour and the line colour"));
  customPicto_->setToolTip(
      i18n::TrMessage("Click to choose a PNG frame; right click for the program's own"));
  const std::string_view ok = i18n::OkCaption(i18n::CurrentLanguage().name);
  okButton_->setText(QString::fromUtf8(ok.data(), static_cast<qsizetype>(ok.size())));
  cancelButton_->setText(i18n::Tr(Text::Cancel));
  // New texts change the widths, so the largest size is measured again.
  keepLargestSize();
}

void FramesWindow::keepLargestSize() {
  // The window keeps one size whatever the kind: the size its controls need for the kind
  // that shows the most of them, in the current language.
  const int kind = edited_.Kind;
  controls_->setMinimumSize(0, 0);
  // The kind box is at least as wide as its longest entry.
  kindList_->setMinimumWidth(ComboWidthForEntries(*kindList_));
  QSize largest;
  // edited_.Kind is borrowed to show each kind's controls in turn and restored afterwards;
  // showKindControls only toggles visibility, so no preview is armed.
  for (int shown = 0; shown < kFrameKindCount; ++shown) {
    edited_.Kind = shown;
    showKindControls();
    largest = largest.expandedTo(controls_->sizeHint());
  }
  edited_.Kind = kind;
  showKindControls();
  controls_->setMinimumSize(largest);
}

QString FramesWindow::kindEntryText(int kind) const {
  const QString text = i18n::TrLabel(kKindTexts[kind]);
  // For example, with picture 3 chosen and its number edited, the entry reads as the trimmed label
  // followed by " 3".
  if (kind == static_cast<int>(FrameKind::Realistic) && numbered_[0])
    return text.trimmed() + QLatin1Char(' ') + QString::number(edited_.RealisticPicture);
  if (kind == static_cast<int>(FrameKind::Coloured) && numbered_[1])
    return text.trimmed() + QLatin1Char(' ') + QString::number(edited_.ColouredPicture);
  return text;
}

void FramesWindow::renameNumberedEntries() {
  for (FrameKind kind : {FrameKind::Realistic, FrameKind::Coloured}) {
    const int index = static_cast<int>(kind);
    kindList_->setItemText(index, kindEntryText(index));
  }
  keepLargestSize();
}

void FramesWindow::showSettings(const FrameSettings& settings) {
  showing_ = true;
  // Setting each control below emits its change signal, and showing_ makes the handlers return, so
  // nothing is armed or marked.
  edited_ = settings;
  // A kind outside the list (the workspace's "none yet" -1) selects the first entry.
  if (edited_.Kind < 0 || edited_.Kind >= kFrameKindCount) edited_.Kind = 0;
  kindList_->setCurrentIndex(edited_.Kind);
  margin_->setValue(edited_.Margin);
  spacing_->setValue(edited_.PanelSpacing);
  realisticNumber_->setValue(edited_.RealisticPicture);
  colouredNumber_->setValue(edited_.ColouredPicture);
  // tintMoved still sets each slider's tooltip here, since it does so before checking showing_.
  tints_[0]->setValue(edited_.TintRed);
  tints_[1]->setValue(edited_.TintGreen);
  tints_[2]->setValue(edited_.TintBlue);
  autofit_->setChecked(edited_.Autofit);
  // What the controls keep in range is what OK stores.
  edited_.Margin = margin_->value();
  edited_.PanelSpacing = spacing_->value();
  edited_.RealisticPicture = realisticNumber_->value();
  edited_.ColouredPicture = colouredNumber_->value();
  edited_.TintRed = tints_[0]->value();
  edited_.TintGreen = tints_[1]->value();
  edited_.TintBlue = tints_[2]->value();
  showing_ = false;
  // Runs after showing_ is cleared; these calls only redraw and resize, and arm no preview.
  renameNumberedEntries();
  showColourMarks();
  showCustomPicto();
  showKindControls();
}

void FramesWindow::showKindControls() {
  // The cast is unchecked; showSettings and kindChosen keep the value within the list.
  const auto kind = static_cast<FrameKind>(edited_.Kind);
  // Only the lined frame uses a line colour, so the line mark and the swap pictogram appear with
  // it alone.
  const bool lined = kind == FrameKind::Lined;
  lineLabel_->setVisible(lined);
  lineMark_->setVisible(lined);
  swapPicto_->setVisible(lined);
  realisticNumber_->setVisible(kind == FrameKind::Realistic);
  colouredNumber_->setVisible(kind == FrameKind::Coloured);
  for (int channel = 0; channel < 3; ++channel) {
    tints_[channel]->setVisible(kind == FrameKind::Coloured);
    tintMarks_[channel]->setVisible(kind == FrameKind::Coloured);
  }
  const bool triptych = kind == FrameKind::Triptych;
  spacingLabel_->setVisible(triptych);
  spacing_->setVisible(triptych);
  customPicto_->setVisible(kind == FrameKind::Custom);
  autofit_->setVisible(kind == FrameKind::Custom);
}

void FramesWindow::showColourMarks() {
  const QColor fill = ToQColor(edited_.FrameFillColour);
  const QColor line = ToQColor(edited_.FrameLineColour);
  fillMark_->setPixmap(ColourMark(fill, kMarkSize));
  lineMark_->setPixmap(ColourMark(line, kMarkSize));
  swapPicto_->setPixmap(SwapPictogram(fill, line));
}

void FramesWindow::showCustomPicto() {
  QImage picture;
  if (edited_.CustomPicturePath.empty()) {
    // With no picture chosen, the pictogram shows the program's own frame made for the current
    // source's size.
    picture = ToQImage(DefaultCustomFrame(app_.ws.Source.width(), app_.ws.Source.height()));
  } else {
    // A file that no longer loads gives a null image, which is drawn as the bare checker.
    picture = QImage(QString::fromStdString(edited_.CustomPicturePath));
  }
  customPicto_->setPixmap(CustomPictogram(picture));
}

void FramesWindow::kindChosen(int kind) {
  // Index -1 arrives when the combo has no current entry.
  if (showing_ || kind < 0) return;
  edited_.Kind = kind;
  showKindControls();
  armPreview(kKindDelayMs);
}

void FramesWindow::pickColour(bool fill) {
  // A reference to whichever field the mark stands for, so one path serves both marks.
  ColourValue& colour = fill ? edited_.FrameFillColour : edited_.FrameLineColour;
  const std::optional<QColor> chosen = chooseColour(this, ToQColor(colour));
  // Cancelling the dialog changes nothing and arms no preview.
  if (!chosen) return;
  colour = FromQColor(*chosen);
  showColourMarks();
  armPreview(kColourDelayMs);
}

void FramesWindow::swapColours() {
  std::swap(edited_.FrameFillColour, edited_.FrameLineColour);
  showColourMarks();
  armPreview(kColourDelayMs);
}

void FramesWindow::customPictoPressed(Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    // A right click goes back to the program's own frame.
    edited_.CustomPicturePath.clear();
  } else if (button == Qt::LeftButton) {
    const QString path = choosePicture(this);
    if (path.isEmpty()) return;
    const CustomFrameLoad load = LoadCustomFramePicture(path.toStdString());
    // The picture is checked before its path is stored.
    if (!load.ok()) {
      // The picture in use stays.
      QMessageBox::warning(this, windowTitle(),
                           i18n::TrMessage("This picture cannot be used as a frame:\n%1")
                               .arg(i18n::TrEngine(load.error)));
      return;
    }
    edited_.CustomPicturePath = path.toStdString();
  } else {
    // Other buttons do nothing.
    return;
  }
  showCustomPicto();
  armPreview(kPictureDelayMs);
}

void FramesWindow::tintMoved(int channel, int value) {
  // Set before the showing_ check, so values filled in by showSettings also become tooltips.
  tints_[channel]->setToolTip(QString::number(value));
  if (showing_) return;
  // Indexed 0 red, 1 green, 2 blue, the same order as tints_.
  int32_t* tint[] = {&edited_.TintRed, &edited_.TintGreen, &edited_.TintBlue};
  *tint[channel] = value;
  // While dragging, the value is shown beside the pointer at once.
  if (tints_[channel]->isSliderDown())
    QToolTip::showText(QCursor::pos(), QString::number(value), tints_[channel]);
  armPreview(kTintDelayMs);
}

void FramesWindow::store() {
  // The whole edited copy replaces the stored settings, including the kind and the custom picture
  // path.
  app_.model.Options.Frame = edited_;
  accept();
}

void FramesWindow::showEvent(QShowEvent* event) {
  // Opening takes the settings as stored and the source as it now is.
  showSettings(app_.model.Options.Frame);
  // Numbers edited in an earlier opening no longer show in the entries.
  numbered_ = {};
  renameNumberedEntries();
  // A shared pointer: a running worker holds its own reference, so replacing the piece here does
  // not pull it out from under that thread.
  previewSource_ =
      std::make_shared<const FramePreviewSource>(MakeFramePreviewSource(app_.ws.Source));
  QDialog::showEvent(event);
  keepLargestSize();
  armPreview(kShowDelayMs);
}

void FramesWindow::hideEvent(QHideEvent* event) {
  previewTimer_.stop();
  // Asks a worker that is still computing to stop without waiting for it; its result then comes
  // back marked stopped and is dropped.
  previewCtx_.StopRequested = true;
  QDialog::hideEvent(event);
}

void FramesWindow::changeEvent(QEvent* event) {
  // The base class runs first, and retranslate then runs only for language changes.
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void FramesWindow::keyPressEvent(QKeyEvent* event) {
  // Escape cancels without storing edited_.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool FramesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == margin_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Commits the typed text first, so valueChanged puts it into edited_ before store copies it.
      margin_->interpretText();
      store();
      // Consumed here, so the key never reaches the box or the dialog's default button.
      return true;
    }
    // Any other key restarts the wait, so the preview waits for typing to pause.
    armPreview(kTypingDelayMs);
  }
  return QDialog::eventFilter(watched, event);
}

void FramesWindow::armPreview(int ms) {
  // Changes made while the window is hidden start nothing; showEvent arms a preview when the
  // window opens.
  if (!isVisible()) return;
  // Restarting pushes the run back: three tint moves 100 ms apart give one preview 200 ms after
  // the last.
  previewTimer_.start(ms);
}

void FramesWindow::computePreview() {
  // One worker at a time: requests made during a run are remembered as one, and run once when the
  // result arrives.
  if (computing_) {
    previewAgain_ = true;
    return;
  }
  // The previous worker has posted its result, but its thread must still be joined before worker_
  // is reassigned, or the program ends.
  if (worker_.joinable()) worker_.join();
  // There is no source piece before the first opening.
  if (!previewSource_) return;
  computing_ = true;
  // Cleared for the new run; hideEvent and stopWorker set it.
  previewCtx_.StopRequested = false;
  FinishingOptions finishing;
  // The preview always frames, whatever the stored add-frame switch says.
  finishing.AddFrame = true;
  finishing.Frame = edited_;
  const FrameOptions options =
      FrameOptionsFor(finishing, app_.model.CurrentStyle, app_.model.CanvasColour);
  // The lambda takes copies of the options and of the source pointer, so later edits to edited_ do
  // not reach a running computation.
  worker_ = std::thread([this, options, source = previewSource_] {
    FramePreview preview = ComputeFramePreview(*source, options, previewCtx_);
    // Read after the computation, so a stop asked at any point during it marks the result.
    const bool stopped = previewCtx_.StopRequested;
    // Queued onto this object's thread, so previewComputed and every widget change run on the GUI
    // thread.
    QMetaObject::invokeMethod(
        this, [this, preview = std::move(preview), stopped] { previewComputed(preview, stopped); },
        Qt::QueuedConnection);
  });
}

void FramesWindow::previewComputed(const FramePreview& preview, bool stopped) {
  computing_ = false;
  // A stopped result is dropped, and the preview keeps its last picture.
  if (!stopped) {
    previewPicture_ = preview.picture;
    preview_->setPixmap(QPixmap::fromImage(previewPicture_));
    // An empty error clears the tooltip.
    preview_->setToolTip(preview.error);
  }
  if (previewAgain_ && isVisible()) {
    previewAgain_ = false;
    // Starts the folded-in request at once with the latest edited_; previewShown waits for that
    // run.
    computePreview();
    return;
  }
  // Also cleared when the window is hidden, so a request made before hiding is not run later.
  previewAgain_ = false;
  // Emitted only for a result that is both shown and final.
  if (!stopped) emit previewShown();
}

void FramesWindow::stopWorker() {
  previewTimer_.stop();
  previewCtx_.StopRequested = true;
  // Blocks until the worker returns; setting StopRequested first asks it to end early.
  if (worker_.joinable()) worker_.join();
  computing_ = false;
}

}  // namespace velloria
