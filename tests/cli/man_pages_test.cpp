// The man pages name every command and option the programs' own --help lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace velloria {
namespace {

namespace fs = std::filesystem;

const fs::path kManDir = fs::path(VELLORIA_TEST_DATA).parent_path().parent_path() / "data" / "man";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The --help text of a program of the build.
std::string Help(const std::string& program) {
  const fs::path out =
      fs::temp_directory_path() / ("velloria_man_help_" + fs::path(program).filename().string());
  const std::string line = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                           std::string(VELLORIA_BINARY_DIR) + "/" + program + " --help >" +
                           out.string();
  EXPECT_EQ(std::system(line.c_str()), 0) << line;
  std::string text = Slurp(out);
  fs::remove(out);
  return text;
}

// The page as its reader sees the words: roff's "\-" is a plain hyphen.
std::string PageText(const std::string& name) {
  std::string page = Slurp(kManDir / name);
  for (size_t at; (at = page.find("\\-")) != std::string::npos;) page.replace(at, 2, "-");
  return page;
}

// Every "--option" and "-silent"-like flag in `text`.
std::set<std::string> Options(const std::string& text) {
  std::set<std::string> found;
  const std::regex option(R"((^|[\s\[(|])(--?[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    found.insert((*it)[2]);
  return found;
}

TEST(ManPagesTest, EveryOptionOfTheHelpIsInThePage) {
  struct Case {
    const char* program;
    const char* page;
  };
  for (const Case c :
       {Case{"src/app/velloria", "velloria.1"}, Case{"src/cli/velloria-cli", "velloria-cli.1"}}) {
    const std::string help = Help(c.program);
    const std::string page = PageText(c.page);
    ASSERT_FALSE(page.empty()) << c.page;
    const std::set<std::string> options = Options(help);
    EXPECT_GE(options.size(), 2u) << help;
    for (const std::string& option : options)
      EXPECT_NE(page.find(option), std::string::npos) << c.page << " lacks " << option;
  }
}

TEST(ManPagesTest, EveryCliCommandHasItsEntry) {
  const std::string help = Help("src/cli/velloria-cli");
  const std::string page = PageText("velloria-cli.1");
  const std::regex command(R"(\n  velloria-cli ([a-z]+) )");
  int commands = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), command);
       it != std::sregex_iterator(); ++it) {
    ++commands;
    // Each command opens a tagged paragraph: ".TP" then ".B[I|R] \"command \"..." or similar.
    EXPECT_TRUE(
        std::regex_search(page, std::regex("\\.TP\n\\.B[IR]? \"?" + (*it)[1].str() + "[ \"]")))
        << "velloria-cli.1 has no entry for " << (*it)[1];
  }
  EXPECT_GE(commands, 6);
}

}  // namespace
}  // namespace velloria
