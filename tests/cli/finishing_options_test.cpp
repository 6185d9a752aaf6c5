// The frame and text of the finishing stage from the command line: velloria-cli draw's
// --frame and --text options, the frame and text commands that apply one step to a finished
// picture, and velloria -silent with the frame argument "y".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_folder_test_base.h"
#include "engine/parameter_model.h"
#include "engine/remembered_work.h"
#include "engine/settings_file.h"
#include "imaging/bitmap.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

// The no-effect style (Frame, texture and text only) at parameters that leave the picture as
// it is, so a drawing is the input itself.
constexpr char kPlainDraw[] = "--style 14 --params 128,128,50,128,0";

// WriteInput returns the bare name rather than a full path, because Cli runs the program inside
// the test folder and relative names resolve there.
class FinishingOptionsTest : public CliFolderTest {
 protected:
  // A 40 x 30 picture with a different colour in every pixel.
  std::string WriteInput(const std::string& name) {
    Bitmap b(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) b.setColour(x, y, RgbColour(6 * x, 8 * y, 100 + x - y));
    EXPECT_TRUE(WritePictureFile(Path(name), b, PictureFormat::Png));
    return name;
  }
  Bitmap Read(const std::string& name) { return ReadPictureFile(Path(name)).bitmap; }
};

// Each case must exit 2 with a stderr message that starts with the program prefix and contains the
// given fragment, and no o.png may be created.
TEST_F(FinishingOptionsTest, BadValuesAreUsageErrorsThatSayWhatIsWanted) {
  WriteInput("in.png");
  struct Case {
    const char* arguments;
    const char* message;  // part of the one line on stderr
  };
  // The cases cover unknown values, numbers out of range or with units, options given without the
  // option they belong to, options for the wrong frame kind, a repeated --frame, anchor and
  // position given together, and options or operands the frame and text commands do not take.
  const Case cases[] = {
      {"draw in.png o.png --frame oval", "--frame takes a frame kind: solid, lined, realistic"},
      {"draw in.png o.png --frame", "--frame takes a frame kind"},
      {"draw in.png o.png --frame solid --frame-margin 5001",
       "--frame-margin takes a margin 0..5000 (pixels), not \"5001\""},
      {"draw in.png o.png --frame solid --frame-margin -1",
       "--frame-margin takes a margin 0..5000"},
      {"draw in.png o.png --frame solid --frame-margin 12px", "not \"12px\""},
      {"draw in.png o.png --frame-margin 10", "--frame-margin needs --frame"},
      {"draw in.png o.png --frame solid --frame-spacing 10",
       "--frame-spacing is for --frame triptych, not solid"},
      {"draw in.png o.png --frame lined --frame-picture 2",
       "--frame-picture is for --frame realistic or coloured, not lined"},
      {"draw in.png o.png --frame solid --frame-file f.png",
       "--frame-file is for --frame custom, not solid"},
      {"draw in.png o.png --frame realistic --frame-picture 13",
       "--frame-picture takes a frame picture number"},
      {"draw in.png o.png --frame coloured --frame-picture 6",
       "--frame-picture takes 1..5 for the coloured frame"},
      {"draw in.png o.png --frame coloured --frame-tint 1,2",
       "--frame-tint takes a tint R,G,B, each -255..255"},
      {"draw in.png o.png --frame coloured --frame-tint 256,0,0", "--frame-tint takes a tint"},
      {"draw in.png o.png --frame lined --frame-colour 12345",
       "--frame-colour takes a colour R,G,B or RRGGBB"},
      {"draw in.png o.png --frame lined --frame-line-colour 0,0,256",
       "--frame-line-colour takes a colour"},
      {"draw in.png o.png --frame solid --frame lined", "--frame is given twice"},
      {"draw in.png o.png --text ''", "--text takes the caption's text (not empty)"},
      {"draw in.png o.png --text Hi --text-size 0", "--text-size takes a size 1..1000 (points)"},
      {"draw in.png o.png --text Hi --text-size 1001", "--text-size takes a size 1..1000"},
      {"draw in.png o.png --text Hi --text-anchor centre",
       "--text-anchor takes an anchor: top-left"},
      {"draw in.png o.png --text Hi --text-opacity 256", "--text-opacity takes an opacity 0..255"},
      {"draw in.png o.png --text Hi --text-position 5", "--text-position takes a position X,Y"},
      {"draw in.png o.png --text Hi --text-colour red", "--text-colour takes a colour"},
      {"draw in.png o.png --text-bold", "--text-bold needs --text"},
      {"draw in.png o.png --text Hi --text-anchor top --text-position 1,2",
       "give --text-anchor or --text-position, not both"},
      {"frame in.png o.png", "frame needs --frame"},
      {"frame in.png o.png --frame solid --text Hi", "--text is not an option of frame"},
      {"frame in.png --frame solid", "frame takes INPUT and OUTPUT"},
      {"text in.png o.png", "text needs --text"},
      {"text in.png o.png --text Hi --frame-margin 3", "--frame-margin is not an option of text"},
      {"text in.png o.png --text Hi --style 3", "unknown option --style"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cli(c.arguments), 2) << c.arguments;
    const std::string err = Slurp("err.txt");
    // rfind with position 0 finds the prefix only at the very start, so 0 means err begins with
    // it.
    EXPECT_EQ(err.rfind("velloria-cli: ", 0), 0u) << c.arguments << ": " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.arguments << ": " << err;
    EXPECT_FALSE(Exists("o.png")) << c.arguments;
  }
}

TEST_F(FinishingOptionsTest, FramesHaveTheirSizesMarginsAndLines) {
  WriteInput("in.png");
  const Bitmap in = Read("in.png");
  // Solid, margin 20 in (10, 20, 30): the picture at (10, 10), the two outermost rows and
  // columns of the picture repainted in the fill colour by the margin lines.
  ASSERT_EQ(Cli("frame in.png solid.png --frame solid --frame-margin 20 --frame-colour 10,20,30"),
            0)
      << Slurp("err.txt");
  const Bitmap solid = Read("solid.png");
  ASSERT_EQ(solid.width(), 60);
  ASSERT_EQ(solid.height(), 50);
  const ColourValue fill = RgbColour(10, 20, 30);
  // (0,0), (9,25) and (59,49) lie in the 10-pixel border. (10,10), (11,30) and (49,39) lie in the
  // picture's two outermost columns or rows, which the margin lines paint over.
  for (const auto& [x, y] : {std::pair{0, 0}, {9, 25}, {59, 49}, {10, 10}, {11, 30}, {49, 39}})
    EXPECT_EQ(solid.colourAt(x, y), fill) << x << "," << y;
  // From column and row 12 inward the picture shows through, shifted by (10,10).
  for (const auto& [x, y] : {std::pair{12, 12}, {30, 20}, {47, 37}})
    EXPECT_EQ(solid.colourAt(x, y), in.colourAt(x - 10, y - 10)) << x << "," << y;

  // Lined, margin 20: the line colour on (a - 5) div 2 = 7 from each edge.
  ASSERT_EQ(Cli("frame in.png lined.png --frame lined --frame-margin 20 --frame-colour 000000 "
                "--frame-line-colour ff8000"),
            0)
      << Slurp("err.txt");
  const Bitmap lined = Read("lined.png");
  // With a = 20, (20 - 5) div 2 = 7. So column 7 and row 50 - 7 - 1 = 42 carry ff8000 =
  // (255,128,0), while column 6 is still the black fill.
  EXPECT_EQ(lined.colourAt(7, 25), RgbColour(255, 128, 0));
  EXPECT_EQ(lined.colourAt(30, 50 - 7 - 1), RgbColour(255, 128, 0));
  EXPECT_EQ(lined.colourAt(6, 25), RgbColour(0, 0, 0));

  // Triptych, margin 20, spacing 8: (w + 2s + a - 1) x (h + a).
  ASSERT_EQ(Cli("frame in.png t.png --frame triptych --frame-margin 20 --frame-spacing 8"), 0);
  // 40 + 2*8 + 20 - 1 = 75 wide and 30 + 20 = 50 high.
  EXPECT_EQ(Read("t.png").width(), 40 + 16 + 20 - 1);
  EXPECT_EQ(Read("t.png").height(), 50);

  // The kinds drawn on pictures and strokes run to the end with their options.
  for (const char* options :
       {"--frame realistic --frame-picture 12",
        "--frame coloured --frame-picture 5 "
        "--frame-tint -40,20,255",
        "--frame brushstrokes --frame-margin 30", "--frame custom --frame-no-autofit"}) {
    // --overwrite lets each kind reuse k.png; only a width above the input's 40 is checked.
    ASSERT_EQ(Cli(std::string("frame in.png k.png --overwrite ") + options), 0)
        << options << Slurp("err.txt");
    EXPECT_GT(Read("k.png").width(), 40) << options;
  }
}

// A custom frame file that is not a picture is a run failure (1), not a usage error, and the
// message names the file. Through draw, no output is left behind.
TEST_F(FinishingOptionsTest, CustomFramePictureThatCannotServeIsAFailureWithItsReason) {
  WriteInput("in.png");
  std::ofstream(Path("frame.png")) << "not a picture";
  EXPECT_EQ(Cli("frame in.png o.png --frame custom --frame-file frame.png"), 1);
  EXPECT_NE(Slurp("err.txt").find("frame.png"), std::string::npos) << Slurp("err.txt");
  EXPECT_EQ(Cli(std::string("draw in.png o.png ") + kPlainDraw +
                " --frame custom --frame-file frame.png"),
            1);
  EXPECT_FALSE(Exists("o.png"));
}

TEST_F(FinishingOptionsTest, CaptionGoesWhereItsAnchorSaysAndOpacityZeroChangesNothing) {
  WriteInput("in.png");
  // A 90 x 60 grey picture: the changed pixels' centre tells the anchor's third.
  Bitmap grey = Bitmap::Filled(90, 60, RgbColour(128, 128, 128));
  ASSERT_TRUE(WritePictureFile(Path("grey.png"), grey, PictureFormat::Png));
  const char* anchors[] = {"top-left", "top",         "top-right", "left",        "middle",
                           "right",    "bottom-left", "bottom",    "bottom-right"};
  for (int i = 0; i < 9; ++i) {
    ASSERT_EQ(
        Cli(std::string("text grey.png a.png --overwrite --text Ab --text-size 9 --text-anchor ") +
            anchors[i]),
        0)
        << anchors[i] << Slurp("err.txt");
    const Bitmap a = Read("a.png");
    // From the changed pixels' mean, the x divided by 30 gives the column third and the y divided
    // by 20 the row third. These are compared with i % 3 and i / 3, as the anchor list runs row by
    // row. For example, bottom-right (i = 8) needs a mean x of 60..89 and a mean y of 40..59.
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.colourAt(x, y) != grey.colourAt(x, y)) sx += x, sy += y, ++n;
    ASSERT_GT(n, 0) << anchors[i];
    EXPECT_EQ(sx / n / 30, i % 3) << anchors[i];
    EXPECT_EQ(sy / n / 20, i / 3) << anchors[i];
  }
  // Opacity 0 must leave every pixel as it was.
  ASSERT_EQ(Cli("text in.png none.png --text Invisible --text-opacity 0"), 0);
  EXPECT_EQ(Read("none.png"), Read("in.png"));
}

TEST_F(FinishingOptionsTest, DrawFramesAndCaptionsAsTheTwoStepsDoOneAfterTheOther) {
  WriteInput("in.png");
  const std::string frame = " --frame lined --frame-margin 16 --frame-colour 30,40,50";
  const std::string text =
      " --text Velloria --text-size 8 --text-anchor middle --text-colour 255,255,0 "
      "--text-bold --text-no-shadow --text-opacity 200";
  // One draw run with both the frame and the caption options.
  ASSERT_EQ(Cli("draw in.png d.png --quiet " + std::string(kPlainDraw) + frame + text), 0)
      << Slurp("err.txt");
  ASSERT_EQ(Cli("frame in.png f.png" + frame), 0);
  ASSERT_EQ(Cli("text f.png ft.png" + text), 0);
  // draw must equal frame then text run as two commands, so the caption is laid on the framed
  // picture, not framed afterwards.
  EXPECT_EQ(Read("d.png"), Read("ft.png"));
  EXPECT_NE(Read("d.png"), Read("f.png"));  // the caption is there
}

// velloria -silent reads the settings file of the windows ($XDG_CONFIG_HOME/Velloria here).
class SilentFinishingTest : public FinishingOptionsTest {
 protected:
  void WriteSettings(const Settings& settings) {
    // The settings go where the program looks once XDG_CONFIG_HOME points at the test's config
    // folder.
    std::filesystem::create_directories(Path("config/Velloria"));
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(Path("config/Velloria/Velloria.ini"), settings, &error)) << error;
  }
  int Silent(const std::string& arguments) {
    // RunIn puts the variable in front of the program on the shell line, so it holds for that one
    // run only.
    return RunIn("XDG_CONFIG_HOME=" + Path("config"), "src/app/velloria", "-silent " + arguments);
  }
};

TEST_F(SilentFinishingTest, FrameArgumentYAddsTheFrameOfTheSettingsFile) {
  WriteInput("in.png");
  Settings settings;
  // Kind 0 is matched below by --frame solid. The margin of 24 turns 40 x 30 into 64 x 54.
  settings.Frames.Kind = 0;
  settings.Frames.MarginText = "24";  // the file carries the margin field's text
  settings.Frames.FrameFillColour = RgbColour(200, 30, 30);
  WriteSettings(settings);
  // The second y/n flag is the frame flag.
  ASSERT_EQ(Silent("in.png framed.jpg 31 128 128 50 128 0 n y n 1"), 0) << Slurp("err.txt");
  ASSERT_EQ(Cli(std::string("draw in.png ref.jpg --quiet ") + kPlainDraw +
                " --frame solid --frame-margin 24 --frame-colour 200,30,30"),
            0);
  const Bitmap framed = Read("framed.jpg");
  EXPECT_EQ(framed.width(), 64);
  EXPECT_EQ(framed.height(), 54);
  EXPECT_EQ(framed, Read("ref.jpg"));  // the same picture through the same JPEG encoder

  // With the flag n the same settings give the unframed width of 40.
  ASSERT_EQ(Silent("in.png plain.jpg 31 128 128 50 128 0 n n n 1"), 0);
  EXPECT_EQ(Read("plain.jpg").width(), 40);  // "n": no frame whatever the settings say
}

TEST_F(SilentFinishingTest, CaptionWhenTheWindowsLeftAddTextTicked) {
  WriteInput("in.png");
  Settings settings;
  settings.Text.Caption = "Hello";
  // Anchor 5 is matched below by --text-anchor middle.
  settings.Text.Anchor = 5;
  settings.Text.FontSize = 9;
  // In 0x00BBGGRR, 0x00FFFF has red FF, green FF and blue 00, the 255,255,0 of the reference run.
  settings.Text.FontColour = 0x00FFFF;  // yellow as 0x00BBGGRR
  WriteSettings(settings);
  ParameterModel work;
  // AddText in the remembered work is what turns the caption on for the silent run.
  work.Options.AddText = true;
  std::string error;
  ASSERT_TRUE(SaveRememberedWork(Path("config/Velloria/LastWork.vlr"), work, error)) << error;
  ASSERT_EQ(Silent("in.png captioned.jpg 31 128 128 50 128 0 n n n 1"), 0) << Slurp("err.txt");
  ASSERT_EQ(Cli(std::string("draw in.png ref.jpg --quiet ") + kPlainDraw +
                " --text Hello --text-anchor middle --text-size 9 --text-colour 255,255,0"),
            0);
  EXPECT_EQ(Read("captioned.jpg"), Read("ref.jpg"));
  ASSERT_EQ(Cli(std::string("draw in.png bare.jpg --quiet ") + kPlainDraw), 0);
  // The caption really changes the picture, so the equality above does not hold trivially.
  EXPECT_NE(Read("captioned.jpg"), Read("bare.jpg"));
}

}  // namespace
}  // namespace velloria
