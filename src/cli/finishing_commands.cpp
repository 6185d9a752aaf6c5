// velloria-cli frame and velloria-cli text: the frame step or the text step of the finishing
// stage alone, applied to a finished picture.
#include <string>
#include <vector>

#include "captions/caption_step.h"
#include "captions/offscreen_text_platform.h"
#include "cli/cli_progress.h"
#include "cli/cli_support.h"
#include "cli/finishing_arguments.h"
#include "engine/finishing_step_options.h"
#include "engine/headless_source.h"
#include "finishing/frame_step.h"

namespace velloria::cli {
namespace {

enum class Step { Frame, Text };

// INPUT OUTPUT, the step's own options and --overwrite, then the step on the picture.
int RunFinishingStep(const Args& args, Step step) {
  const char* command = step == Step::Frame ? "frame" : "text";
  const char* required = step == Step::Frame ? "--frame" : "--text";
  std::vector<std::string> positional;
  FinishingChoice choice;
  bool overwrite = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--overwrite") {
      overwrite = true;
      continue;
    }
    const OptionOutcome outcome = TakeFinishingOption(args, i, choice);
    if (outcome == OptionOutcome::UsageError) return kUsage;
    if (outcome == OptionOutcome::Taken) {
      const bool ofFrame = a.starts_with("--frame");
      if (ofFrame != (step == Step::Frame))
        return Fail(kUsage, a + " is not an option of " + command + " (see velloria-cli " +
                                command + " --help)");
      continue;
    }
    if (a.starts_with("--")) return Fail(kUsage, "unknown option " + a);
    positional.push_back(a);
  }
  if (positional.size() != 2) return Fail(kUsage, std::string(command) + " takes INPUT and OUTPUT");
  if (!choice.given.contains(required))
    return Fail(kUsage, std::string(command) + " needs " + required);
  if (const int code = CheckFinishingChoice(choice); code != kSuccess) return code;
  const std::string& input = positional[0];
  const std::string& output = positional[1];
  if (const int code = CheckOutputName(output, input, overwrite); code != kSuccess) return code;

  Workspace ws;
  std::string error;
  if (!LoadHeadlessSource(ws, input, &error)) return Fail(kFailure, error);
  if (step == Step::Frame) {
    // The picture is the finished drawing and its own source: the frame goes around all of it.
    CliProgress ctx(false);
    const FrameResult framed =
        ApplyFrame(ws.Drawing, ws.SourceWidth, ws.SourceHeight,
                   FrameOptionsFor(choice.options, -1, choice.options.Frame.FrameFillColour), ctx);
    if (!framed.ok()) return Fail(kFailure, framed.error);
  } else {
    const OffscreenTextPlatform fonts;
    const CaptionResult written = ApplyCaption(ws.Drawing, CaptionSettingsFor(choice.options, ws));
    if (!written.ok()) return Fail(kFailure, written.error);
  }
  return WriteOutput(output, ws.Drawing, overwrite, ws.SourceDpi) ? kSuccess : kFailure;
}

}  // namespace

int RunFrame(const Args& args) { return RunFinishingStep(args, Step::Frame); }

int RunText(const Args& args) { return RunFinishingStep(args, Step::Text); }

}  // namespace velloria::cli
