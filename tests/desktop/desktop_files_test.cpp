// The files a desktop reads to list Velloria: the menu entry and the software-centre
// description pass the freedesktop validators, and the file types resolve to our types.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "velloria_version.h"

namespace velloria {
namespace {

namespace fs = std::filesystem;

// The source tree is two folders above VELLORIA_TEST_DATA. The generated desktop and metainfo
// files are read from the build's data folder.
const fs::path kSourceDir = fs::path(VELLORIA_TEST_DATA).parent_path().parent_path();
const fs::path kDataDir = fs::path(VELLORIA_BINARY_DIR) / "data";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool HasProgram(const std::string& name) {
  // The shell's command -v exits 0 only when the name is found; its output is discarded.
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command`, with its output in `output`; returns the exit status.
int RunCommand(const std::string& command, std::string& output) {
  // The log path is fixed, and stderr goes into it along with stdout.
  const fs::path log = fs::temp_directory_path() / "velloria_desktop_files_test.log";
  const int status = std::system((command + " >" + log.string() + " 2>&1").c_str());
  output = Slurp(log);
  fs::remove(log);
  // A command that did not exit normally, for example one killed by a signal, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Both file names are built from kApplicationId, so a change of id moves both of them.
fs::path DesktopFile() { return kDataDir / (std::string(kApplicationId) + ".desktop"); }
fs::path MetainfoFile() { return kDataDir / (std::string(kApplicationId) + ".metainfo.xml"); }

TEST(DesktopFilesTest, DesktopFilePassesTheValidator) {
  // A missing tool skips the test rather than failing it.
  if (!HasProgram("desktop-file-validate"))
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  std::string output;
  EXPECT_EQ(RunCommand("desktop-file-validate " + DesktopFile().string(), output), 0) << output;
  // The validator exits 0 on hints too; a clean file prints nothing.
  EXPECT_EQ(output, "");
}

TEST(DesktopFilesTest, MetainfoPassesTheValidator) {
  if (!HasProgram("appstreamcli"))
    GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
  std::string output;
  // --no-net keeps validation offline; only the exit status decides, and the output is shown on
  // failure.
  EXPECT_EQ(
      RunCommand("appstreamcli validate --no-net --explain " + MetainfoFile().string(), output), 0)
      << output;
}

TEST(DesktopFilesTest, EntriesNameTheApplicationIdAndTheDocsScreenshots) {
  const std::string desktop = Slurp(DesktopFile());
  // The line breaks on both sides make Icon= a whole line of its own, not part of a longer value.
  EXPECT_NE(desktop.find("\nIcon=" + std::string(kApplicationId) + "\n"), std::string::npos);
  EXPECT_NE(desktop.find("\nExec=velloria %f\n"), std::string::npos);
  // Each type is looked for with its trailing semicolon, the list separator of the MimeType line.
  for (const char* type : {"image/jpeg;", "image/png;", "image/gif;", "image/bmp;",
                           "application/x-velloria-parameters;"})
    EXPECT_NE(desktop.find(type), std::string::npos) << type;

  const std::string metainfo = Slurp(MetainfoFile());
  EXPECT_NE(metainfo.find("<id>" + std::string(kApplicationId) + "</id>"), std::string::npos);
  // The metainfo must list a release whose version equals kVersion.
  EXPECT_NE(metainfo.find("<release version=\"" + std::string(kVersion) + "\""), std::string::npos);
  for (const char* shot : {"screenshot-main.png", "parameters-100.png"}) {
    // Each screenshot URL must end in /docs/<name>, and that file must exist in the source docs
    // folder.
    EXPECT_NE(metainfo.find("/docs/" + std::string(shot) + "</image>"), std::string::npos) << shot;
    EXPECT_TRUE(fs::exists(kSourceDir / "docs" / shot)) << shot;
  }
}

// The MIME database built from our XML alone maps the two extensions to our types.
TEST(DesktopFilesTest, MimeDatabaseKnowsParameterFilesAndScripts) {
  if (!HasProgram("update-mime-database"))
    GTEST_SKIP() << "update-mime-database is not installed (Debian package shared-mime-info)";
  // update-mime-database reads package XML from packages/ under the folder it is given; a scratch
  // folder keeps the system database out of the result.
  const fs::path mime = fs::temp_directory_path() / "velloria_desktop_files_mime";
  fs::remove_all(mime);
  fs::create_directories(mime / "packages");
  fs::copy_file(kSourceDir / "data" / "velloria-mime.xml", mime / "packages" / "velloria.xml");
  std::string output;
  ASSERT_EQ(RunCommand("update-mime-database " + mime.string(), output), 0) << output;
  // globs2 is read before the folder is deleted.
  const std::string globs = Slurp(mime / "globs2");
  fs::remove_all(mime);
  // globs2 lines are weight:type:glob, so starting the match at ":" accepts any weight.
  EXPECT_NE(globs.find(":application/x-velloria-parameters:*.vlr\n"), std::string::npos) << globs;
  EXPECT_NE(globs.find(":application/x-velloria-script:*.vls\n"), std::string::npos) << globs;
}

}  // namespace
}  // namespace velloria
