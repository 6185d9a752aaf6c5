// What the command-line tests share: a fresh folder per test (named after the test and the
// process, so test runs of several build folders at once keep apart), removed afterwards,
// and a way to run a shell command line in it with its output captured.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velloria {

class CliFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() /
        ("velloria_cli_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs `command` (a shell command line; @BIN@ stands for the build folder, @CLI@ for
  // velloria-cli) in the test folder with stdout in out.txt and stderr in err.txt; returns
  // its exit status, or 128 + the signal that ended it.
  int Shell(std::string command) {
    Replace(command, "@CLI@", std::string(VELLORIA_BINARY_DIR) + "/src/cli/velloria-cli");
    Replace(command, "@BIN@", VELLORIA_BINARY_DIR);
    const std::string line =
        "cd '" + dir_.string() + "' && { " + command + " ; } >out.txt 2>err.txt";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Cli(const std::string& arguments) { return Shell("@CLI@ " + arguments); }
  // Runs `program` (a path below the build folder) with the environment `env`
  // ("NAME=value ..." or empty) in front.
  int RunIn(const std::string& env, const std::string& program, const std::string& arguments) {
    return Shell(env + " @BIN@/" + program + " " + arguments);
  }

  // A file's bytes; a relative name is taken in the test folder.
  std::string Slurp(const std::filesystem::path& file) const {
    std::ifstream in(file.is_absolute() ? file : dir_ / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Out() const { return Slurp("out.txt"); }
  std::string Err() const { return Slurp("err.txt"); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  std::filesystem::path dir_;

 private:
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  }
};

}  // namespace velloria
