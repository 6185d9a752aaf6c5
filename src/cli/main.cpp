// velloria-cli: Velloria without windows.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "cli/cli_support.h"
#include "imaging/codecs/file_bytes.h"

namespace {

constexpr char kUsageText[] =
    "usage:\n"
    "  velloria-cli draw INPUT OUTPUT [--style N|NAME] [--params P1,P2,P3,P4,P5] [--seed S]\n"
    "               [--soften] [--texture 1..10] [--texture-strength 0..100 (default 50)]\n"
    "               [--svg FILE (style 7: its brushstrokes as SVG)] [--overwrite] [--quiet]\n"
    "  velloria-cli styles [--json]\n"
    "  velloria-cli sample OUTPUT [--overwrite]\n"
    "  velloria-cli adjust INPUT OUTPUT (--auto-contrast | --invert | --rotate-left |\n"
    "               --rotate-right | --resize WxH | --crop X1,Y1,X2,Y2)... [--overwrite]\n"
    "  velloria-cli artwork FOLDER [--overwrite]\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace velloria::cli;
  if (argc < 2) return Fail(kUsage, "no command given \u2014 see velloria-cli --help");
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kUsageText, stdout);
    return kSuccess;
  }
  const std::string command = argv[1];
  const Args args(argv + 2, argv + argc);
  velloria::RemoveTemporaryFilesOnSignal();
  // Every command's pictures are as large as the input makes them: running out of memory
  // anywhere ends the command with a message, not an abort.
  try {
    if (command == "draw") return RunDraw(args);
    if (command == "styles") return RunStyles(args);
    if (command == "sample") return RunSample(args);
    if (command == "adjust") return RunAdjust(args);
    if (command == "artwork") return RunArtwork(args);
  } catch (const std::bad_alloc&) {
    return Fail(kFailure, "there is not enough memory for this picture");
  }
  return Fail(kUsage, "unknown command '" + command + "' \u2014 see velloria-cli --help");
}
