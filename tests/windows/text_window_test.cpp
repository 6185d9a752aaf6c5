// The text window driven through the main window: the text floats on the drawing while the
// window is open, follows a drag on the drawing pane, and OK writes exactly what the caption
// step writes with the same settings, as one history step; Cancel, Escape and the close box
// leave the drawing as it was. The anchors put the text where the placement rules say, the
// position fields take only numbers in range, the settings survive a restart, and texts in
// other scripts are drawn with real glyphs.
#include "text_window/text_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include "app/picture_pane.h"
#include "captions/caption_font.h"
#include "captions/caption_step.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::CaptionAnchor;
using velloria::CaptionSettings;
using velloria::TextWindow;

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// A picture with something under the text everywhere: a colour gradient.
Bitmap Gradient() {
  Bitmap picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / kWidth);
      p[1] = static_cast<uint8_t>(y * 255 / kHeight);
      p[2] = 90;
    }
  }
  return picture;
}

int DifferentPixels(const Bitmap& a, const Bitmap& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (std::memcmp(a.pixel(x, y), b.pixel(x, y), a.bytesPerPixel()) != 0) ++count;
    }
  }
  return count;
}

// Answers the next modal dialog of type D: `choose` sets it up, then it is accepted.
template <typename D>
void AnswerNextDialog(std::function<void(D&)> choose) {
  QTimer::singleShot(0, [choose] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (dialog == nullptr) qFatal("no dialog to answer");
    choose(*dialog);
    dialog->accept();
  });
}
}  // namespace

class TextWindowTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> main_;
  QTemporaryDir dir_;

  TextWindow* window() { return main_->form.findChild<TextWindow*>("TextWindow"); }
  template <typename W>
  W* control(const char* name) {
    W* widget = window()->findChild<W*>(name);
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  velloria::Workspace& ws() { return main_->form.state().ws; }
  void open() {
    main_->action("AddText")->trigger();
    QVERIFY(window()->isVisible());
  }
  // The settings the window's controls stand for, written out by hand.
  CaptionSettings shownSettings(const QString& text) {
    CaptionSettings s;
    s.text = text.toStdString();
    s.fontFamily = control<QLabel>("TextFontName")->text().toStdString();
    s.pointSize = control<QSpinBox>("TextSize")->value();
    s.colour = velloria::kWhite;
    s.shadow = true;
    s.opacity = 255;
    s.anchor = CaptionAnchor::UserDefined;
    return s;
  }
  QPoint onView(QPoint picturePoint) { return picturePoint * main_->form.zoom() / 100; }

 private slots:
  void init() {
    main_ = std::make_unique<MainWindowFixture>();
    main_->open(WritePngFixture(dir_, "gradient.png", Gradient()));
    main_->form.setZoom(100);
    main_->form.CenterImages();
  }
  void cleanup() { main_.reset(); }

  // Dragging the floating text moves its centre to the pointer; OK then gives the drawing
  // the caption step makes at that place, and undo brings the old bytes back.
  void okAfterADragWritesTheCaptionStepsPicture() {
    const Bitmap before = ws().Drawing;
    const int stepsBefore = main_->form.state().history.Position();
    open();
    control<QLineEdit>("CaptionText")->setText("Dragged");
    QVERIFY(DifferentPixels(ws().Drawing, before) > 0);  // it floats on the drawing

    const QRect text = window()->textRect();
    QVERIFY(!text.isEmpty());
    velloria::PictureView* view = main_->form.drawingView();
    const QPoint viewAt = view->pos();
    const QPoint target(90, 60);
    QTest::mousePress(view, Qt::LeftButton, {}, onView(text.center()));
    QTest::mouseMove(view, onView(QPoint(60, 50)));
    QTest::mouseMove(view, onView(target));
    QTest::mouseRelease(view, Qt::LeftButton, {}, onView(target));
    QCOMPARE(control<QComboBox>("TextAnchor")->currentIndex(), 0);

    CaptionSettings expected = shownSettings("Dragged");
    const velloria::TextExtent extent =
        velloria::MeasureText(velloria::CaptionFont(expected, expected.pointSize), "Dragged");
    expected.userX = target.x() - extent.width / 2;
    expected.userY = target.y() - extent.height / 2;
    QCOMPARE(control<QLineEdit>("TextX")->text(), QString::number(expected.userX));
    QCOMPARE(control<QLineEdit>("TextY")->text(), QString::number(expected.userY));

    control<QPushButton>("TextOk")->click();
    QVERIFY(!window()->isVisible());
    Bitmap wanted = before;
    QVERIFY(velloria::ApplyCaption(wanted, expected).written);
    QVERIFY(ws().Drawing == wanted);
    // The drag moved the text, not the pictures.
    QCOMPARE(view->pos(), viewAt);
    QCOMPARE(main_->form.state().history.Position(), stepsBefore + 1);

    main_->action("Undo")->trigger();
    QVERIFY(ws().Drawing == before);
  }

  // The add-text option of the parameters window opens the window; a run finished with the
  // option on ends with the caption the window describes, written by the finishing stage on
  // the new drawing (not on top of the text that floated on the old one), and the window
  // closes.
  void aFinishedRunWithTheOptionIsCaptioned() {
    constexpr int kNoEffectStyle = 14;
    main_->form.SeedNextRun(5);
    QVERIFY(main_->draw(kNoEffectStyle));
    const Bitmap plain = ws().Drawing;

    QWidget* picto = main_->form.parametersWindow()->findChild<QWidget*>("AddTextPicto");
    QVERIFY(picto->isEnabled());
    QTest::mouseClick(picto, Qt::LeftButton);
    QVERIFY(main_->form.state().model.Options.AddText);
    QVERIFY(window()->isVisible());
    control<QLineEdit>("CaptionText")->setText("After the run");
    control<QComboBox>("TextAnchor")->setCurrentIndex(static_cast<int>(CaptionAnchor::TopLeft));
    control<QSlider>("TextOpacity")->setValue(180);

    main_->form.SeedNextRun(5);
    QVERIFY(main_->drawNow());
    QVERIFY(!window()->isVisible());
    Bitmap wanted = plain;
    CaptionSettings expected = shownSettings("After the run");
    expected.anchor = CaptionAnchor::TopLeft;
    expected.opacity = 180;
    QVERIFY(velloria::ApplyCaption(wanted, expected).written);
    QVERIFY(ws().Drawing == wanted);
  }

  void cancellingLeavesTheDrawingAlone_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void cancellingLeavesTheDrawingAlone() {
    QFETCH(int, way);
    const Bitmap before = ws().Drawing;
    const int stepsBefore = main_->form.state().history.Position();
    open();
    control<QLineEdit>("CaptionText")->setText("Not kept");
    control<QComboBox>("TextAnchor")->setCurrentIndex(static_cast<int>(CaptionAnchor::Middle));
    control<QSlider>("TextOpacity")->setValue(100);
    QVERIFY(DifferentPixels(ws().Drawing, before) > 0);
    if (way == 0) control<QPushButton>("TextCancel")->click();
    if (way == 1) QTest::keyClick(control<QLineEdit>("CaptionText"), Qt::Key_Escape);
    if (way == 2) window()->close();
    QVERIFY(!window()->isVisible());
    QVERIFY(ws().Drawing == before);
    QCOMPARE(main_->form.state().history.Position(), stepsBefore);
  }

  // A step undone while the text floats replaces the drawing under it: the text floats on
  // the undone drawing, and closing the window leaves that drawing as it was.
  void aDrawingReplacedUnderTheTextIsLeftAlone() {
    main_->action("InvertColours")->trigger();
    open();
    control<QLineEdit>("CaptionText")->setText("Floating");
    main_->action("Undo")->trigger();
    QCOMPARE(ws().Drawing.pixel(0, 0)[2], uint8_t{90});      // the colours before the inversion
    QVERIFY(DifferentPixels(ws().Drawing, Gradient()) > 0);  // the text floats on it
    control<QPushButton>("TextCancel")->click();
    QVERIFY(ws().Drawing == Gradient());
  }

  // The anchors' places, worked out by hand from the drawing's size and the text's extent:
  // 3 pixels in from the sides, centred, or the bottom line 3 pixels below the edge.
  void anchorsPlaceTheText_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("xCase");  // 0 left, 1 centred, 2 right
    QTest::addColumn<int>("yCase");  // 0 top, 1 centred, 2 bottom
    QTest::newRow("top left") << 1 << 0 << 0;
    QTest::newRow("top middle") << 2 << 1 << 0;
    QTest::newRow("middle") << 5 << 1 << 1;
    QTest::newRow("middle right") << 6 << 2 << 1;
    QTest::newRow("bottom left") << 7 << 0 << 2;
    QTest::newRow("bottom right") << 9 << 2 << 2;
  }
  void anchorsPlaceTheText() {
    QFETCH(int, anchor);
    QFETCH(int, xCase);
    QFETCH(int, yCase);
    open();
    control<QLineEdit>("CaptionText")->setText("Anchor");
    control<QSpinBox>("TextSize")->setValue(20);
    control<QComboBox>("TextAnchor")->setCurrentIndex(anchor);
    const CaptionSettings s = shownSettings("Anchor");
    const velloria::TextExtent e =
        velloria::MeasureText(velloria::CaptionFont(s, s.pointSize), "Anchor");
    const int x[] = {3, (kWidth - e.width) / 2, kWidth - e.width - 3};
    const int y[] = {3, (kHeight - e.height) / 2, kHeight - e.height + 3};
    QCOMPARE(control<QScrollBar>("TextHorizontal")->value(), x[xCase]);
    QCOMPARE(control<QScrollBar>("TextVertical")->value(), y[yCase]);
    QCOMPARE(control<QLineEdit>("TextX")->text(), QString::number(x[xCase]));
  }

  // A typed position is taken when it is a number from 0 to the scroll bar's end; anything
  // else puts the scroll bar's value back into the field.
  void positionFieldsTakeOnlyNumbersInRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("number") << "40" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("the end") << QString::number(kWidth) << true;
    QTest::newRow("past the end") << QString::number(kWidth + 1) << false;
    QTest::newRow("minus") << "-5" << false;
    QTest::newRow("letters") << "4a" << false;
  }
  void positionFieldsTakeOnlyNumbersInRange() {
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    open();
    auto* bar = control<QScrollBar>("TextHorizontal");
    const int old = bar->value();
    auto* field = control<QLineEdit>("TextX");
    // Pasted over the whole field, as one change.
    QApplication::clipboard()->setText(typed);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(bar->value(), taken ? typed.toInt() : old);
    QCOMPARE(field->text(), QString::number(bar->value()));
    QCOMPARE(control<QComboBox>("TextAnchor")->currentIndex() == 0, taken);
  }

  // The letters the rotate commands use and the editing keys reach the text field while
  // the window is open; the commands get their keys back when it closes.
  void typingReachesTheTextField() {
    open();
    auto* field = control<QLineEdit>("CaptionText");
    field->clear();
    QTest::keyClicks(field, "lr");
    QCOMPARE(field->text(), QString("lr"));
    QVERIFY(main_->action("RotateLeft")->shortcut().isEmpty());
    control<QPushButton>("TextCancel")->click();
    QCOMPARE(main_->action("RotateLeft")->shortcut(), QKeySequence("L"));
    QCOMPARE(main_->action("PasteImage")->shortcut(), QKeySequence("Ctrl+V"));
  }

  // Font (through the font dialog), colour (through the colour dialog), style, shadow,
  // opacity and place are kept in the settings file and come back at the next start, in
  // the settings and in the window.
  void settingsSurviveARestart() {
    QTemporaryDir dir;
    const std::string settingsPath = dir.filePath("Velloria.ini").toStdString();
    {
      main_->form.setSettingsPath(settingsPath);
      open();
      control<QLineEdit>("CaptionText")->setText("Kept");
      AnswerNextDialog<QFontDialog>([](QFontDialog& d) {
        QFont font("DejaVu Serif");
        font.setPointSize(31);
        font.setBold(true);
        d.setCurrentFont(font);
      });
      control<QPushButton>("TextFont")->click();
      AnswerNextDialog<QColorDialog>(
          [](QColorDialog& d) { d.setCurrentColor(QColor(200, 40, 10)); });
      control<QPushButton>("TextColour")->click();
      QVERIFY(window()->isVisible());
      control<QCheckBox>("TextShadow")->setChecked(false);
      control<QSlider>("TextOpacity")->setValue(77);
      control<QComboBox>("TextAnchor")->setCurrentIndex(static_cast<int>(CaptionAnchor::TopLeft));
      control<QPushButton>("TextOk")->click();
      main_->form.close();
    }
    main_ = std::make_unique<MainWindowFixture>();
    main_->form.setSettingsPath(settingsPath);
    main_->form.LoadSettings();
    const velloria::TextSettings& t = main_->form.state().model.Options.Text;
    QCOMPARE(t.Caption, std::string("Kept"));
    QCOMPARE(t.FontName, std::string("DejaVu Serif"));
    QCOMPARE(t.FontSize, 31);
    QVERIFY(t.FontStyle.Bold && !t.FontStyle.Italic);
    QCOMPARE(t.FontColour, static_cast<int32_t>(velloria::RgbColour(200, 40, 10)));
    QCOMPARE(t.Anchor, static_cast<int32_t>(CaptionAnchor::TopLeft));
    open();
    QCOMPARE(control<QLineEdit>("CaptionText")->text(), QString("Kept"));
    QCOMPARE(control<QLabel>("TextFontName")->text(), QString("DejaVu Serif"));
    QCOMPARE(control<QSpinBox>("TextSize")->value(), 31);
    QVERIFY(control<QCheckBox>("TextBold")->isChecked());
    QCOMPARE(control<QComboBox>("TextAnchor")->currentIndex(),
             static_cast<int>(CaptionAnchor::TopLeft));
  }

  // Texts in other scripts are drawn with the glyphs of a font that has them: two different
  // texts of one script give different pictures (missing glyphs would be the same boxes),
  // and OK writes what the caption step writes.
  void otherScriptsAreDrawn_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("Latin accents")
        << QString::fromUtf8("Éléonore à Noël") << QString::fromUtf8("Çà et là, où ça?");
    QTest::newRow("Cyrillic") << QString::fromUtf8("Привет") << QString::fromUtf8("Москва");
    QTest::newRow("Greek") << QString::fromUtf8("Καλημέρα") << QString::fromUtf8("Ελλάδα");
    QTest::newRow("CJK") << QString::fromUtf8("日本語") << QString::fromUtf8("中文字");
    QTest::newRow("Arabic") << QString::fromUtf8("مرحبا") << QString::fromUtf8("سلام");
  }
  void otherScriptsAreDrawn() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Bitmap before = ws().Drawing;
    open();
    control<QComboBox>("TextAnchor")->setCurrentIndex(static_cast<int>(CaptionAnchor::Middle));
    control<QSpinBox>("TextSize")->setValue(24);
    control<QLineEdit>("CaptionText")->setText(second);
    const Bitmap withSecond = ws().Drawing;
    control<QLineEdit>("CaptionText")->setText(first);
    QVERIFY(DifferentPixels(ws().Drawing, before) > 100);
    QVERIFY(DifferentPixels(ws().Drawing, withSecond) > 50);
    CaptionSettings expected = shownSettings(first);
    expected.userX = control<QScrollBar>("TextHorizontal")->value();
    expected.userY = control<QScrollBar>("TextVertical")->value();
    control<QPushButton>("TextOk")->click();
    Bitmap wanted = before;
    velloria::ApplyCaption(wanted, expected);
    QVERIFY(ws().Drawing == wanted);
  }
};

QTEST_MAIN(TextWindowTest)
#include "text_window_test.moc"
