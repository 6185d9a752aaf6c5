// velloria-cli icons: writes the application icon as an icon-theme tree
// (FOLDER/NxN/apps/ID.png for every size, FOLDER/scalable/apps/ID.svg), ready to be
// installed under share/icons/hicolor.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/app_icon.h"
#include "cli/cli_support.h"
#include "imaging/codecs/file_bytes.h"
#include "velloria_version.h"

namespace velloria::cli {

namespace {

// Example: size 48 gives FOLDER/48x48/apps/ID.png, where ID is kApplicationId.
std::filesystem::path PngPath(const std::filesystem::path& folder, int size) {
  const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
  return folder / sizeName / "apps" / (std::string(kApplicationId) + ".png");
}

std::filesystem::path SvgPath(const std::filesystem::path& folder) {
  return folder / "scalable" / "apps" / (std::string(kApplicationId) + ".svg");
}

// Creates any missing folders above the path. A failure is reported with the folder's name and
// gives false; folders that already exist are not an error.
bool MakeParent(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) Fail(kFailure, path.parent_path().string() + ": " + ec.message());
  return !ec;
}

}  // namespace

// Takes one FOLDER and --overwrite in any order; a second positional argument or any other option
// is a usage error.
int RunIcons(const Args& args) {
  std::string folderName;
  bool overwrite = false;
  for (const std::string& a : args) {
    if (a == "--overwrite")
      overwrite = true;
    else if (a.starts_with("--"))
      return Fail(kUsage, "unknown option " + a);
    else if (folderName.empty())
      folderName = a;
    else
      return Fail(kUsage, "icons takes one FOLDER");
  }
  if (folderName.empty()) return Fail(kUsage, "icons takes FOLDER");
  const std::filesystem::path folder = folderName;

  // The PNG paths come first, in the order of kAppIconSizes, and the SVG path comes last; the
  // loops below rely on this by indexing with i and using back().
  std::vector<std::filesystem::path> paths;
  for (int size : kAppIconSizes) paths.push_back(PngPath(folder, size));
  paths.push_back(SvgPath(folder));
  // Nothing is written while any of the names is taken, so a refusal leaves no half set.
  if (!overwrite) {
    for (const auto& path : paths) {
      if (OutputExists(path.string()))
        return Fail(kFailure, path.string() + ": the file exists; give --overwrite to replace it");
    }
  }
  // Overwrite is passed as true because existing files were already refused above unless
  // --overwrite was given.
  for (size_t i = 0; i < kAppIconSizes.size(); ++i) {
    if (!MakeParent(paths[i]) ||
        !WriteOutput(paths[i].string(), RenderAppIcon(kAppIconSizes[i]), true))
      return kFailure;
    // Each written path is printed on its own line on stdout as soon as its file is written.
    std::printf("%s\n", paths[i].string().c_str());
  }
  // The SVG is written as raw bytes, not as a picture, so it goes through ReplaceFileBytes instead
  // of WriteOutput.
  const std::string svg = AppIconSvg();
  std::string error;
  if (!MakeParent(paths.back())) return kFailure;
  if (!ReplaceFileBytes(paths.back().string(), reinterpret_cast<const uint8_t*>(svg.data()),
                        svg.size(), error))
    return Fail(kFailure, paths.back().string() + ": " + error);
  std::printf("%s\n", paths.back().string().c_str());
  return kSuccess;
}

}  // namespace velloria::cli
