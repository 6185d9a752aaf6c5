// velloria-cli icons: the icon-theme tree it writes and its refusal to replace files unasked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/codecs/picture_io.h"
#include "velloria_version.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

class IconsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velloria_icons_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Cli(const std::string& arguments) {
    const std::string line = std::string(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli " + arguments +
                             " >" + (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
    const int status = std::system(line.c_str());
    return WEXITSTATUS(status);
  }
  std::string Slurp(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(IconsCommandTest, WritesEveryThemeSizeAndTheSvg) {
  const fs::path tree = dir_ / "icons";
  ASSERT_EQ(Cli("icons " + tree.string()), 0) << Slurp(dir_ / "err.txt");
  const std::string name = kApplicationId;
  std::string listed;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const fs::path png = tree / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (name + ".png");
    listed += png.string() + "\n";
    const PictureResult read = ReadPngWithAlpha(png.string());
    ASSERT_TRUE(read.ok()) << png;
    EXPECT_EQ(read.bitmap.width(), size);
    EXPECT_EQ(read.bitmap.height(), size);
    EXPECT_EQ(read.bitmap.pixel(0, 0)[3], 0) << png << ": the corner is transparent";
  }
  const fs::path svg = tree / "scalable" / "apps" / (name + ".svg");
  listed += svg.string() + "\n";
  EXPECT_NE(Slurp(svg).find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_EQ(Slurp(dir_ / "out.txt"), listed);
}

TEST_F(IconsCommandTest, KeepsAnExistingIconUnlessOverwriteIsGiven) {
  const fs::path tree = dir_ / "icons";
  const fs::path taken = tree / "scalable" / "apps" / (std::string(kApplicationId) + ".svg");
  fs::create_directories(taken.parent_path());
  std::ofstream(taken) << "mine";
  EXPECT_EQ(Cli("icons " + tree.string()), 1);
  EXPECT_EQ(Slurp(taken), "mine");
  EXPECT_FALSE(fs::exists(tree / "16x16")) << "nothing is written while a name is taken";
  EXPECT_EQ(Cli("icons " + tree.string() + " --overwrite"), 0);
  EXPECT_NE(Slurp(taken), "mine");
  EXPECT_EQ(Cli("icons"), 2) << "a folder is needed";
}

}  // namespace
}  // namespace velloria
