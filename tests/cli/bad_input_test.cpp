// The command lines fed with what they should refuse: outputs that would destroy an input
// or an existing file, too little memory, pictures the program could not open again, and
// wrong usage.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_folder_test_base.h"
#include "engine/run_memory.h"
#include "engine/style_catalogue.h"
#include "imaging/bitmap.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

class BadInputTest : public CliFolderTest {
 protected:
  int Silent(const std::string& arguments) {
    return Shell("@BIN@/src/app/velloria -silent " + arguments);
  }
  std::string Picture(const std::string& name, int width = 6, int height = 4) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) b.setColour(x, y, RgbColour(30 * x, 50 * y, 7));
    EXPECT_TRUE(WritePictureFile((dir_ / name).string(), b));
    return name;
  }
};

TEST_F(BadInputTest, UsageErrorsSayOneLine) {
  struct Case {
    const char* arguments;
    const char* message;  // empty: only one line is checked
  };
  const Case cases[] = {
      {"", "velloria-cli: no command given \u2014 see velloria-cli --help\n"},
      {"frobnicate", "velloria-cli: unknown command 'frobnicate' \u2014 see velloria-cli --help\n"},
      {"draw", ""},
      {"adjust a.png b.png --bogus", ""},
      {"artwork", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cli(c.arguments), 2) << c.arguments;
    const std::string err = Slurp("err.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.arguments << ": " << err;
    if (*c.message) EXPECT_EQ(err, c.message);
  }
  EXPECT_EQ(Cli("--help"), 0);
  EXPECT_NE(Slurp("out.txt").find("velloria-cli draw INPUT OUTPUT"), std::string::npos);
}

TEST_F(BadInputTest, SilentNeverWritesOverItsInput) {
  const std::string original = Slurp(Picture("photo.jpg"));
  fs::create_symlink("photo.jpg", dir_ / "link.jpg");
  fs::create_hard_link(dir_ / "photo.jpg", dir_ / "hard.jpg");
  fs::create_directory(dir_ / "sub");
  for (const char* arguments :
       {"photo.jpg photo 5", "photo.jpg photo.jpg 5", "link.jpg photo 5", "photo.jpg link 5",
        "photo.jpg hard.jpg 5", "photo.jpg sub/../photo 5", "sub/../photo.jpg ./photo.jpg 5"}) {
    EXPECT_EQ(Silent(arguments), 1) << arguments;
    EXPECT_NE(Slurp("err.txt").find("this is the input picture"), std::string::npos) << arguments;
    EXPECT_EQ(Slurp("photo.jpg"), original) << arguments;
  }
  // Another existing file is still replaced without a question, as unattended runs expect.
  std::ofstream(dir_ / "old.jpg") << "old";
  EXPECT_EQ(Silent("photo.jpg old 5"), 0);
  EXPECT_TRUE(ReadPictureFile((dir_ / "old.jpg").string()).ok());
}

TEST_F(BadInputTest, RunningOutOfMemoryEndsWithAMessage) {
  // 20000 x 15000 takes 900 MB; the address space allows 600 MB.
  const std::string limited = "ulimit -v 600000; ";
  EXPECT_EQ(Shell(limited + "@BIN@/src/cli/velloria-cli adjust " + Picture("in.png") +
                  " out.png --resize 20000x15000"),
            1);
  EXPECT_EQ(Slurp("err.txt"), "velloria-cli: there is not enough memory for this picture\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.png"));
}

// A drawing whose run would not fit under the address-space limit is refused before it
// starts, by velloria-cli draw and by each file of a batch; one that fits is drawn.
TEST_F(BadInputTest, ADrawingThatWouldNotFitIsRefusedBeforeItStarts) {
  // 6000 x 5000 reads into 90 MB, but Pencil sketch 1 needs far more than the 600 MB the
  // address space allows; 600 x 500 needs a hundredth of that.
  const std::string large = Picture("large.bmp", 6000, 5000);
  const std::string small = Picture("small.bmp", 600, 500);
  const std::string limited = "ulimit -v 600000; @CLI@ ";
  EXPECT_EQ(Shell(limited + "draw " + large + " out.png --style 0"), 1);
  const std::string err = Slurp("err.txt");
  const std::string needed = GigabytesNeeded(EstimatedRunBytes(Style(0), 6000, 5000, false));
  EXPECT_EQ(err.rfind("velloria-cli: This drawing needs about " + needed + " GB of memory; 0.", 0),
            0u)
      << err;
  EXPECT_NE(err.find(" GB are available. Make the picture smaller (Edit > Resize source "
                     "image...) or close other programs.\n"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(dir_ / "out.png"));

  EXPECT_EQ(Shell(limited + "draw " + small + " out.png --style 0"), 0) << Slurp("err.txt");
  EXPECT_TRUE(ReadPictureFile((dir_ / "out.png").string()).ok());

  fs::create_directory(dir_ / "batch");
  EXPECT_EQ(Shell(limited + "batch " + large + " " + small + " --out batch --style 0 --jobs 1"), 1);
  EXPECT_NE(Slurp("out.txt").find("converted 1, skipped 0, failed 1"), std::string::npos)
      << Slurp("out.txt");
  EXPECT_NE(Slurp("err.txt").find("large.bmp: This drawing needs about "), std::string::npos)
      << Slurp("err.txt");
  EXPECT_FALSE(fs::exists(dir_ / "batch" / "large_Velloria.bmp"));
  EXPECT_TRUE(fs::exists(dir_ / "batch" / "small_Velloria.bmp"));
}

TEST_F(BadInputTest, TurningRefusesWhatCouldNotBeOpenedAgain) {
  const std::string wide = Picture("wide.png", kMaxPictureWidth, 2);
  EXPECT_EQ(Cli("adjust " + wide + " tall.png --rotate-left"), 1);
  EXPECT_NE(Slurp("err.txt").find("would make it 2 x 20000"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "tall.png"));
  // A turn that stays inside the limits goes through and reads back.
  const std::string fits = Picture("fits.png", kMaxPictureHeight, 2);
  EXPECT_EQ(Cli("adjust " + fits + " turned.png --rotate-right"), 0);
  const PictureResult turned = ReadPictureFile((dir_ / "turned.png").string());
  ASSERT_TRUE(turned.ok()) << turned.error;
  EXPECT_EQ(turned.bitmap.height(), kMaxPictureHeight);
}

TEST_F(BadInputTest, ExistingOutputsAreKeptUnlessReplaceable) {
  const std::string in = Picture("in.png");
  // artwork: a second run into the same folder keeps the first run's files.
  ASSERT_EQ(Cli("artwork art"), 0);
  const fs::path brushes = dir_ / "art" / "default_brush_tiles.png";
  std::ofstream(brushes, std::ios::trunc) << "mine";
  EXPECT_EQ(Cli("artwork art"), 1);
  EXPECT_EQ(Slurp("art/default_brush_tiles.png"), "mine");
  EXPECT_EQ(Cli("artwork art --overwrite"), 0);
  EXPECT_TRUE(ReadPictureFile(brushes.string()).ok());

  // A link whose target is missing is taken; it is only replaced with --overwrite.
  fs::create_symlink("nowhere.png", dir_ / "dangling.png");
  EXPECT_EQ(Cli("adjust " + in + " dangling.png --invert"), 1);
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.png"));
  EXPECT_EQ(Cli("draw " + in + " dangling.png --style 14"), 1);
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.png"));

  // A read-only file is not replaced, even with --overwrite (and even for root).
  std::ofstream(dir_ / "locked.png") << "keep";
  fs::permissions(dir_ / "locked.png", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(Cli("adjust " + in + " locked.png --invert --overwrite"), 1);
  EXPECT_EQ(Slurp("err.txt"), "velloria-cli: locked.png: The file is read-only.\n");
  EXPECT_EQ(Slurp("locked.png"), "keep");
}

}  // namespace
}  // namespace velloria
