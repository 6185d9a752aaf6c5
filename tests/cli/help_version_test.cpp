// --help and --version of both programs: what they print, that they need no display, and that
// a command's --help shows that command alone and does nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "velloria_version.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

class HelpVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velloria_help_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a program of the build with no display in the environment, in the test folder;
  // returns its exit status, with stdout in out_ and stderr in err_.
  int Run(const std::string& program, const std::string& arguments) {
    const std::string line =
        "cd " + dir_.string() + " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
        std::string(VELLORIA_BINARY_DIR) + "/" + program + " " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(line.c_str());
    out_ = Slurp("out.txt");
    err_ = Slurp("err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Cli(const std::string& arguments) { return Run("src/cli/velloria-cli", arguments); }
  int Window(const std::string& arguments) { return Run("src/app/velloria", arguments); }
  std::string Slurp(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  std::string out_, err_;
};

TEST_F(HelpVersionTest, VersionIsTheProjectVersionOnOneLine) {
  EXPECT_TRUE(std::regex_match(std::string(kVersion), std::regex(R"(\d+\.\d+\.\d+)"))) << kVersion;
  EXPECT_EQ(Cli("--version"), 0);
  EXPECT_EQ(out_, "velloria-cli " + std::string(kVersion) + "\n");
  EXPECT_EQ(err_, "");
  // The windowed program answers without a display.
  EXPECT_EQ(Window("--version"), 0);
  EXPECT_EQ(out_, "velloria " + std::string(kVersion) + "\n");
  EXPECT_EQ(err_, "");
}

TEST_F(HelpVersionTest, WindowHelpNamesEveryFormAndNeedsNoDisplay) {
  for (const char* flag : {"--help", "-h"}) {
    EXPECT_EQ(Window(flag), 0) << flag;
    EXPECT_EQ(err_, "") << flag;
    for (const char* part :
         {"usage:", "velloria [PICTURE | ADDRESS | PARAMETERS.vlr]",
          "velloria -silent INPUT OUTPUT POSITION P1 P2 P3 P4 P5 y|n y|n y|n TEXTURE", "--version"})
      EXPECT_NE(out_.find(part), std::string::npos) << flag << ": " << part << "\n" << out_;
  }
  // Anything else still needs a display, as before.
  EXPECT_EQ(Window("picture.png"), 2);
  EXPECT_NE(err_.find("no display"), std::string::npos) << err_;
}

TEST_F(HelpVersionTest, CliHelpListsEveryCommand) {
  EXPECT_EQ(Cli("--help"), 0);
  for (const char* command : {"draw", "frame", "text", "styles", "sample", "adjust", "artwork"})
    EXPECT_NE(out_.find("  velloria-cli " + std::string(command) + " "), std::string::npos)
        << command;
  EXPECT_NE(out_.find("velloria-cli --version"), std::string::npos);
}

TEST_F(HelpVersionTest, CommandHelpShowsThatCommandAloneAndRunsNothing) {
  struct Case {
    const char* arguments;
    const char* firstLine;  // the line after "usage:"
  };
  const Case cases[] = {
      {"draw --help", "  velloria-cli draw INPUT OUTPUT [--style N|NAME]"},
      // After other arguments too, and nothing is drawn or written.
      {"draw missing.jpg out.png --style 3 -h", "  velloria-cli draw INPUT OUTPUT"},
      {"styles --help", "  velloria-cli styles [--json]"},
      {"sample out.png --help", "  velloria-cli sample OUTPUT [--overwrite]"},
      {"adjust --help", "  velloria-cli adjust INPUT OUTPUT (--auto-contrast"},
      {"artwork folder --help", "  velloria-cli artwork FOLDER [--overwrite]"},
      {"frame in.png out.png --frame solid --help",
       "  velloria-cli frame INPUT OUTPUT --frame KIND"},
      {"text --help", "  velloria-cli text INPUT OUTPUT --text TEXT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cli(c.arguments), 0) << c.arguments << ": " << err_;
    EXPECT_EQ(out_.rfind(std::string("usage:\n") + c.firstLine, 0), 0u) << c.arguments << ":\n"
                                                                        << out_;
    // One command's lines only: no other command's name.
    size_t commands = 0;
    for (size_t at = 0; (at = out_.find("velloria-cli ", at)) != std::string::npos; ++at)
      ++commands;
    EXPECT_EQ(commands, 1u) << c.arguments << ":\n" << out_;
    EXPECT_EQ(err_, "") << c.arguments;
    EXPECT_FALSE(fs::exists(dir_ / "out.png")) << c.arguments;
    EXPECT_FALSE(fs::exists(dir_ / "folder")) << c.arguments;
  }
  // An unknown command stays a usage error even when help is asked for.
  EXPECT_EQ(Cli("frobnicate --help"), 2);
  EXPECT_EQ(err_, "velloria-cli: unknown command 'frobnicate' \u2014 see velloria-cli --help\n");
}

}  // namespace
}  // namespace velloria
