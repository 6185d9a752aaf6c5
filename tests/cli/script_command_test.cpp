// velloria-cli script: a script file run on a picture, against the same run made by draw,
// and the scripts it must refuse or read with a message.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_folder_test_base.h"
#include "imaging/bitmap.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

// SetUp writes photo.png, a 45 x 31 picture, into the test folder before each test.
class ScriptCommandTest : public CliFolderTest {
 protected:
  void SetUp() override {
    CliFolderTest::SetUp();
    Bitmap b(45, 31);
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) b.setColour(x, y, RgbColour(x * 5, y * 8, (x * y) % 256));
    ASSERT_TRUE(WritePictureFile(Path("photo.png"), b));
  }
  // A script file of `rows` rows, the header row first; `steps` are rows 1.. as the seven
  // cells of each.
  void WriteScript(const std::string& name, int rows,
                   const std::vector<std::vector<std::string>>& steps) {
    // Every row starts with seven empty cells, and rows past the steps stay empty.
    std::vector<std::vector<std::string>> grid(rows, std::vector<std::string>(7));
    grid[0] = {"Action", "1", "2", "3", "4", "5", ""};
    for (size_t i = 0; i < steps.size(); ++i) grid[i + 1] = steps[i];
    std::string text = "7\r\n" + std::to_string(rows) + "\r\n";
    for (int column = 0; column < 7; ++column)
      for (int row = 0; row < rows; ++row) text += grid[row][column] + "\r\n";
    std::ofstream(Path(name), std::ios::binary) << text;
  }
};

TEST_F(ScriptCommandTest, AOneStepScriptDrawsWhatDrawDraws) {
  // The test expects cells 2 to 6 to act as draw's --params and the seventh cell, 4, as its
  // --style.
  WriteScript("one.vls", 50, {{"Painting 1 (watercolor)", "10", "100", "8", "127", "25", "4"}});
  ASSERT_EQ(Cli("script one.vls photo.png scripted.png --seed 99 --quiet"), 0) << Err();
  ASSERT_EQ(Cli("draw photo.png drawn.png --style 4 --params 10,100,8,127,25 --seed 99 --quiet"), 0)
      << Err();
  // Both runs use seed 99, so the files must match byte for byte.
  EXPECT_EQ(Slurp("scripted.png"), Slurp("drawn.png"));
  EXPECT_EQ(Err(), "");
}

TEST_F(ScriptCommandTest, TheDefaultScriptMergesTwoSketches) {
  WriteScript("default.vls", 50,
              {{"Pencil sketch 1", "20", "100", "80", "160", "25", "0"},
               {"Store right image", "", "", "", "", "", "106"},
               {"Pencil sketch 5", "63", "211", "75", "30", "255", "24"},
               {"Retrieve stored image to left", "", "", "", "", "", "107"},
               {"Merge source and result images", "190", "0", "50", "", "", "13"}});
  ASSERT_EQ(Cli("script default.vls photo.png merged.jpg --quiet"), 0) << Err();
  ASSERT_EQ(Cli("draw photo.png sketch.jpg --style 0 --params 20,100,80,160,25 --quiet"), 0);
  const PictureResult merged = ReadPictureFile(Path("merged.jpg"));
  ASSERT_TRUE(merged.ok());
  EXPECT_EQ(merged.bitmap.width(), 45);
  EXPECT_NE(Slurp("merged.jpg"), Slurp("sketch.jpg"));
}

TEST_F(ScriptCommandTest, BadScriptsAreRefusedOrRunWithAMessagePerLine) {
  std::ofstream(Path("garbage.vls"), std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0\0";
  WriteScript("odd.vls", 4,
              {{"?", "", "", "", "", "", "57"},
               {"Pencil sketch 1", "300", "x", "", "", "", "0"},
               {"Resize left image", "1", "40", "", "", "", "101"}});
  std::string tenThousand;
  {
    std::ifstream in(Path("odd.vls"), std::ios::binary);
    tenThousand.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (int line = 31; line <= 10000; ++line) tenThousand += "junk\r\n";
  std::ofstream(Path("long.vls"), std::ios::binary)
      << tenThousand.substr(0, tenThousand.size() - 2);

  EXPECT_EQ(Cli("script garbage.vls photo.png out.png"), 1);
  EXPECT_NE(Err().find("garbage.vls: line 1: a script starts with its column count 7"),
            std::string::npos)
      << Err();
  EXPECT_EQ(Cli("script missing.vls photo.png out.png"), 1);
  EXPECT_NE(Err().find("missing.vls: "), std::string::npos);
  // Neither refused script leaves an output file behind.
  EXPECT_FALSE(std::ifstream(Path("out.png")).good());

  // long.vls still runs with status 0 and reports each fault by its line. For example, code 57 is
  // in row 1, column 6: 3 + 6 * 4 + 1 = 28.
  ASSERT_EQ(Cli("script long.vls photo.png out.png"), 0) << Err();
  const std::string err = Err();
  for (const std::string expected :
       {"lines 31 to 10000 come after the last cell", "line 28: code 57 is neither",
        "line 9: parameter 1 of Pencil sketch 1 is 300", "line 13: \"x\" is not a number",
        "line 10: Resize left image to a width or height of 1 pixel or less does nothing"})
    EXPECT_NE(err.find(expected), std::string::npos) << expected << "\n" << err;

  // out.png now exists from the run above, so the same command is refused.
  EXPECT_EQ(Cli("script long.vls photo.png out.png"), 1);  // kept unless --overwrite
  EXPECT_NE(Err().find("the file exists"), std::string::npos);
  // --style is not accepted by script, and a missing output is also a usage error with status 2.
  EXPECT_EQ(Cli("script long.vls photo.png o.png --style 3"), 2);
  EXPECT_EQ(Cli("script long.vls photo.png"), 2);
}

}  // namespace
}  // namespace velloria
