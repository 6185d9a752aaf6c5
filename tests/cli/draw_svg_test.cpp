// velloria-cli draw --svg: the recorded brushstrokes of a Painting 4 run as an SVG file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder named after it under the temp directory. The folder is emptied before
// the test, holds a 40 x 30 in.png, and is removed afterwards.
class DrawSvgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velloria_svg_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A 40 x 30 picture: a red disc on a blue-green gradient.
    Bitmap b(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        // Points at squared distance below 64 from (20,15) form the disc, of radius just under 8,
        // so the centre (20,15) is red (220,30,20). Elsewhere green is 6*y (up to 174) and blue is
        // 5*x (up to 195).
        const bool disc = (x - 20) * (x - 20) + (y - 15) * (y - 15) < 64;
        b.setColour(x, y, disc ? RgbColour(220, 30, 20) : RgbColour(20, 6 * y, 5 * x));
      }
    ASSERT_TRUE(WritePictureFile(Path("in.png"), b, PictureFormat::Png));
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::string& arguments) {
    const std::string command = std::string(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli " +
                                arguments + " >" + Path("out.txt") + " 2>" + Path("err.txt");
    // The exit code comes from the wait status. stdout and stderr are redirected into the test
    // folder.
    return WEXITSTATUS(std::system(command.c_str()));
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Reads lines without their newlines; a file that cannot be opened gives an empty vector.
  std::vector<std::string> Lines(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
};

TEST_F(DrawSvgTest, Style7WritesOnePolygonPerStrokeInsideAnSvgRoot) {
  const std::string draw = "draw " + Path("in.png") + " " + Path("out.png") + " --style 7 --quiet";
  // --svg records the strokes of the style 7 run, and the picture is still written too.
  ASSERT_EQ(Run(draw + " --params 20,80,25,64,30 --svg " + Path("strokes.svg")), 0);
  ASSERT_TRUE(fs::exists(Path("out.png")));
  const std::vector<std::string> lines = Lines("strokes.svg");
  ASSERT_GE(lines.size(), 3u);
  // The root element carries the input's size, 30 high and 40 wide, with height written before
  // width.
  EXPECT_EQ(lines.front(), "<svg xmlns=\"http://www.w3.org/2000/svg\" height=\"30\" width=\"40\">");
  EXPECT_EQ(lines.back(), "</svg>");
  bool redStroke = false;
  // Every line between the opening and closing root tags must be one polygon element.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    int p[8], r, g, b, used = -1;
    char opacity[16] = {};
    // sscanf must fill all 12 conversions: 8 corner numbers, 3 colour channels and the opacity
    // text. %n is not counted; it records how many characters were read, so a `used` equal to the
    // line length shows nothing follows the element.
    ASSERT_EQ(
        std::sscanf(lines[i].c_str(),
                    "<polygon points=\"%d,%d,%d,%d,%d,%d,%d,%d\" style=\"fill:rgb(%d,%d,%d)\" "
                    "fill-opacity=\"%15[0-9.]\" />%n",
                    &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &r, &g, &b, opacity,
                    &used),
        12)
        << lines[i];
    EXPECT_EQ(used, static_cast<int>(lines[i].size())) << lines[i];
    EXPECT_STREQ(opacity, "0.75");  // Round(191 / 255 * 100) / 100
    // The four corners lie round a centre inside the picture (opposite corners meet there).
    const int cx2 = p[0] + p[4], cy2 = p[1] + p[5];
    EXPECT_LE(std::abs(cx2 - (p[2] + p[6])), 2) << lines[i];
    EXPECT_LE(std::abs(cy2 - (p[3] + p[7])), 2) << lines[i];
    EXPECT_GE(cx2, 0);
    EXPECT_LE(cx2, 2 * 40);
    EXPECT_GE(cy2, 0);
    EXPECT_LE(cy2, 2 * 30);
    // A fill that is strongly red can only come from the disc.
    redStroke = redStroke || (r > 150 && g < 80 && b < 80);
  }
  EXPECT_TRUE(redStroke);  // the disc was painted

  // An SVG renderer, when one is installed, reads the file: the disc shows red.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") == 0) {
    ASSERT_EQ(
        std::system(("rsvg-convert " + Path("strokes.svg") + " -o " + Path("svg.png")).c_str()), 0);
    const PictureResult rendered = ReadPictureFile(Path("svg.png"));
    ASSERT_TRUE(rendered.ok()) << rendered.error;
    EXPECT_EQ(rendered.bitmap.width(), 40);
    EXPECT_EQ(rendered.bitmap.height(), 30);
    // The disc's centre pixel (20,15) must come out red in the rendered file.
    const ColourValue centre = rendered.bitmap.colourAt(20, 15);
    EXPECT_GT(RedOf(centre), 150);
    EXPECT_LT(GreenOf(centre), 100);
  }

  // The file exists: refused without --overwrite and left as it was.
  std::ofstream(Path("strokes.svg")) << "keep";
  // With --overwrite the placeholder is replaced by a complete SVG ending in the closing root tag.
  EXPECT_EQ(Run(draw + " --overwrite --svg " + Path("strokes.svg")), 0);
  EXPECT_EQ(Lines("strokes.svg").back(), "</svg>");
  std::ofstream(Path("strokes.svg")) << "keep";
  // Without --overwrite, an existing SVG stops the whole run with exit 1. The placeholder stays,
  // and other.png is not written either.
  EXPECT_EQ(Run("draw " + Path("in.png") + " " + Path("other.png") + " --style 7 --svg " +
                Path("strokes.svg")),
            1);
  EXPECT_EQ(Lines("strokes.svg"), std::vector<std::string>{"keep"});
  EXPECT_FALSE(fs::exists(Path("other.png")));
}

// --svg with styles 14, 30 and 0 is a usage error (2) that writes neither file, and so is --svg
// with no file name.
TEST_F(DrawSvgTest, OtherStylesRefuseTheSvgOptionAsAUsageError) {
  for (const char* style : {"14", "30", "0"}) {
    EXPECT_EQ(Run("draw " + Path("in.png") + " " + Path("o.png") + " --style " + style + " --svg " +
                  Path("s.svg")),
              2)
        << style;
    EXPECT_FALSE(fs::exists(Path("o.png")));
    EXPECT_FALSE(fs::exists(Path("s.svg")));
  }
  EXPECT_EQ(Run("draw " + Path("in.png") + " " + Path("o.png") + " --style 7 --svg"), 2);
}

TEST_F(DrawSvgTest, TheSvgNeverTakesThePlaceOfThePicture) {
  const std::string draw = "draw " + Path("in.png") + " " + Path("out.png") + " --style 7 --quiet";
  // The same name as the output, however written: refused before the run, with or
  // without --overwrite.
  fs::create_directory(Path("sub"));
  // sub/../out.png names the same file in another spelling and must be refused just as the plain
  // path is.
  for (const std::string& svg : {Path("out.png"), Path("sub/../out.png")}) {
    for (const char* overwrite : {"", " --overwrite"}) {
      EXPECT_EQ(Run(draw + overwrite + " --svg " + svg), 1) << svg << overwrite;
      EXPECT_FALSE(fs::exists(Path("out.png"))) << svg << overwrite;
    }
  }
  // Nor the input's.
  EXPECT_EQ(Run(draw + " --overwrite --svg " + Path("in.png")), 1);
  EXPECT_TRUE(ReadPictureFile(Path("in.png")).ok());

  // The SVG cannot be written: neither file is left.
  EXPECT_EQ(Run(draw + " --svg " + Path("missing/strokes.svg")), 1);
  EXPECT_FALSE(fs::exists(Path("out.png")));
  EXPECT_FALSE(fs::exists(Path("missing")));
}

}  // namespace
}  // namespace velloria
