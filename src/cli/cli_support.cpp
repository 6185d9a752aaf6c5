/*
 * Helpers shared by the command-line commands: error reporting, strict integer parsing, and checks
 * around reading and writing picture files. Each failing helper prints its message through Fail
 * and returns a failure value, so callers only pass the result on.
 */
#include "cli/cli_support.h"

#include <cstdio>
#include <filesystem>

#include "engine/download.h"
#include "imaging/codecs/file_bytes.h"
#include "imaging/codecs/picture_io.h"

namespace velloria::cli {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "velloria-cli: %s\n", message.c_str());
  return code;
}

bool ParseInteger(const std::string& text, int64_t& value) {
  // Eighteen characters at most keep every accepted value within int64, so std::stoll cannot go
  // out of range here; a leading plus sign and spaces are refused by the digit check below.
  if (text.empty() || text.size() > 18) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  // A lone "-" has no digits and is refused.
  if (i == text.size()) return false;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return false;
  }
  value = std::stoll(text);
  return true;
}

std::optional<Bitmap> ReadInput(const std::string& path) {
  PictureResult read = ReadPictureFile(path);
  if (!read.ok()) {
    Fail(kFailure, path + ": " + read.error);
    return std::nullopt;
  }
  return std::move(read.bitmap);
}

bool OutputExists(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present; a missing path, or
  // any other error, gives a status that reads as absent.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

int CheckOutputName(const std::string& output, const std::string& input, bool overwrite) {
  const PictureFormat format = FormatFromExtension(output);
  if (format != PictureFormat::Jpeg && format != PictureFormat::Png && format != PictureFormat::Bmp)
    return Fail(kFailure, output + ": the output name must end in .jpg, .jpeg, .png or .bmp");
  // A web-address input is no local file, so it is not compared with the output.
  if (!IsWebAddress(input) && SameFile(input, output))
    return Fail(kFailure, output + ": this is the input picture; give another output name");
  if (!overwrite && OutputExists(output))
    return Fail(kFailure, output + ": the file exists; give --overwrite to replace it");
  return kSuccess;
}

bool WriteOutput(const std::string& path, const Bitmap& picture, bool overwrite, int dpi) {
  const PictureFormat format = FormatFromExtension(path);
  // Here the test excludes Unknown and Gif rather than listing the writable formats as
  // CheckOutputName does.
  if (format == PictureFormat::Unknown || format == PictureFormat::Gif) {
    Fail(kFailure, path + ": the output name must end in .jpg, .jpeg, .png or .bmp");
    return false;
  }
  if (!overwrite && OutputExists(path)) {
    Fail(kFailure, path + ": the file exists; give --overwrite to replace it");
    return false;
  }
  std::string error;
  if (!WritePictureFile(path, picture, format, dpi, &error)) {
    Fail(kFailure, path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace velloria::cli
