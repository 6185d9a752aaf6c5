// What the command-line tests share: a fresh folder per test and the programs of the build
// run in it with their output captured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velloria::test {

class CliFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart the same test run at the same time from another checkout.
    dir_ = std::filesystem::temp_directory_path() /
           ("velloria_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `program` (a path below the build folder) in the test folder with the environment
  // `env` ("NAME=value ..." or empty) prepended; stdout goes to out.txt, stderr to err.txt.
  // Returns the exit status.
  int RunIn(const std::string& env, const std::string& program, const std::string& arguments) {
    const std::string line = "cd " + dir_.string() + " && " + env + " " + VELLORIA_BINARY_DIR +
                             "/" + program + " " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Cli(const std::string& arguments) { return RunIn("", "src/cli/velloria-cli", arguments); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
  std::string Slurp(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
};

}  // namespace velloria::test
