// velloria-cli script: a script (.vls) run on a picture without windows, its final drawing
// written to a file.
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "captions/offscreen_text_platform.h"
#include "cli/cli_progress.h"
#include "cli/cli_support.h"
#include "cli/draw_options.h"
#include "engine/headless_source.h"
#include "engine/script_runner.h"
#include "imaging/codecs/picture_format.h"

namespace velloria::cli {

// Three positional arguments are required; options shared with draw and batch go through
// ParseArguments, and the callback collects every other argument as positional, refusing unknown
// options.
int RunScriptCommand(const Args& args) {
  DrawOptions options;
  std::vector<std::string> positional;
  const int code = ParseArguments(args, options, [&](size_t& i) {
    if (args[i].starts_with("--")) return Fail(kUsage, "unknown option " + args[i]);
    positional.push_back(args[i]);
    return int{kSuccess};
  });
  if (code != kSuccess) return code;
  if (positional.size() != 3) return Fail(kUsage, "script takes FILE.vls, INPUT and OUTPUT");
  // These are parsed by the shared parser but refused here, because the script itself chooses
  // styles and parameters.
  if (options.styleGiven || !options.params.empty())
    return Fail(kUsage,
                "a script names its own styles and parameters: --style and --params do "
                "not apply");
  const std::string& scriptFile = positional[0];
  const std::string& input = positional[1];
  const std::string& output = positional[2];
  // The output name and its existence are checked before the script or the picture is read, so a
  // wrong name fails before any work.
  const PictureFormat format = FormatFromExtension(output);
  if (format != PictureFormat::Jpeg && format != PictureFormat::Png && format != PictureFormat::Bmp)
    return Fail(kFailure, output + ": the output name must end in .jpg, .jpeg, .png or .bmp");
  if (!options.overwrite && OutputExists(output))
    return Fail(kFailure, output + ": the file exists; give --overwrite to replace it");

  const ScriptReadResult read = LoadScriptFile(scriptFile);
  if (!read.script) return Fail(kFailure, scriptFile + ": " + read.error);
  std::vector<std::string> messages = read.messages;
  ScriptSteps(*read.script, &messages);
  if (!options.quiet) {
    // The messages are only reported: Fail's code is ignored and the run goes on. --quiet hides
    // them.
    for (const std::string& message : messages) Fail(kFailure, scriptFile + ": " + message);
  }

  AppState state;
  std::string error;
  if (!LoadHeadlessSource(state.ws, input, &error)) return Fail(kFailure, error);
  state.model = ModelFor(options);
  std::optional<OffscreenTextPlatform> fonts;  // captions are laid out with Qt's fonts
  // The text platform is created only when a caption is asked for, and it lives until the end of
  // the run.
  if (state.model.Options.AddText) fonts.emplace();
  ScriptStore store;
  CliProgress ctx(!options.quiet && isatty(STDERR_FILENO));
  ctx.BatchOrScriptVisible = true;  // a stop-after percentage stops without a question
  // Only the seed is passed among the run options; the style and parameters come from the script,
  // and the other options reach it through state.model.
  const ScriptRunResult result = RunScript(*read.script, state, store, ctx, {.Seed = options.seed});
  if (result.status != RunStatus::Completed)
    return Fail(kFailure, scriptFile + ": " +
                              (result.error.empty() ? "the script was stopped" : result.error));
  // The picture's own DPI is passed on to the written file.
  return WriteOutput(output, state.ws.Drawing, options.overwrite, state.ws.SourceDpi) ? kSuccess
                                                                                      : kFailure;
}

}  // namespace velloria::cli
