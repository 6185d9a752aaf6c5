// The frames window, driven through its controls on the real main window: the settings it
// stores frame the next drawing exactly as the frame step does with those settings, they
// survive the settings file, Cancel changes nothing, the preview shows the framed corner
// of the source, and every text follows the current language.
#include "parameters/frames_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "engine/finishing.h"
#include "engine/settings_file.h"
#include "finishing/custom_frame.h"
#include "finishing/frame_step.h"
#include "i18n/languages.h"
#include "i18n/qt_text.h"
#include "imaging/codecs/picture_io.h"
#include "parameters/option_bar.h"
#include "parameters/parameters_window.h"
#include "windows/main_window_fixture.h"

using velloria::Bitmap;
using velloria::ColourValue;
using velloria::FrameKind;
using velloria::FrameOptions;
using velloria::FramesWindow;
using velloria::RgbColour;

namespace {

// The source the tests open: red = 3x, green = 4y, blue = 100, so each pixel says where it
// came from.
Bitmap GradientSource(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = 100;
      p[1] = static_cast<uint8_t>(4 * y);
      p[2] = static_cast<uint8_t>(3 * x);
    }
  }
  return picture;
}

// A 32-bit frame picture: an opaque brown border 20 pixels wide around a transparent
// opening.
Bitmap CustomFramePicture() {
  Bitmap picture = Bitmap::Filled(120, 100, RgbColour(120, 70, 30), velloria::PixelFormat::Bgra32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool opening = x >= 20 && x < 100 && y >= 20 && y < 80;
      picture.pixel(x, y)[3] = opening ? 0 : 255;
    }
  }
  return picture;
}

QRgb PixelOf(ColourValue c) {
  return qRgb(velloria::RedOf(c), velloria::GreenOf(c), velloria::BlueOf(c));
}

// What a user sets in the window, and the frame step's options those settings stand for.
struct Choice {
  const char* name;
  FrameKind kind;
  int margin;
  ColourValue fill;
  ColourValue line;  // chosen for the lined frame only
  int number;        // the realistic or coloured frame picture
  int tint[3];
  int spacing;
  bool customPicture;  // a picture of our own instead of the program's
  bool autofitOff;
};

constexpr Choice kChoices[] = {
    {"solid", FrameKind::Solid, 40, RgbColour(10, 200, 30), 0, 1, {0, 0, 0}, 75, false, false},
    {"lined",
     FrameKind::Lined,
     36,
     RgbColour(250, 250, 0),
     RgbColour(0, 0, 255),
     1,
     {0, 0, 0},
     75,
     false,
     false},
    {"realistic", FrameKind::Realistic, 30, RgbColour(0, 0, 0), 0, 7, {0, 0, 0}, 75, false, false},
    {"coloured",
     FrameKind::Coloured,
     20,
     RgbColour(255, 255, 255),
     0,
     4,
     {-60, 30, 200},
     75,
     false,
     false},
    {"triptych", FrameKind::Triptych, 24, RgbColour(90, 90, 90), 0, 1, {0, 0, 0}, 9, false, false},
    {"brushstrokes",
     FrameKind::Brushstrokes,
     30,
     RgbColour(20, 40, 60),
     0,
     1,
     {0, 0, 0},
     75,
     false,
     false},
    {"custom default",
     FrameKind::Custom,
     16,
     RgbColour(0, 0, 0),
     0,
     1,
     {0, 0, 0},
     75,
     false,
     false},
    {"custom own, no autofit",
     FrameKind::Custom,
     10,
     RgbColour(0, 0, 0),
     0,
     1,
     {0, 0, 0},
     75,
     true,
     true},
};

}  // namespace

class FramesWindowTest : public QObject {
  Q_OBJECT
 private:
  std::unique_ptr<MainWindowFixture> main_;
  QTemporaryDir dir_;
  QString customPath_;
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  velloria::ParametersWindow* parameters() {
    return qobject_cast<velloria::ParametersWindow*>(main_->form.parametersWindow());
  }
  FramesWindow* frames() { return main_->form.findChild<FramesWindow*>("FramesWindow"); }
  template <typename T>
  T* control(const char* name) {
    T* found = frames()->findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", name);
    return found;
  }

  // The "Add frame" pictogram of the parameters window, clicked with the option off.
  void openFrames() {
    main_->form.ShowParametersWindow();
    QVERIFY(!main_->form.state().model.Options.AddFrame);
    QTest::mouseClick(parameters()->findChild<QLabel*>("FramePicto"), Qt::LeftButton);
    QVERIFY(frames()->isVisible());
    QVERIFY(!parameters()->isVisible());
  }

  // Sets every control the choice names, the way a user does.
  void choose(const Choice& c) {
    FramesWindow* w = frames();
    control<QComboBox>("FrameKindList")->setCurrentIndex(static_cast<int>(c.kind));
    w->chooseColour = [&c](QWidget*, const QColor&) -> std::optional<QColor> {
      return QColor(velloria::RedOf(c.fill), velloria::GreenOf(c.fill), velloria::BlueOf(c.fill));
    };
    QTest::mouseClick(control<QLabel>("FillColourMark"), Qt::LeftButton);
    if (c.kind == FrameKind::Lined) {
      // The line colour is chosen as the fill colour and swapped into place.
      w->chooseColour = [&c](QWidget*, const QColor&) -> std::optional<QColor> {
        return QColor(velloria::RedOf(c.line), velloria::GreenOf(c.line), velloria::BlueOf(c.line));
      };
      QTest::mouseClick(control<QLabel>("FillColourMark"), Qt::LeftButton);
      w->chooseColour = [&c](QWidget*, const QColor&) -> std::optional<QColor> {
        return QColor(velloria::RedOf(c.fill), velloria::GreenOf(c.fill), velloria::BlueOf(c.fill));
      };
      QTest::mouseClick(control<QLabel>("LineColourMark"), Qt::LeftButton);
      QTest::mouseClick(control<QLabel>("SwapColours"), Qt::LeftButton);
    }
    QSpinBox* margin = control<QSpinBox>("MarginBox");
    margin->selectAll();
    QTest::keyClicks(margin, QString::number(c.margin));
    margin->interpretText();
    if (c.kind == FrameKind::Realistic)
      control<QSpinBox>("RealisticFrameNumber")->setValue(c.number);
    if (c.kind == FrameKind::Coloured) {
      control<QSpinBox>("ColouredFrameNumber")->setValue(c.number);
      control<QSlider>("RedTint")->setValue(c.tint[0]);
      control<QSlider>("GreenTint")->setValue(c.tint[1]);
      control<QSlider>("BlueTint")->setValue(c.tint[2]);
    }
    if (c.kind == FrameKind::Triptych) control<QSpinBox>("PanelSpacingBox")->setValue(c.spacing);
    if (c.customPicture) {
      w->choosePicture = [this](QWidget*) { return customPath_; };
      QTest::mouseClick(control<QLabel>("CustomFramePicto"), Qt::LeftButton);
    }
    if (c.autofitOff) control<QCheckBox>("AutofitBox")->click();
  }

  // The frame step's options for the choice, written out from the choice alone.
  FrameOptions OptionsOf(const Choice& c) const {
    FrameOptions o;
    o.addFrame = true;
    o.kind = c.kind;
    o.margin = c.margin;
    o.fillColour = c.fill;
    o.lineColour = c.kind == FrameKind::Lined ? c.line : velloria::kWhite;
    o.pictureNumber = c.number;
    o.tint = {c.tint[0], c.tint[1], c.tint[2]};
    o.panelSpacing = c.spacing;
    o.customPicturePath = c.customPicture ? customPath_.toStdString() : std::string();
    o.autofit = !c.autofitOff;
    return o;
  }

 private slots:
  void initTestCase() {
    // Written with its alpha, as a frame picture made in a paint program would be.
    customPath_ = dir_.filePath("frame.png");
    QVERIFY(velloria::WritePictureFile(customPath_.toStdString(), CustomFramePicture(),
                                       velloria::PictureFormat::Png));
    QVERIFY(velloria::LoadCustomFramePicture(customPath_.toStdString()).ok());
  }
  void init() {
    velloria::i18n::SetCurrentLanguage(*velloria::i18n::FindLanguage("English"));
    main_ = std::make_unique<MainWindowFixture>();
    main_->open(WritePngFixture(dir_, "source.png", GradientSource(kWidth, kHeight)));
    QCOMPARE(main_->form.state().ws.Source.width(), kWidth);
  }
  void cleanup() { main_.reset(); }

  // Each kind chosen in the window frames a drawing in the finishing stage byte for byte
  // as the frame step does with the options the choice stands for.
  void everyKindFramesTheNextDrawingAsTheFrameStep_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < static_cast<int>(std::size(kChoices)); ++row)
      QTest::newRow(kChoices[row].name) << row;
  }
  void everyKindFramesTheNextDrawingAsTheFrameStep() {
    QFETCH(int, row);
    const Choice& c = kChoices[row];
    openFrames();
    choose(c);
    QTest::mouseClick(control<QPushButton>("OkButton"), Qt::LeftButton);
    QVERIFY(!frames()->isVisible());
    QVERIFY(parameters()->isVisible());
    const velloria::ParameterModel& model = main_->form.state().model;
    QVERIFY(model.Options.AddFrame);

    // A drawing larger than the source, as styles that pad their work leave it.
    const Bitmap drawing = GradientSource(kWidth + 6, kHeight + 4);
    velloria::Workspace ws;
    ws.Source = GradientSource(kWidth, kHeight);
    ws.Drawing = drawing;
    velloria::RandomGenerator stageRandom(77);
    velloria::RunContext stageCtx(stageRandom);
    QCOMPARE(velloria::Finalize(ws, model, stageCtx, {}), std::string());

    Bitmap expected = drawing;
    velloria::RandomGenerator stepRandom(77);
    velloria::RunContext stepCtx(stepRandom);
    QVERIFY(velloria::ApplyFrame(expected, kWidth, kHeight, OptionsOf(c), stepCtx).ok());
    QCOMPARE(ws.Drawing.width(), expected.width());
    QCOMPARE(ws.Drawing.height(), expected.height());
    QVERIFY(ws.Drawing == expected);
  }

  // A whole run with a solid frame chosen: the drawing grows by the margin, its border is
  // the fill colour.
  void aRunAfterOkAddsTheChosenFrame() {
    openFrames();
    choose(kChoices[0]);
    QTest::mouseClick(control<QPushButton>("OkButton"), Qt::LeftButton);
    QVERIFY(main_->drawNow());
    const Bitmap& drawing = main_->form.state().ws.Drawing;
    QCOMPARE(drawing.width(), kWidth + 40);
    QCOMPARE(drawing.height(), kHeight + 40);
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 50}, {kWidth + 39, kHeight + 39}, {70, 2}}) {
      const uint8_t* p = drawing.pixel(x, y);
      QCOMPARE(RgbColour(p[2], p[1], p[0]), RgbColour(10, 200, 30));
    }
  }

  // What OK stored is written to the settings file, read back by a new main window and
  // shown by its frames window.
  void settingsSurviveTheSettingsFile() {
    openFrames();
    choose(kChoices[3]);  // coloured frame 4 with tints
    QTest::mouseClick(control<QPushButton>("OkButton"), Qt::LeftButton);
    const std::string text = velloria::WriteSettings(main_->form.CollectSettings());
    main_.reset();
    main_ = std::make_unique<MainWindowFixture>();
    main_->form.ApplySettings(velloria::ReadSettings(text));
    openFrames();
    QCOMPARE(control<QComboBox>("FrameKindList")->currentIndex(), 3);
    QCOMPARE(control<QSpinBox>("MarginBox")->value(), 20);
    QCOMPARE(control<QSpinBox>("ColouredFrameNumber")->value(), 4);
    QCOMPARE(control<QSlider>("RedTint")->value(), -60);
    QCOMPARE(control<QSlider>("GreenTint")->value(), 30);
    QCOMPARE(control<QSlider>("BlueTint")->value(), 200);
    QVERIFY(control<QSlider>("RedTint")->isVisible());
    QVERIFY(!control<QSpinBox>("PanelSpacingBox")->isVisible());
    QCOMPARE(frames()->editedSettings().FrameFillColour, RgbColour(255, 255, 255));
  }

  // Cancel, Escape and the title bar's close button leave the stored settings as they were
  // and turn the "Add frame" option off again.
  void cancellingChangesNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close") << 2;
  }
  void cancellingChangesNothing() {
    QFETCH(int, how);
    const velloria::FrameSettings before = main_->form.state().model.Options.Frame;
    openFrames();
    choose(kChoices[1]);
    QVERIFY(frames()->editedSettings() != before);
    if (how == 0) QTest::mouseClick(control<QPushButton>("CancelButton"), Qt::LeftButton);
    if (how == 1) QTest::keyClick(frames(), Qt::Key_Escape);
    if (how == 2) frames()->close();
    QVERIFY(!frames()->isVisible());
    QVERIFY(parameters()->isVisible());
    QVERIFY(main_->form.state().model.Options.Frame == before);
    QVERIFY(!main_->form.state().model.Options.AddFrame);
    QVERIFY(!parameters()->findChild<velloria::OptionBar*>("Options")->checkShown(
        velloria::OptionPicto::Frame));
  }

  // Enter in the margin box stores the settings and closes the window, as OK does.
  void enterInTheMarginStores() {
    openFrames();
    QSpinBox* margin = control<QSpinBox>("MarginBox");
    margin->selectAll();
    QTest::keyClicks(margin, "86");
    QTest::keyClick(margin, Qt::Key_Return);
    QVERIFY(!frames()->isVisible());
    QCOMPARE(main_->form.state().model.Options.Frame.Margin, 86);
    QVERIFY(main_->form.state().model.Options.AddFrame);
  }

  // Each kind shows its own controls and hides the others', in a window of one size.
  void eachKindShowsItsControls() {
    openFrames();
    const char* own[] = {"LineColourMark", "RealisticFrameNumber", "ColouredFrameNumber",
                         "RedTint",        "PanelSpacingBox",      "CustomFramePicto"};
    // For kinds 0..6 the index into `own` of the control shown (-1: none).
    const int shown[] = {-1, 0, 1, 2, 4, -1, 5};
    QCoreApplication::processEvents();  // the layout sizes the window
    const QSize size = frames()->size();
    for (int kind = 0; kind < velloria::kFrameKindCount; ++kind) {
      control<QComboBox>("FrameKindList")->setCurrentIndex(kind);
      // The window keeps its size whatever the kind shows.
      QCoreApplication::processEvents();
      QCOMPARE(frames()->size(), size);
      for (int i = 0; i < static_cast<int>(std::size(own)); ++i) {
        const bool expected = i == shown[kind] || (kind == 3 && i == 3);
        QVERIFY2(control<QWidget>(own[i])->isVisible() == expected,
                 qPrintable(QString("kind %1, %2").arg(kind).arg(own[i])));
      }
      QVERIFY(control<QWidget>("MarginBox")->isVisible());
      QVERIFY(control<QWidget>("FillColourMark")->isVisible());
    }
  }

  // The preview of the drawn kinds is the framed source's top-left corner at full size:
  // the fill colour on the half margin, the line at (margin - 5) div 2 for the lined frame,
  // the source from (margin div 2, margin div 2) on, a two-pixel black border round it.
  void previewShowsTheFramedCorner_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("solid") << 0;
    QTest::newRow("lined") << 1;
  }
  void previewShowsTheFramedCorner() {
    QFETCH(int, row);
    const Choice& c = kChoices[row];
    openFrames();
    QSignalSpy shown(frames(), &FramesWindow::previewShown);
    choose(c);
    while (frames()->previewPending()) QVERIFY(shown.wait());
    const QImage preview = frames()->previewPicture();
    QCOMPARE(preview.size(), QSize(200, 200));
    const int half = c.margin / 2;
    for (int i = 0; i < 200; i += 37) {
      QCOMPARE(preview.pixel(0, i), qRgb(0, 0, 0));
      QCOMPARE(preview.pixel(i, 1), qRgb(0, 0, 0));
      QCOMPARE(preview.pixel(199, i), qRgb(0, 0, 0));
    }
    const int line = c.kind == FrameKind::Lined ? (c.margin - 5) / 2 : -1;
    for (int y = 2; y < half + kHeight - 2; ++y) {
      for (int x = 2; x < half + kWidth - 2; ++x) {
        QRgb expected;
        if ((x == line && y >= line) || (y == line && x >= line)) {
          expected = PixelOf(c.line);
        } else if (x < half + 2 || y < half + 2) {
          // The frame step repaints the drawing's two outermost rows and columns.
          expected = PixelOf(c.fill);
        } else {
          expected = qRgb(3 * (x - half), 4 * (y - half), 100);
        }
        QVERIFY2(preview.pixel(x, y) == expected, qPrintable(QString("at %1,%2").arg(x).arg(y)));
      }
    }
  }

  // The realistic and coloured entries take their frame number after it is changed.
  void numberedEntriesFollowTheNumber() {
    openFrames();
    QComboBox* list = control<QComboBox>("FrameKindList");
    const QString plain = velloria::i18n::TrLabel(velloria::i18n::Text::RealisticFrame);
    QCOMPARE(list->itemText(2), plain);
    list->setCurrentIndex(2);
    control<QSpinBox>("RealisticFrameNumber")->setValue(9);
    QCOMPARE(list->itemText(2), plain.trimmed() + " 9");
    QCOMPARE(list->currentText(), plain.trimmed() + " 9");
    list->setCurrentIndex(3);
    control<QSpinBox>("ColouredFrameNumber")->setValue(5);
    QCOMPARE(list->itemText(3),
             velloria::i18n::TrLabel(velloria::i18n::Text::ColoredFrame).trimmed() + " 5");
  }

  // Switching to French retranslates the open window from the French catalogue.
  void textsFollowTheLanguage() {
    openFrames();
    control<QComboBox>("FrameKindList")->setCurrentIndex(2);
    control<QSpinBox>("RealisticFrameNumber")->setValue(3);
    const QString englishTitle = frames()->windowTitle();
    main_->form.ChooseLanguage(*velloria::i18n::FindLanguage("French"));
    using velloria::i18n::Text;
    using velloria::i18n::TrLabel;
    QCOMPARE(frames()->windowTitle(), TrLabel(Text::FramesCaption));
    QVERIFY(frames()->windowTitle() != englishTitle);
    QComboBox* list = control<QComboBox>("FrameKindList");
    QCOMPARE(list->itemText(0), TrLabel(Text::SimpleFrame));
    QCOMPARE(list->itemText(2), TrLabel(Text::RealisticFrame).trimmed() + " 3");
    QCOMPARE(list->itemText(6), TrLabel(Text::CustomFrame));
    QCOMPARE(control<QPushButton>("CancelButton")->text(), velloria::i18n::Tr(Text::Cancel));
    QStringList labels;
    for (QLabel* label : frames()->findChildren<QLabel*>())
      if (!label->text().isEmpty()) labels << label->text();
    for (Text line :
         {Text::FrameStyle, Text::FillColor, Text::LineColor, Text::MarginSize, Text::PanelSpacing})
      QVERIFY2(labels.contains(TrLabel(line)), qPrintable(TrLabel(line)));
  }
};

QTEST_MAIN(FramesWindowTest)
#include "frames_window_test.moc"
