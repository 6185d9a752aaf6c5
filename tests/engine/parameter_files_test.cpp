#include "engine/parameter_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velloria {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test's files, removed afterwards.
class ParameterFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::path(::testing::TempDir()) /
        ("vlr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

  fs::path folder_;
  std::string error_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of a file with style blocks 0..blocks-1 (values v, v+1, .. per block, v = 10 *
// style) and the given style line, lines ending in `eol`.
std::string Blocks(int blocks, const std::string& styleLine, const std::string& eol) {
  std::string text;
  for (int s = 0; s < blocks; ++s) {
    text += "[" + std::to_string(s) + "]" + eol;
    for (int k = 0; k < 5; ++k) text += std::to_string(10 * s + k) + eol;
  }
  return text + styleLine + eol;
}

TEST(ParameterFileName, ExtensionAppendedUnlessExactlyLowerCaseVlr) {
  EXPECT_EQ(WithParameterFileExtension("My settings"), "My settings.vlr");
  EXPECT_EQ(WithParameterFileExtension("x.VLR"), "x.VLR.vlr");
  EXPECT_EQ(WithParameterFileExtension("Params.vlr"), "Params.vlr");
  EXPECT_EQ(WithParameterFileExtension("vlr"), "vlr.vlr");
}

TEST_F(ParameterFilesTest, WrittenBytesOfTheDefaults) {
  ParameterModel model;
  ASSERT_TRUE(
      SaveParameterFile(Path("Params.vlr"), model, "/p/source.jpg", "/p/result.png", error_));
  const std::string text = ReadAll(Path("Params.vlr"));
  // Styles 0 and 1 at their defaults (style 1's hidden fifth value is 0).
  const std::string head =
      "[0]\r\n20\r\n100\r\n80\r\n160\r\n25\r\n"
      "[1]\r\n7\r\n127\r\n30\r\n127\r\n0\r\n"
      "[2]\r\n";
  // Style 31, the selected position 1, no custom brushes, then the two names.
  const std::string tail =
      "[31]\r\n5\r\n50\r\n30\r\n0\r\n30\r\n"
      "1\r\n"
      "[Custom brushes - Painting 4]\r\n"
      "[Source and result filenames]\r\n"
      "/p/source.jpg\r\n"
      "/p/result.png\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // 32 blocks of six lines, the position, two headers and two names; every line ends in
  // CR LF. The position is line 193, the brush header line 194.
  size_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++lines;
      EXPECT_EQ(text[i - 1], '\r');
    }
  }
  EXPECT_EQ(lines, 32u * 6 + 1 + 2 + 2);
  const size_t brushHeader = text.find("[Custom brushes");
  ASSERT_NE(brushHeader, std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.begin() + brushHeader, '\n'), 193);
  EXPECT_NE(text.find("\r\n[6]\r\n35\r\n5\r\n30\r\n140\r\n0\r\n[7]\r\n"), std::string::npos);
}

TEST_F(ParameterFilesTest, RoundTrip) {
  ParameterModel saved;
  saved.ParamValues[0] = {1, 2, 3, 4, 5};
  saved.ParamValues[17] = {-3, 0, 2147483647, -2147483647 - 1, 9};
  ASSERT_TRUE(saved.ClickEntry(Family::Stylized, 6, false));  // Linear halftoning
  saved.SetSliderValue(1, 300);
  saved.CustomBrushFiles = {"/brushes/one.png", "/brushes/two words.png"};
  ASSERT_TRUE(SaveParameterFile(Path("a.vlr"), saved, "src.jpg", "out.png", error_));

  ParameterModel loaded;
  ParameterFileExtras extras;
  ASSERT_TRUE(LoadParameterFile(Path("a.vlr"), loaded, extras, error_)) << error_;
  EXPECT_EQ(loaded.ParamValues, saved.ParamValues);
  EXPECT_EQ(loaded.SelectedPosition, 29);
  EXPECT_EQ(loaded.CurrentStyle, 26);
  EXPECT_EQ(loaded.CurrentParams()[1], 300);
  EXPECT_EQ(loaded.CustomBrushFiles, saved.CustomBrushFiles);
  EXPECT_EQ(extras.stylesRead, 32);
  EXPECT_TRUE(extras.customBrushSection);
  EXPECT_TRUE(extras.fileNamesSection);
  EXPECT_EQ(extras.sourceName, "src.jpg");
  EXPECT_EQ(extras.resultName, "out.png");
}

TEST_F(ParameterFilesTest, MissingFileChangesNothing) {
  ParameterModel model;
  model.ParamValues[3][0] = 77;
  ParameterFileExtras extras;
  EXPECT_FALSE(LoadParameterFile(Path("absent.vlr"), model, extras, error_));
  EXPECT_EQ(error_, "File not found");
  EXPECT_EQ(model.ParamValues[3][0], 77);
  EXPECT_EQ(model.SelectedPosition, 1);
}

TEST_F(ParameterFilesTest, OversizedFilesAndLinesAreRefusedAndChangeNothing) {
  ParameterModel saved;
  saved.ParamValues[3][0] = 55;
  const std::string good = FormatParameterFile(saved, "src.jpg", "out.png");
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // empty: the file loads
  };
  const Case cases[] = {
      {"brushes.vlr", good + std::string(kLargestParameterFile - good.size(), '\n'), ""},
      {"many.vlr", good + std::string(kLargestParameterFile - good.size() + 1, '\n'),
       "The parameter file cannot be read. The file is too large: at most 1 MB can be opened."},
      {"line.vlr", good + std::string(kLongestParameterLine, 'b') + "\r\n", ""},
      {"long.vlr", good + std::string(kLongestParameterLine + 1, 'b') + "\r\n",
       "The parameter file is damaged: it has a line of more than 4096 characters."},
  };
  for (const Case& c : cases) {
    std::ofstream(Path(c.name), std::ios::binary) << c.text;
    ParameterModel model;
    model.ParamValues[3][0] = 77;
    ParameterFileExtras extras;
    EXPECT_EQ(LoadParameterFile(Path(c.name), model, extras, error_), c.error.empty()) << c.name;
    if (c.error.empty()) continue;
    EXPECT_EQ(error_, c.error) << c.name;
    EXPECT_EQ(model.ParamValues[3][0], 77) << c.name;
  }
}

TEST(ParameterText, TwentyFourBlocksKeepTheOtherStylesAndTakeTheNextLineAsPosition) {
  ParameterModel model;
  model.ParamValues[24] = {1, 1, 1, 1, 1};
  const ParameterFileExtras extras = ApplyParameterText(Blocks(24, "14", "\r\n"), model);
  EXPECT_EQ(extras.stylesRead, 24);
  EXPECT_EQ(model.ParamValues[23], (ParamRow{230, 231, 232, 233, 234}));
  EXPECT_EQ(model.ParamValues[24], (ParamRow{1, 1, 1, 1, 1}));
  EXPECT_EQ(model.ParamValues[31], ParameterModel::ParamDefaults()[31]);
  // Position 14 is Painting 4, which now shows its loaded values (in range).
  EXPECT_EQ(model.SelectedPosition, 14);
  EXPECT_EQ(model.CurrentStyle, 7);
  EXPECT_EQ(model.CurrentParams(), (ParamRow{70, 71, 72, 73, 74}));
}

TEST(ParameterText, LineEndingsLfCrAndAByteOrderMarkReadAlike) {
  const std::string crlf = Blocks(32, "13", "\r\n") + kCustomBrushesHeader + "\r\nb.png\r\n";
  ParameterModel expected;
  ApplyParameterText(crlf, expected);
  ASSERT_EQ(expected.CurrentStyle, 6);
  ASSERT_EQ(expected.CustomBrushFiles, std::vector<std::string>{"b.png"});
  for (const std::string& eol : {std::string("\n"), std::string("\r")}) {
    ParameterModel model;
    std::string text =
        "\xEF\xBB\xBF" + Blocks(32, "13", eol) + kCustomBrushesHeader + eol + "b.png";
    ApplyParameterText(text, model);
    EXPECT_EQ(model.ParamValues, expected.ParamValues);
    EXPECT_EQ(model.SelectedPosition, 13);
    EXPECT_EQ(model.CustomBrushFiles, expected.CustomBrushFiles);
  }
  // Painting 3 selected: parameter 2 is 5 whatever the file said.
  EXPECT_EQ(expected.ParamValues[6], (ParamRow{60, 5, 62, 63, 64}));
}

TEST(ParameterText, ValuesThatAreNotNumbersReadAsZero) {
  ParameterModel model;
  const std::string text =
      "[0]\r\n99999999999\r\n12abc\r\n\r\n-5\r\n+7\r\n"
      "[1]\r\n2147483647\r\n-2147483648\r\n2147483648\r\n 3\r\n-\r\n"
      "not a position\r\n";
  ApplyParameterText(text, model);
  EXPECT_EQ(model.ParamValues[1], (ParamRow{2147483647, -2147483647 - 1, 0, 0, 0}));
  // The position reads as 0, a heading: "No effect" becomes current.
  EXPECT_EQ(model.SelectedPosition, 0);
  EXPECT_EQ(model.CurrentStyle, 14);
  // Style 0 is not current, so its -5 stays as read until it is selected.
  EXPECT_EQ(model.ParamValues[0], (ParamRow{0, 0, 0, -5, 7}));
  ASSERT_TRUE(model.SelectPosition(1));
  EXPECT_EQ(model.CurrentParams(), (ParamRow{0, 0, 0, 0, 7}));
}

TEST(ParameterText, DamagedTextLoadsWhatItCan) {
  {  // Junk: the first line is the position line; nothing else changes.
    ParameterModel model;
    const char raw[] = "\x00\xff\x01garbage\r\n[[[\r\n\xfe";
    const std::string junk(raw, sizeof raw - 1);
    const ParameterFileExtras extras = ApplyParameterText(junk, model);
    EXPECT_EQ(extras.stylesRead, 0);
    EXPECT_EQ(model.ParamValues, ParameterModel::ParamDefaults());
    EXPECT_EQ(model.CurrentStyle, 14);
    EXPECT_FALSE(extras.customBrushSection);
  }
  {  // Ends in the middle of a block: what was read is kept, the rest and the selection too.
    ParameterModel model;
    ASSERT_TRUE(model.SelectPosition(23));  // Pixelation
    const ParameterFileExtras extras =
        ApplyParameterText("[0]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n[1]\r\n6\r\n7", model);
    EXPECT_EQ(extras.stylesRead, 2);
    EXPECT_EQ(model.ParamValues[0], (ParamRow{1, 2, 3, 4, 5}));
    EXPECT_EQ(model.ParamValues[1], (ParamRow{6, 7, 30, 127, 0}));
    EXPECT_EQ(model.ParamValues[2], ParameterModel::ParamDefaults()[2]);
    EXPECT_EQ(model.SelectedPosition, 23);
    EXPECT_EQ(model.CurrentStyle, 10);
  }
  {  // Empty text and a position out of range keep the selection.
    ParameterModel model;
    ASSERT_TRUE(model.SelectPosition(12));
    ApplyParameterText("", model);
    EXPECT_EQ(model.CurrentStyle, 5);
    ApplyParameterText("40\r\n", model);
    EXPECT_EQ(model.SelectedPosition, 12);
    ApplyParameterText("-1\r\n", model);
    EXPECT_EQ(model.SelectedPosition, 12);
  }
  {  // Brush section without its end, and no names section: brushes up to the end.
    ParameterModel model;
    model.CustomBrushFiles = {"old.png"};
    model.CustomBrushesLoaded = true;
    const ParameterFileExtras extras = ApplyParameterText(
        Blocks(32, "1", "\r\n") + kCustomBrushesHeader + "\r\na.png\r\n\r\nb.png", model);
    EXPECT_EQ(model.CustomBrushFiles, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_FALSE(model.CustomBrushesLoaded);
    EXPECT_FALSE(extras.fileNamesSection);
  }
  {  // Without a brush section the brush list stays; the names section is still read.
    ParameterModel model;
    model.CustomBrushFiles = {"old.png"};
    const ParameterFileExtras extras = ApplyParameterText(
        Blocks(32, "1", "\r\n") + kSourceAndResultHeader + "\r\nonly-source.jpg\r\n", model);
    EXPECT_EQ(model.CustomBrushFiles, std::vector<std::string>{"old.png"});
    EXPECT_TRUE(extras.fileNamesSection);
    EXPECT_EQ(extras.sourceName, "only-source.jpg");
    EXPECT_EQ(extras.resultName, "");
  }
}

}  // namespace
}  // namespace velloria
