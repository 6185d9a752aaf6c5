// velloria-cli icons: the icon-theme tree it writes and its refusal to replace files unasked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_folder_test_base.h"
#include "imaging/codecs/picture_io.h"
#include "velloria_version.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

// Adds nothing to CliFolderTest; the tests use its folder dir_, its Cli runner and its Slurp.
class IconsCommandTest : public CliFolderTest {};

TEST_F(IconsCommandTest, WritesEveryThemeSizeAndTheSvg) {
  const fs::path tree = dir_ / "icons";
  ASSERT_EQ(Cli("icons " + tree.string()), 0) << Slurp(dir_ / "err.txt");
  const std::string name = kApplicationId;
  std::string listed;
  // Each size goes to SIZExSIZE/apps/<id>.png, so 48 is read from 48x48/apps/<id>.png.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const fs::path png =
        tree / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (name + ".png");
    listed += png.string() + "\n";
    const PictureResult read = ReadPngWithAlpha(png.string());
    ASSERT_TRUE(read.ok()) << png;
    EXPECT_EQ(read.bitmap.width(), size);
    EXPECT_EQ(read.bitmap.height(), size);
    // Index 3 is the alpha byte, so the top-left corner must be fully transparent.
    EXPECT_EQ(read.bitmap.pixel(0, 0)[3], 0) << png << ": the corner is transparent";
  }
  const fs::path svg = tree / "scalable" / "apps" / (name + ".svg");
  listed += svg.string() + "\n";
  // Only the opening of the svg element is looked for, not the drawing.
  EXPECT_NE(Slurp(svg).find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_EQ(Slurp(dir_ / "out.txt"), listed);
}

TEST_F(IconsCommandTest, KeepsAnExistingIconUnlessOverwriteIsGiven) {
  const fs::path tree = dir_ / "icons";
  const fs::path taken = tree / "scalable" / "apps" / (std::string(kApplicationId) + ".svg");
  fs::create_directories(taken.parent_path());
  // Takes the SVG's name with the text "mine".
  std::ofstream(taken) << "mine";
  // Exit status 1 when a name is taken and --overwrite is absent.
  EXPECT_EQ(Cli("icons " + tree.string()), 1);
  EXPECT_EQ(Slurp(taken), "mine");
  // 16x16 is the first size, so its missing folder shows that the taken name stopped the run
  // before any PNG was written.
  EXPECT_FALSE(fs::exists(tree / "16x16")) << "nothing is written while a name is taken";
  EXPECT_EQ(Cli("icons " + tree.string() + " --overwrite"), 0);
  EXPECT_NE(Slurp(taken), "mine");
  // With no folder argument, the result is a usage error with status 2.
  EXPECT_EQ(Cli("icons"), 2) << "a folder is needed";
}

}  // namespace
}  // namespace velloria
