// velloria-cli sample and artwork: write the program's own pictures out.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/repository.h"
#include "cli/cli_support.h"
#include "imaging/codecs/picture_io.h"

namespace velloria::cli {

namespace {

// Reads "TARGET [--overwrite]"; returns kSuccess or the exit code of a usage error (already
// reported).
int ParseTarget(const Args& args, const std::string& command, const std::string& what,
                std::string& target, bool& overwrite) {
  for (const std::string& a : args) {
    if (a == "--overwrite")
      overwrite = true;
    else if (a.starts_with("--"))
      return Fail(kUsage, "unknown option " + a);
    else if (target.empty())
      target = a;
    else
      return Fail(kUsage, command + " takes one " + what);
  }
  return target.empty() ? Fail(kUsage, command + " takes " + what) : kSuccess;
}

}  // namespace

int RunSample(const Args& args) {
  std::string output;
  bool overwrite = false;
  if (const int code = ParseTarget(args, "sample", "OUTPUT", output, overwrite); code != kSuccess)
    return code;
  const Bitmap& sample = RepositoryBitmap(RepositoryPicture::SampleSource);
  return WriteOutput(output, sample, overwrite) ? kSuccess : kFailure;
}

int RunArtwork(const Args& args) {
  std::string folderName;
  bool overwrite = false;
  if (const int code = ParseTarget(args, "artwork", "FOLDER", folderName, overwrite);
      code != kSuccess)
    return code;
  const std::filesystem::path folder = folderName;
  auto pathOf = [&folder](const RepositoryEntry& entry) {
    return (folder / (std::string(entry.name) + ".png")).string();
  };
  // Nothing is written while any of the names is taken, so a refusal leaves no half set.
  if (!overwrite) {
    for (const RepositoryEntry& entry : RepositoryEntries()) {
      if (OutputExists(pathOf(entry)))
        return Fail(kFailure, pathOf(entry) + ": the file exists; give --overwrite to replace it");
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail(kFailure, folder.string() + ": " + ec.message());
  for (const RepositoryEntry& entry : RepositoryEntries()) {
    // PNG keeps the alpha of the brush pictures.
    if (!WriteOutput(pathOf(entry), RepositoryBitmap(entry.id), overwrite)) return kFailure;
    std::printf("%s\n", pathOf(entry).c_str());
  }
  return kSuccess;
}

}  // namespace velloria::cli
