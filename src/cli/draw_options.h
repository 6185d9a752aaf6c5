// The options of a drawing run that velloria-cli draw, batch and script share: the style
// and its parameters, the seed, the finishing options, --overwrite and --quiet. One parser
// for all of them, so an option means the same on every command.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/finishing_arguments.h"
#include "engine/parameter_model.h"
#include "engine/run_options.h"
#include "engine/style_catalogue.h"

namespace velloria::cli {

struct DrawOptions {
  const StyleInfo* style = &Style(ParameterModel().CurrentStyle);  // as the program starts
  bool styleGiven = false;
  std::vector<int64_t> params;  // empty: the style's defaults
  std::optional<uint32_t> seed;
  bool soften = false;
  std::optional<int64_t> texture;   // texture picture 1..10
  std::optional<int64_t> strength;  // 0..100
  FinishingChoice finishing;        // the frame and the text of the finishing stage
  bool overwrite = false;
  bool quiet = false;
};

// Reads args[i] (and its value, moving i past it) when it is one of the shared options.
// Returns kSuccess with `taken` set when it was, kSuccess with `taken` clear when args[i]
// is something else, or the exit code of a usage error (already reported).
int ParseDrawOption(const Args& args, size_t& i, DrawOptions& options, bool& taken);

// Walks the arguments: the shared options go into `options`, every other argument is given
// to `other` with its index (which it moves past a value it takes); `other` returns
// kSuccess or a usage error's exit code (reported). Then CheckDrawOptions.
int ParseArguments(const Args& args, DrawOptions& options,
                   const std::function<int(size_t& i)>& other);

// The checks that need all options: --texture-strength needs --texture, --params must fit
// the style. kSuccess or the usage error's exit code (reported).
int CheckDrawOptions(const DrawOptions& options);

// The parameter model a run with these options draws with: the style current, its
// parameters (when given), soften edges and the texture.
ParameterModel ModelFor(const DrawOptions& options);

// The run options: the seed; no history (a command-line run has nothing to undo).
DrawingRunOptions RunOptionsFor(const DrawOptions& options);

}  // namespace velloria::cli
