// velloria-cli as other tools call it: exit codes, the overwrite rule, the adjustments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "imaging/bitmap.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velloria_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs velloria-cli with `arguments`; returns its exit status.
  int Run(const std::string& arguments) {
    const std::string command = std::string(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli " +
                                arguments + " 2>" + (dir_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    return WEXITSTATUS(status);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A 4 x 3 picture with a different colour in every pixel.
  std::string WriteInput(const std::string& name) {
    Bitmap b(4, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) b.setColour(x, y, RgbColour(40 * x, 60 * y, 10 + x + y));
    EXPECT_TRUE(WritePictureFile(Path(name), b, PictureFormat::Png));
    return Path(name);
  }
  Bitmap Read(const std::string& name) { return ReadPictureFile(Path(name)).bitmap; }

  fs::path dir_;
};

TEST_F(CliTest, WrongUsageExitsWithTwo) {
  for (const char* args : {"", "frobnicate", "adjust in.png", "adjust in.png out.png",
                           "adjust a b --resize 12", "adjust a b --crop 1,2,3", "adjust a b --bogus",
                           "sample", "artwork"})
    EXPECT_EQ(Run(args), 2) << args;
}

TEST_F(CliTest, FailuresExitWithOneAndKeepExistingOutput) {
  const std::string in = WriteInput("in.png");
  EXPECT_EQ(Run("adjust " + Path("missing.png") + " " + Path("o.png") + " --invert"), 1);
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.gif") + " --invert"), 1);
  // An existing output stays unless --overwrite.
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.png") + " --invert"), 0);
  const Bitmap first = Read("o.png");
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.png") + " --rotate-left"), 1);
  EXPECT_EQ(Read("o.png"), first);
  EXPECT_EQ(Run("adjust " + in + " " + Path("o.png") + " --rotate-left --overwrite"), 0);
  EXPECT_EQ(Read("o.png").width(), 3);
  // A crop outside the picture is refused.
  EXPECT_EQ(Run("adjust " + in + " " + Path("c.png") + " --crop 0,0,5,3"), 1);
}

TEST_F(CliTest, AdjustmentsApplyInOrder) {
  const std::string in = WriteInput("in.png");
  const Bitmap original = Read("in.png");

  ASSERT_EQ(Run("adjust " + in + " " + Path("twice.png") + " --invert --invert"), 0);
  EXPECT_EQ(Read("twice.png"), original);

  ASSERT_EQ(Run("adjust " + in + " " + Path("inv.bmp") + " --invert"), 0);
  EXPECT_EQ(Read("inv.bmp").colourAt(1, 2), RgbColour(255 - 40, 255 - 120, 255 - 13));

  // Right turn: the old bottom-left corner comes to the top-left.
  ASSERT_EQ(Run("adjust " + in + " " + Path("r.png") + " --rotate-right"), 0);
  const Bitmap r = Read("r.png");
  ASSERT_EQ(r.width(), 3);
  ASSERT_EQ(r.height(), 4);
  EXPECT_EQ(r.colourAt(0, 0), original.colourAt(0, 2));

  ASSERT_EQ(Run("adjust " + in + " " + Path("c.png") + " --crop 1,1,3,3"), 0);
  const Bitmap c = Read("c.png");
  ASSERT_EQ(c.width(), 2);
  ASSERT_EQ(c.height(), 2);
  EXPECT_EQ(c.colourAt(0, 0), original.colourAt(1, 1));
  EXPECT_EQ(c.colourAt(1, 1), original.colourAt(2, 2));

  ASSERT_EQ(Run("adjust " + in + " " + Path("ac.png") + " --auto-contrast"), 0);
  EXPECT_EQ(Read("ac.png").width(), 4);

  ASSERT_EQ(Run("adjust " + in + " " + Path("big.png") + " --resize 8x6"), 0);
  EXPECT_EQ(Read("big.png").width(), 8);
  EXPECT_EQ(Read("big.png").height(), 6);
}

TEST_F(CliTest, SampleAndArtworkAreWritten) {
  ASSERT_EQ(Run("sample " + Path("sample.jpg")), 0);
  const PictureResult sample = ReadPictureFile(Path("sample.jpg"));
  ASSERT_TRUE(sample.ok());
  EXPECT_GT(sample.bitmap.width(), 100);
  ASSERT_EQ(Run("artwork " + Path("art")), 0);
  EXPECT_TRUE(fs::exists(dir_ / "art" / "Form1ImageList1.png"));
  EXPECT_TRUE(fs::exists(dir_ / "art" / "Default_Brushes.png"));
}

}  // namespace
}  // namespace velloria
