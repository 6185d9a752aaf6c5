// velloria-cli draw: one drawing run of a style on a picture, written to a file.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "captions/offscreen_text_platform.h"
#include "cli/cli_progress.h"
#include "cli/cli_support.h"
#include "cli/draw_options.h"
#include "engine/drawing_run.h"
#include "engine/headless_source.h"
#include "engine/painting_strokes.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/file_bytes.h"
#include "imaging/codecs/picture_format.h"

namespace velloria::cli {
namespace {

struct DrawRequest {
  std::string input, output;
  DrawOptions options;
  std::string svg;  // the recorded strokes of a Painting 4 run go here
};

// The brushstroke painting whose strokes are recorded and can be written as SVG.
constexpr int kStrokeRecordingStyle = 7;

// Fills `request` from the arguments; returns kSuccess or the exit code of a usage error
// (already reported).
int ParseDrawArguments(const Args& args, DrawRequest& request) {
  std::vector<std::string> positional;
  const int code = ParseArguments(args, request.options, [&](size_t& i) {
    const std::string& a = args[i];
    if (a == "--svg") {
      if (i + 1 >= args.size()) return Fail(kUsage, a + " takes an SVG file name");
      request.svg = args[++i];
    } else if (a.starts_with("--")) {
      return Fail(kUsage, "unknown option " + a);
    } else {
      positional.push_back(a);
    }
    return int{kSuccess};
  });
  if (code != kSuccess) return code;
  if (positional.size() != 2) return Fail(kUsage, "draw takes INPUT and OUTPUT");
  request.input = positional[0];
  request.output = positional[1];
  if (!request.svg.empty() && request.options.style->number != kStrokeRecordingStyle)
    return Fail(kUsage, "--svg needs style 7 (" +
                            std::string(Style(kStrokeRecordingStyle).english) +
                            "): only its strokes are recorded");
  return kSuccess;
}

}  // namespace

int RunDraw(const Args& args) {
  DrawRequest request;
  if (const int code = ParseDrawArguments(args, request); code != kSuccess) return code;
  const DrawOptions& options = request.options;
  if (const int code = CheckOutputName(request.output, request.input, options.overwrite);
      code != kSuccess)
    return code;
  if (!request.svg.empty()) {
    if (SameFile(request.svg, request.output) || SameFile(request.svg, request.input))
      return Fail(kFailure, request.svg +
                                ": the SVG needs a name of its own, not the name of "
                                "the input or the output picture");
    if (!options.overwrite && OutputExists(request.svg))
      return Fail(kFailure, request.svg + ": the file exists; give --overwrite to replace it");
  }

  Workspace ws;
  std::string error;
  if (!LoadHeadlessSource(ws, request.input, &error)) return Fail(kFailure, error);

  ParameterModel model = ModelFor(options);
  std::optional<OffscreenTextPlatform> fonts;  // captions are laid out with Qt's fonts
  if (model.Options.AddText) fonts.emplace();
  History history;
  CliProgress ctx(!options.quiet && isatty(STDERR_FILENO));
  const RunResult result = RunDrawing(ws, model, history, ctx, RunOptionsFor(options));
  if (result.status == RunStatus::Refused || result.status == RunStatus::Waiting ||
      result.status == RunStatus::Failed)
    return Fail(kFailure, result.error.empty() ? "the run did not start" : result.error);
  if (!WriteOutput(request.output, ws.Drawing, options.overwrite, ws.SourceDpi)) return kFailure;
  if (!request.svg.empty()) {
    const std::string text = StrokeSvgDocument(ws.SourceWidth, ws.SourceHeight);
    std::string writeError;
    if (!ReplaceFileBytes(request.svg, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                          writeError)) {
      // The drawing and its strokes go together: without the SVG the run did not happen.
      std::error_code ec;
      std::filesystem::remove(request.output, ec);
      return Fail(kFailure, request.svg + ": " + writeError);
    }
  }
  return kSuccess;
}

}  // namespace velloria::cli
