/*
 * Builds the add-text dialog's controls once, then activate loads the stored text settings into
 * them, and every later change funnels into refresh. refresh sets the scroll bars' ranges from the
 * measured text, moves the bars to the chosen anchor, copies their values into the number fields,
 * stores the settings and floats the caption on the drawing. updating_ stops refresh from running
 * while the window sets its own controls, and ready_ marks that the stored settings have been
 * loaded. commit erases the floating text, writes the caption and saves a history step; reject
 * erases it, or only forgets it while a drawing run is busy.
 */
#include "text_window/text_window.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>

#include "captions/caption_font.h"
#include "captions/caption_placement.h"
#include "engine/app_state.h"
#include "engine/finishing_step_options.h"
#include "i18n/qt_text.h"

namespace velloria {

namespace {
using i18n::Text;

// Used when the stored anchor lies outside 0..kCaptionAnchorCount-1.
constexpr int kStartingAnchor = static_cast<int>(CaptionAnchor::BottomRight);
// Used when the stored font size is kTextNotStored.
constexpr int kStartingPoints = 12;

// The anchor list's lines, in the order of CaptionAnchor.
constexpr Text kAnchorLines[kCaptionAnchorCount] = {
    Text::TextUserPosition, Text::TopLeft,    Text::TopMiddle,   Text::TopRight,
    Text::MiddleLeft,       Text::Center,     Text::MiddleRight, Text::BottomLeft,
    Text::BottomMiddle,     Text::BottomRight};

QColor ToQColor(ColourValue c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// A square of the text colour for the colour button.
QPixmap ColourSwatch(ColourValue colour) {
  // A stroked rectangle covers its size plus the one-pixel pen, so drawRect(0, 0, 15, 15) frames
  // the whole 16 × 16 pixmap.
  QPixmap swatch(16, 16);
  swatch.fill(ToQColor(colour));
  QPainter painter(&swatch);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 15, 15);
  return swatch;
}

// The opacity picture: the text colour laid at `opacity` over a chequerboard, so the
// board shows through as much as the drawing will.
QPixmap OpacityPicture(ColourValue colour, int opacity) {
  constexpr int kWidth = 96, kHeight = 18, kSquare = 6;
  QPixmap picture(kWidth, kHeight);
  QPainter painter(&picture);
  // 96 / 6 gives 16 columns and 18 / 6 gives 3 rows. A square is dark when its column plus its row
  // is odd, e.g. the square at x = 6, y = 0 (column 1, row 0).
  for (int y = 0; y < kHeight; y += kSquare) {
    for (int x = 0; x < kWidth; x += kSquare) {
      const bool dark = ((x / kSquare) + (y / kSquare)) % 2 == 1;
      painter.fillRect(x, y, kSquare, kSquare,
                       dark ? QColor(110, 110, 110) : QColor(230, 230, 230));
    }
  }
  QColor top = ToQColor(colour);
  // The opacity becomes the alpha of a fill over the whole board: 255 hides the board and 0 leaves
  // it bare.
  top.setAlpha(std::clamp(opacity, 0, 255));
  painter.fillRect(0, 0, kWidth, kHeight, top);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
  return picture;
}

// Rejects anything but plain digits, such as "-5", which toInt would accept. An empty text gives
// false.
bool DigitsOnly(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}
}  // namespace

// A non-modal tool window: the controls are built first, then retranslate gives them their texts.
TextWindow::TextWindow(AppState& state, QWidget* parent) : QDialog(parent, Qt::Tool), app_(state) {
  setObjectName("TextWindow");
  setModal(false);
  buildControls();
  retranslate();
}

void TextWindow::buildControls() {
  auto* grid = new QGridLayout(this);
  // Names the widget and returns the same pointer, so creating and naming fit in one expression.
  auto named = [this](auto* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
  };
  textLabel_ = new QLabel(this);
  textEdit_ = named(new QLineEdit(this), "CaptionText");
  textLabel_->setBuddy(textEdit_);
  grid->addWidget(textLabel_, 0, 0);
  grid->addWidget(textEdit_, 0, 1, 1, 3);

  fontButton_ = named(new QPushButton(this), "TextFont");
  fontName_ = named(new QLabel(this), "TextFontName");
  sizeLabel_ = new QLabel(this);
  sizeSpin_ = named(new QSpinBox(this), "TextSize");
  sizeSpin_->setRange(kMinCaptionPoints, kMaxCaptionPoints);
  sizeLabel_->setBuddy(sizeSpin_);
  grid->addWidget(fontButton_, 1, 0);
  grid->addWidget(fontName_, 1, 1);
  grid->addWidget(sizeLabel_, 1, 2, Qt::AlignRight);
  grid->addWidget(sizeSpin_, 1, 3);

  boldBox_ = named(new QCheckBox(this), "TextBold");
  italicBox_ = named(new QCheckBox(this), "TextItalic");
  colourButton_ = named(new QPushButton(this), "TextColour");
  shadowBox_ = named(new QCheckBox(this), "TextShadow");
  grid->addWidget(boldBox_, 2, 0);
  grid->addWidget(italicBox_, 2, 1);
  grid->addWidget(colourButton_, 2, 2);
  grid->addWidget(shadowBox_, 2, 3);

  opacityLabel_ = new QLabel(this);
  opacityPicture_ = named(new QLabel(this), "TransparencyPicture");
  opacitySlider_ = named(new QSlider(Qt::Horizontal, this), "TextOpacity");
  opacitySlider_->setRange(0, 255);
  opacitySlider_->setValue(255);
  opacityLabel_->setBuddy(opacitySlider_);
  grid->addWidget(opacityLabel_, 3, 0);
  grid->addWidget(opacityPicture_, 3, 1);
  grid->addWidget(opacitySlider_, 3, 2, 1, 2);

  anchorBox_ = named(new QComboBox(this), "TextAnchor");
  // The items start empty and retranslate fills them from kAnchorLines. Index 0 is the
  // user-defined position, and the rest follow CaptionAnchor.
  for (int i = 0; i < kCaptionAnchorCount; ++i) anchorBox_->addItem(QString());
  grid->addWidget(anchorBox_, 4, 0, 1, 4);

  auto positionRow = [&](int row, const char* label, const char* barName, const char* editName,
                         QScrollBar*& bar, QLineEdit*& edit) {
    auto* caption = new QLabel(QString::fromLatin1(label), this);
    edit = named(new QLineEdit(this), editName);
    edit->setMaximumWidth(64);
    bar = named(new QScrollBar(Qt::Horizontal, this), barName);
    bar->setMinimumWidth(200);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0, Qt::AlignRight);
    grid->addWidget(edit, row, 1);
    grid->addWidget(bar, row, 2, 1, 2);
  };
  positionRow(5, "x =", "TextHorizontal", "TextX", horizontalBar_, xEdit_);
  positionRow(6, "y =", "TextVertical", "TextY", verticalBar_, yEdit_);

  auto* buttons = new QHBoxLayout;
  cancelButton_ = named(new QPushButton(this), "TextCancel");
  okButton_ = named(new QPushButton(this), "TextOk");
  okButton_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  buttons->addWidget(okButton_);
  grid->addLayout(buttons, 7, 0, 1, 4);

  auto onChange = [this] { refresh(); };
  connect(textEdit_, &QLineEdit::textChanged, this, onChange);
  connect(shadowBox_, &QCheckBox::toggled, this, onChange);
  connect(anchorBox_, &QComboBox::currentIndexChanged, this, onChange);
  connect(opacitySlider_, &QSlider::valueChanged, this, [this] {
    showFontAndColour();
    refresh();
  });
  // Keeps font_ at the spin box's size, so the font dialog opens at it. The caption itself reads
  // the spin box.
  connect(sizeSpin_, &QSpinBox::valueChanged, this, [this](int points) {
    font_.setPointSize(points);
    refresh();
  });
  // font_ follows the box so the font dialog opens with the same style.
  connect(boldBox_, &QCheckBox::toggled, this, [this](bool on) {
    font_.setBold(on);
    showFontAndColour();
    refresh();
  });
  connect(italicBox_, &QCheckBox::toggled, this, [this](bool on) {
    font_.setItalic(on);
    showFontAndColour();
    refresh();
  });
  connect(fontButton_, &QPushButton::clicked, this, &TextWindow::chooseFont);
  connect(colourButton_, &QPushButton::clicked, this, &TextWindow::chooseColour);
  for (auto [bar, edit] : {std::pair{horizontalBar_, xEdit_}, std::pair{verticalBar_, yEdit_}}) {
    // A hand on a scroll bar or a typed position makes the position user defined.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { selectUserDefined(); });
    // setValue also emits valueChanged. refresh ignores it while updating_ is set.
    connect(bar, &QScrollBar::valueChanged, this, onChange);
    // textEdited fires only on typing, not on refresh's setText, so rewriting the field does not
    // loop back here.
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit, bar] { positionTyped(edit, bar, false); });
    // editingFinished fires on Return or when focus leaves the field; only then may an empty field
    // be reset.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, bar] { positionTyped(edit, bar, true); });
  }
  connect(okButton_, &QPushButton::clicked, this, &TextWindow::commit);
  connect(cancelButton_, &QPushButton::clicked, this, &TextWindow::reject);
}

void TextWindow::retranslate() {
  setWindowTitle(i18n::TrLabel(Text::TextCaption));
  textLabel_->setText(i18n::Tr(Text::EnterText));
  fontButton_->setText(i18n::Tr(Text::FontButton));
  colourButton_->setText(i18n::Tr(Text::ColorButton));
  shadowBox_->setText(i18n::Tr(Text::TextShadow));
  sizeLabel_->setText(i18n::TrMessage("Size"));
  boldBox_->setText(i18n::TrMessage("Bold"));
  italicBox_->setText(i18n::TrMessage("Italic"));
  opacityLabel_->setText(i18n::TrMessage("Opacity"));
  for (int i = 0; i < kCaptionAnchorCount; ++i)
    anchorBox_->setItemText(i, i18n::TrLabel(kAnchorLines[i]));
  cancelButton_->setText(i18n::Tr(Text::Cancel));
  // The only label left untranslated.
  okButton_->setText("OK");
}

void TextWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void TextWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  activate();
}

// When the settings are already in the controls and the text still floats, reopening only redraws.
// Otherwise everything is reloaded from the stored settings.
void TextWindow::activate() {
  if (ready_ && floating_.placed()) {
    refresh();
    return;
  }
  const TextSettings& t = app_.model.Options.Text;
  // Each setter below emits a change signal, and refresh must not run on half-filled controls.
  updating_ = true;
  textEdit_->setText(QString::fromStdString(t.Caption));
  // An empty stored name falls back to the default name of a fresh TextSettings.
  const std::string family = t.FontName.empty() ? TextSettings{}.FontName : t.FontName;
  font_ = QFont(QString::fromStdString(family));
  const int points = t.FontSize == kTextNotStored
                         ? kStartingPoints
                         : std::clamp<int>(t.FontSize, kMinCaptionPoints, kMaxCaptionPoints);
  font_.setPointSize(points);
  font_.setBold(t.FontStyle.Bold);
  font_.setItalic(t.FontStyle.Italic);
  font_.setUnderline(t.FontStyle.Underline);
  font_.setStrikeOut(t.FontStyle.Strikeout);
  sizeSpin_->setValue(points);
  boldBox_->setChecked(t.FontStyle.Bold);
  italicBox_->setChecked(t.FontStyle.Italic);
  // An out-of-range stored colour gives white.
  colour_ = t.FontColour >= 0 && t.FontColour <= kLargestColourValue
                ? static_cast<ColourValue>(t.FontColour)
                : kWhite;
  shadowBox_->setChecked(t.Shadow);
  opacitySlider_->setValue(std::clamp<int>(t.Opacity, 0, 255));
  const bool anchorStored = t.Anchor >= 0 && t.Anchor < kCaptionAnchorCount;
  anchorBox_->setCurrentIndex(anchorStored ? t.Anchor : kStartingAnchor);
  // The ranges first, so that a stored user-defined position fits.
  const TextExtent extent = MeasureText(CaptionFont(currentCaption(), points), textEdit_->text());
  horizontalBar_->setRange(LowestCaptionPosition(extent.width), app_.ws.DrawingWidth);
  verticalBar_->setRange(LowestCaptionPosition(extent.height), app_.ws.DrawingHeight);
  // A stored point is used only with the user-defined anchor (index 0) and when both coordinates
  // are non-negative.
  if (anchorBox_->currentIndex() == 0 && t.AnchorX >= 0 && t.AnchorY >= 0)
    setBars(t.AnchorX, t.AnchorY);
  updating_ = false;
  // Set before refresh, which returns early while ready_ is false.
  ready_ = true;
  showFontAndColour();
  refresh();
}

// Called by refresh on every change and again by commit, so the settings always hold what the
// controls show.
void TextWindow::store() {
  TextSettings& t = app_.model.Options.Text;
  t.Caption = textEdit_->text().toStdString();
  t.Anchor = anchorBox_->currentIndex();
  t.AnchorX = horizontalBar_->value();
  t.AnchorY = verticalBar_->value();
  t.FontName = font_.family().toStdString();
  t.FontSize = sizeSpin_->value();
  t.FontStyle = {boldBox_->isChecked(), italicBox_->isChecked(), font_.underline(),
                 font_.strikeOut()};
  t.FontColour = static_cast<int32_t>(colour_);
  t.Shadow = shadowBox_->isChecked();
  t.Opacity = opacitySlider_->value();
}

// Starts from the caption the options and workspace describe, then overrides it with every
// control. The anchor is always user-defined at the bars' values, because refresh has already
// moved the bars for any chosen anchor.
CaptionSettings TextWindow::currentCaption() const {
  CaptionSettings caption = CaptionSettingsFor(app_.model.Options, app_.ws);
  caption.text = textEdit_->text().toStdString();
  caption.fontFamily = font_.family().toStdString();
  caption.pointSize = sizeSpin_->value();
  caption.bold = boldBox_->isChecked();
  caption.italic = italicBox_->isChecked();
  caption.underline = font_.underline();
  caption.strikeOut = font_.strikeOut();
  caption.colour = colour_;
  caption.shadow = shadowBox_->isChecked();
  caption.opacity = opacitySlider_->value();
  caption.anchor = CaptionAnchor::UserDefined;
  caption.userX = horizontalBar_->value();
  caption.userY = verticalBar_->value();
  return caption;
}

void TextWindow::refresh() {
  // Stops recursion: setRange and setValue below emit valueChanged, which calls back here.
  if (!ready_ || updating_) return;
  CaptionSettings caption = currentCaption();
  const TextExtent extent = MeasureText(CaptionFont(caption, caption.pointSize), textEdit_->text());
  const Workspace& ws = app_.ws;
  updating_ = true;
  // A new range can clamp the bars' current values, since longer text raises the minimum.
  horizontalBar_->setRange(LowestCaptionPosition(extent.width), ws.DrawingWidth);
  verticalBar_->setRange(LowestCaptionPosition(extent.height), ws.DrawingHeight);
  const int anchor = anchorBox_->currentIndex();
  // Any anchor but index 0 is turned into bar values by CaptionControlValues, so the bars always
  // show where the text will go.
  if (anchor > 0) {
    caption.anchor = static_cast<CaptionAnchor>(anchor);
    const CaptionPosition at = CaptionControlValues(caption, ws.DrawingWidth, ws.DrawingHeight);
    setBars(at.horizontal, at.vertical);
  }
  // Cleared before the fields are set; setText does not emit textEdited, so positionTyped stays
  // out of it.
  updating_ = false;
  xEdit_->setText(QString::number(horizontalBar_->value()));
  yEdit_->setText(QString::number(verticalBar_->value()));
  store();
  // The settings are kept even while a run is busy, but no pixel of the drawing changes.
  if (drawingBusy()) return;
  floating_.place(app_.ws.Drawing, currentCaption());
  emit drawingChanged();
}

void TextWindow::setBars(int horizontal, int vertical) {
  horizontalBar_->setValue(horizontal);
  verticalBar_->setValue(vertical);
}

void TextWindow::selectUserDefined() {
  // Setting the index under updating_ keeps currentIndexChanged from starting a refresh; the
  // caller's own bar change or refresh follows.
  if (anchorBox_->currentIndex() == 0) return;
  updating_ = true;
  anchorBox_->setCurrentIndex(0);
  updating_ = false;
}

void TextWindow::positionTyped(QLineEdit* edit, QScrollBar* bar, bool finished) {
  const QString text = edit->text();
  // An emptied field waits for the number being typed; an unchanged one changes nothing.
  if ((text.isEmpty() && !finished) || text == QString::number(bar->value())) return;
  bool ok = false;
  const int value = text.toInt(&ok);
  // Text that isn't plain digits, or a number above the bar's maximum, restores the bar's value
  // into the field. A value under the minimum is clamped by setValue, and refresh writes the
  // clamped value back.
  if (DigitsOnly(text) && ok && value <= bar->maximum()) {
    selectUserDefined();
    if (bar->value() != value) {
      bar->setValue(value);
    } else {
      refresh();
    }
    return;
  }
  edit->setText(QString::number(bar->value()));
}

QRect TextWindow::textRect() const {
  // Empty unless the text floats on the drawing.
  if (!floating_.placed()) return {};
  const CaptionSettings caption = currentCaption();
  const TextExtent extent = MeasureText(CaptionFont(caption, caption.pointSize), textEdit_->text());
  const CaptionPosition at{horizontalBar_->value(), verticalBar_->value()};
  return QRect(CaptionLeft(at), CaptionTop(at), extent.width, extent.height);
}

void TextWindow::drawingReplaced() {
  // The old drawing's floating text is forgotten, not erased, since those pixels are gone.
  floating_.fix();
  if (isVisible()) refresh();
}

void TextWindow::beginDrag() { selectUserDefined(); }

void TextWindow::dragTo(QPoint picturePoint) {
  const CaptionSettings caption = currentCaption();
  const TextExtent extent = MeasureText(CaptionFont(caption, caption.pointSize), textEdit_->text());
  selectUserDefined();
  updating_ = true;
  // Centres the text on the point: at (300, 200) with a 100 × 20 extent the bars go to 250 and
  // 190. updating_ folds the two valueChanged signals into the single refresh that follows.
  setBars(picturePoint.x() - extent.width / 2, picturePoint.y() - extent.height / 2);
  updating_ = false;
  refresh();
}

void TextWindow::chooseFont() {
  // The window stays hidden while the modal dialog is open, and reappears afterwards either way.
  hide();
  QFontDialog dialog(font_, parentWidget());
  dialog.setObjectName("TextFontDialog");
  if (dialog.exec() == QDialog::Accepted) {
    const QFont chosen = dialog.selectedFont();
    updating_ = true;
    font_ = chosen;
    // A font sized in pixels reports pointSize -1 and keeps the spin box's size. Otherwise the
    // size is clamped, e.g. 200 becomes kMaxCaptionPoints when that is lower.
    if (chosen.pointSize() > 0)
      sizeSpin_->setValue(std::clamp(chosen.pointSize(), kMinCaptionPoints, kMaxCaptionPoints));
    // font_ takes back the spin box's size, so the font and the control agree.
    font_.setPointSize(sizeSpin_->value());
    boldBox_->setChecked(chosen.bold());
    italicBox_->setChecked(chosen.italic());
    updating_ = false;
    showFontAndColour();
  }
  show();
  refresh();
}

void TextWindow::chooseColour() {
  hide();
  QColorDialog dialog(ToQColor(colour_), parentWidget());
  dialog.setObjectName("TextColourDialog");
  if (dialog.exec() == QDialog::Accepted) {
    const QColor chosen = dialog.selectedColor();
    // Only red, green and blue are kept; the opacity slider supplies transparency separately.
    colour_ = RgbColour(chosen.red(), chosen.green(), chosen.blue());
    showFontAndColour();
  }
  show();
  refresh();
}

void TextWindow::showFontAndColour() {
  fontName_->setText(font_.family());
  colourButton_->setIcon(QIcon(ColourSwatch(colour_)));
  opacityPicture_->setPixmap(OpacityPicture(colour_, opacitySlider_->value()));
}

void TextWindow::commit() {
  // While a run owns the drawing, refresh has already kept the settings, and OK only closes the
  // window.
  if (drawingBusy()) {
    accept();
    return;
  }
  Workspace& ws = app_.ws;
  store();
  // The text is drawn anew on the pixels it floated over, so that OK writes what the window
  // shows even when the drawing changed under it since.
  floating_.erase(ws.Drawing);
  const CaptionResult written = ApplyCaption(ws.Drawing, currentCaption());
  // A history step is saved only when the caption was actually written.
  if (written.written) app_.history.SaveToHistory(ws, History::kDrawingStep, ws.DrawingCaption);
  // Closed first: the main window's answer to the new history step must not find the window
  // open and float the text once more.
  accept();
  if (written.written) emit committed();
  emit drawingChanged();
}

void TextWindow::reject() {
  // While busy, the floating text is forgotten without touching the pixels the run owns. Otherwise
  // it is erased and the pane repaints.
  if (drawingBusy()) {
    floating_.fix();
  } else {
    floating_.erase(app_.ws.Drawing);
    emit drawingChanged();
  }
  QDialog::reject();
}

}  // namespace velloria
