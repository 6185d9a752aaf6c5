// velloria-cli: Velloria without windows.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "captions/caption_step.h"
#include "cli/cli_support.h"
#include "cli/finishing_arguments.h"
#include "engine/caption_hook.h"
#include "imaging/codecs/file_bytes.h"
#include "imaging/parallel_rows.h"
#include "velloria_version.h"

namespace {

using namespace velloria::cli;

// One command of the command line: the function that runs it and its help text; the two flags
// choose which option help blocks follow its usage lines.
struct CommandUsage {
  std::string_view name;
  int (*run)(const Args&);
  std::string_view usage;     // the lines after "usage:", each indented by two spaces
  bool frameOptions = false;  // takes the frame options (their lines follow the usage)
  bool textOptions = false;   // takes the text options
};

// The order here is the order of the general help, and main looks a command up here by its exact
// name.
constexpr CommandUsage kCommands[] = {
    {"draw", RunDraw,
     "  velloria-cli draw INPUT OUTPUT [--style N|NAME] [--params P1,P2,P3,P4,P5] [--seed S]\n"
     "               [--soften] [--texture 1..10] [--texture-strength 0..100 (default 50)]\n"
     "               [--svg FILE (style 7: its brushstrokes as SVG)] [--overwrite] [--quiet]\n"
     "               [--frame KIND [frame options]] [--text TEXT [text options]]\n",
     true, true},
    {"frame", RunFrame,
     "  velloria-cli frame INPUT OUTPUT --frame KIND [frame options] [--overwrite]\n"
     "               (the frame alone, around a finished picture)\n",
     true, false},
    {"text", RunText,
     "  velloria-cli text INPUT OUTPUT --text TEXT [text options] [--overwrite]\n"
     "               (the caption alone, on a finished picture)\n",
     false, true},
    {"script", RunScriptCommand,
     "  velloria-cli script FILE.vls INPUT OUTPUT [--seed S] [--soften] [--texture 1..10]\n"
     "               [--texture-strength 0..100] [--overwrite] [--quiet]\n"
     "               [--frame KIND [frame options]] [--text TEXT [text options]]\n",
     true, true},
    {"batch", RunBatch,
     "  velloria-cli batch INPUT... --out FOLDER [--list FILE|-] [--jobs N (default: cores)]\n"
     "               [--shard K/N] [--style N|NAME] [--params P1,P2,P3,P4,P5] [--seed S]\n"
     "               [--soften] [--texture 1..10] [--texture-strength 0..100] [--overwrite]\n"
     "               [--frame KIND [frame options]] [--text TEXT [text options]]\n"
     "               [--quiet]   (writes FOLDER/NAME_Velloria.EXT for every INPUT)\n",
     true, true},
    {"styles", RunStyles, "  velloria-cli styles [--json]\n"},
    {"sample", RunSample, "  velloria-cli sample OUTPUT [--overwrite]\n"},
    {"adjust", RunAdjust,
     "  velloria-cli adjust INPUT OUTPUT (--auto-contrast | --invert | --rotate-left |\n"
     "               --rotate-right | --resize WxH | --crop X1,Y1,X2,Y2)... [--overwrite]\n"},
    {"artwork", RunArtwork, "  velloria-cli artwork FOLDER [--overwrite]\n"},
    {"icons", RunIcons,
     "  velloria-cli icons FOLDER [--overwrite]   (the application icon as an icon-theme tree)\n"},
};

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

constexpr char kThreadsOption[] = "--threads";

// Takes the global "--threads N" out of the arguments and sets the thread count the
// filters use. Returns false (after saying why) when N is missing or not 1..64.
bool TakeThreadsOption(Args& args) {
  // Every occurrence is taken out, so when --threads is given twice the last valid one sets the
  // count.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != kThreadsOption) continue;
    int threads = 0;
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    // The value is refused when it has trailing characters, as in "4x", or is out of range. A
    // negative number such as "-3" parses but fails the lower bound.
    const auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), threads);
    if (value.empty() || err != std::errc() || end != value.data() + value.size() || threads < 1 ||
        threads > velloria::kMostThreads) {
      Fail(kUsage,
           "--threads takes a number of threads 1.." + std::to_string(velloria::kMostThreads));
      return false;
    }
    velloria::SetThreadCount(threads);
    // Both the option and its value are erased, so the commands never see them.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    // Steps back so that the argument which moved into slot i is checked. At i = 0 the unsigned
    // index wraps round and the loop's ++i brings it back to 0.
    --i;
  }
  return true;
}

// With nullptr the help covers every command and both option blocks; with one command it covers
// only its usage and the option blocks it takes.
void PrintUsage(const CommandUsage* only) {
  std::fputs("usage:\n", stdout);
  for (const CommandUsage& command : kCommands) {
    if (only == nullptr || only == &command)
      std::fwrite(command.usage.data(), 1, command.usage.size(), stdout);
  }
  if (only == nullptr)
    std::fputs("  velloria-cli COMMAND --help\n  velloria-cli --version\n", stdout);
  if (only == nullptr || only->frameOptions) std::fputs(kFrameOptionsHelp, stdout);
  if (only == nullptr || only->textOptions) std::fputs(kTextOptionsHelp, stdout);
  std::fputs(
      "every command also takes --threads N: the cores the filters use (1..64; default:\n"
      "  all of the machine's; a batch shares them among its --jobs)\n",
      stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Help and --version are handled only as the first argument; anything else there must be a
  // command name.
  if (argc < 2) return Fail(kUsage, "no command given \u2014 see velloria-cli --help");
  const std::string command = argv[1];
  if (IsHelp(command)) {
    PrintUsage(nullptr);
    return kSuccess;
  }
  if (command == "--version") {
    std::printf("velloria-cli %s\n", velloria::kVersion);
    return kSuccess;
  }
  Args args(argv + 2, argv + argc);
  const auto known = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&command](const CommandUsage& c) { return c.name == command; });
  if (known == std::end(kCommands))
    return Fail(kUsage, "unknown command '" + command + "' \u2014 see velloria-cli --help");
  // A help argument anywhere after the command prints that command's help before --threads is
  // checked, so a bad thread count does not hide the help.
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    PrintUsage(known);
    return kSuccess;
  }
  // Threads are taken out before the command runs, so --threads may appear anywhere among a
  // command's arguments.
  if (!TakeThreadsOption(args)) return kUsage;
  velloria::RemoveTemporaryFilesOnSignal();
  // A run with a caption draws it with the caption library (on the offscreen platform).
  velloria::InstallCaptionStep(&velloria::ApplyCaption);
  // Every command's pictures are as large as the input makes them: running out of memory
  // anywhere ends the command with a message, not an abort.
  try {
    // bad_alloc thrown while the command runs is caught below and reported as a failure instead of
    // ending the program.
    return known->run(args);
  } catch (const std::bad_alloc&) {
    return Fail(kFailure, "there is not enough memory for this picture");
  }
}
