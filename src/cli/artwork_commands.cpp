// velloria-cli sample and artwork: write the program's own pictures out.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/repository.h"
#include "cli/cli_support.h"
#include "imaging/codecs/picture_io.h"

namespace velloria::cli {

int RunSample(const Args& args) {
  std::string output;
  bool overwrite = false;
  for (const std::string& a : args) {
    if (a == "--overwrite") overwrite = true;
    else if (a.starts_with("--")) return Fail(kUsage, "unknown option " + a);
    else if (output.empty()) output = a;
    else return Fail(kUsage, "sample takes one OUTPUT");
  }
  if (output.empty()) return Fail(kUsage, "sample takes OUTPUT");
  const Bitmap& sample = RepositoryBitmap(RepositoryPicture::SampleSource);
  return WriteOutput(output, sample, overwrite) ? kSuccess : kFailure;
}

int RunArtwork(const Args& args) {
  if (args.size() != 1 || args[0].starts_with("--")) return Fail(kUsage, "artwork takes FOLDER");
  const std::filesystem::path folder = args[0];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail(kFailure, folder.string() + ": " + ec.message());
  for (const RepositoryEntry& entry : RepositoryEntries()) {
    const std::string path = (folder / (std::string(entry.name) + ".png")).string();
    std::string error;
    // PNG keeps the alpha of the brush pictures.
    if (!WritePictureFile(path, RepositoryBitmap(entry.id), PictureFormat::Png, 0, &error))
      return Fail(kFailure, path + ": " + error);
    std::printf("%s\n", path.c_str());
  }
  return kSuccess;
}

}  // namespace velloria::cli
