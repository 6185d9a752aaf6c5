// The frame and text options of velloria-cli: `draw` takes them for the finishing stage of
// its run, `frame` and `text` apply only that step to a finished picture.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "cli/cli_support.h"
#include "engine/parameter_model.h"

namespace velloria::cli {

// The options' lines of --help, indented by two spaces.
extern const char kFrameOptionsHelp[];
extern const char kTextOptionsHelp[];

// What the options asked for: the frame and text settings (the program's starting values
// where an option was not given) and the names of the options given.
struct FinishingChoice {
  FinishingOptions options;
  std::set<std::string> given;
};

enum class OptionOutcome {
  NotFinishing,  // args[i] is not a frame or text option
  Taken,         // taken; i is on its last argument
  UsageError,    // reported; the command ends with kUsage
};

// Takes args[i] (and its value, moving i onto it) when it is a frame or text option.
OptionOutcome TakeFinishingOption(const Args& args, size_t& i, FinishingChoice& choice);

// After every option was taken: an option of the frame needs --frame and must belong to the
// chosen kind, an option of the text needs --text, --text-anchor and --text-position exclude
// each other. Returns kSuccess or kUsage (reported).
int CheckFinishingChoice(const FinishingChoice& choice);

}  // namespace velloria::cli
