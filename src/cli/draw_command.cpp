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
#include "cli/finishing_arguments.h"
#include "engine/drawing_run.h"
#include "engine/headless_source.h"
#include "engine/painting_strokes.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/file_bytes.h"

namespace velloria::cli {
namespace {

// --style: a number 0..31 or an English name (any case).
const StyleInfo* ParseStyle(const std::string& text) {
  int64_t number = 0;
  if (ParseInteger(text, number)) return FindStyle(number);
  return FindStyleByName(text);
}

// --params: numbers separated by commas.
bool ParseParams(const std::string& text, std::vector<int64_t>& values) {
  values.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    int64_t v = 0;
    if (!ParseInteger(text.substr(start, comma == std::string::npos ? comma : comma - start), v))
      return false;
    values.push_back(v);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

struct DrawRequest {
  std::string input, output;
  const StyleInfo* style = &Style(ParameterModel().CurrentStyle);  // as the program starts
  std::vector<int64_t> params;  // empty: the style's defaults
  std::optional<uint32_t> seed;
  bool soften = false;
  std::optional<int64_t> texture;   // texture picture 1..10
  std::optional<int64_t> strength;  // 0..100
  bool overwrite = false;
  bool quiet = false;
  std::string svg;  // the recorded strokes of a Painting 4 run go here
  FinishingChoice finishing;  // the frame and the text of the finishing stage
};

// The brushstroke painting whose strokes are recorded and can be written as SVG.
constexpr int kStrokeRecordingStyle = 7;

constexpr int64_t kCliDefaultTextureStrength = 50;

// Fills `request` from the arguments; returns kSuccess or the exit code of a usage error
// (already reported).
int ParseDrawArguments(const Args& args, DrawRequest& request) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        Fail(kUsage, a + " takes " + what);
        return nullptr;
      }
      return &args[++i];
    };
    int64_t number = 0;
    if (a == "--overwrite") {
      request.overwrite = true;
    } else if (a == "--quiet") {
      request.quiet = true;
    } else if (a == "--soften") {
      request.soften = true;
    } else if (a == "--style") {
      const std::string* v = value("a style number 0..31 or name");
      if (!v) return kUsage;
      request.style = ParseStyle(*v);
      if (!request.style)
        return Fail(kUsage, "unknown style \"" + *v + "\" (velloria-cli styles lists them)");
    } else if (a == "--params") {
      const std::string* v = value("P1,P2,P3,P4,P5");
      if (!v) return kUsage;
      if (!ParseParams(*v, request.params))
        return Fail(kUsage, "--params takes whole numbers separated by commas, e.g. 128,128,50,128,0");
    } else if (a == "--seed") {
      const std::string* v = value("a number 0..4294967295");
      if (!v) return kUsage;
      if (!ParseInteger(*v, number) || number < 0 || number > UINT32_MAX)
        return Fail(kUsage, "--seed takes a number 0..4294967295");
      request.seed = static_cast<uint32_t>(number);
    } else if (a == "--texture") {
      const std::string* v = value("a texture number 1..10");
      if (!v) return kUsage;
      if (!ParseInteger(*v, number) || number < 1 || number > 10)
        return Fail(kUsage, "--texture takes a texture number 1..10");
      request.texture = number;
    } else if (a == "--texture-strength") {
      const std::string* v = value("a strength 0..100");
      if (!v) return kUsage;
      if (!ParseInteger(*v, number) || number < 0 || number > 100)
        return Fail(kUsage, "--texture-strength takes a strength 0..100");
      request.strength = number;
    } else if (a == "--svg") {
      const std::string* v = value("an SVG file name");
      if (!v) return kUsage;
      request.svg = *v;
    } else if (const OptionOutcome finishing = TakeFinishingOption(args, i, request.finishing);
               finishing != OptionOutcome::NotFinishing) {
      if (finishing == OptionOutcome::UsageError) return kUsage;
    } else if (a.starts_with("--")) {
      return Fail(kUsage, "unknown option " + a);
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return Fail(kUsage, "draw takes INPUT and OUTPUT");
  request.input = positional[0];
  request.output = positional[1];
  if (const int code = CheckFinishingChoice(request.finishing); code != kSuccess) return code;
  if (request.strength && !request.texture)
    return Fail(kUsage, "--texture-strength needs --texture");
  if (!request.svg.empty() && request.style->number != kStrokeRecordingStyle)
    return Fail(kUsage, "--svg needs style 7 (" + std::string(Style(kStrokeRecordingStyle).english) +
                            "): only its strokes are recorded");
  if (!request.params.empty()) {
    const std::string problem = CheckParameterList(*request.style, request.params);
    if (!problem.empty()) return Fail(kUsage, problem);
  }
  return kSuccess;
}

}  // namespace

int RunDraw(const Args& args) {
  DrawRequest request;
  if (const int code = ParseDrawArguments(args, request); code != kSuccess) return code;
  const int style = request.style->number;
  if (const int code = CheckOutputName(request.output, request.input, request.overwrite);
      code != kSuccess)
    return code;
  if (!request.svg.empty()) {
    if (SameFile(request.svg, request.output) || SameFile(request.svg, request.input))
      return Fail(kFailure, request.svg + ": the SVG needs a name of its own, not the name of "
                                          "the input or the output picture");
    if (!request.overwrite && OutputExists(request.svg))
      return Fail(kFailure, request.svg + ": the file exists; give --overwrite to replace it");
  }

  Workspace ws;
  std::string error;
  if (!LoadHeadlessSource(ws, request.input, &error)) return Fail(kFailure, error);

  ParameterModel model;
  model.CurrentStyle = style;
  for (int slot = 0; slot < kParamCount && !request.params.empty(); ++slot)
    model.ParamValues[style][slot] = static_cast<int32_t>(request.params[slot]);
  model.Options.SoftenEdges = request.soften;
  if (request.texture) {
    model.Options.Texture = true;
    model.Options.TextureNumber = static_cast<int32_t>(*request.texture - 1);
    model.Options.TextureStrength =
        static_cast<int32_t>(request.strength.value_or(kCliDefaultTextureStrength));
  }

  const FinishingOptions& finishing = request.finishing.options;
  model.Options.AddFrame = finishing.AddFrame;
  model.Options.Frame = finishing.Frame;
  model.Options.AddText = finishing.AddText;
  model.Options.Text = finishing.Text;
  std::optional<OffscreenTextPlatform> fonts;
  if (finishing.AddText) fonts.emplace();

  DrawingRunOptions options;
  options.Seed = request.seed;
  options.RecordHistory = false;
  History history;
  CliProgress ctx(!request.quiet && isatty(STDERR_FILENO));
  const RunResult result = RunDrawing(ws, model, history, ctx, options);
  if (result.status == RunStatus::Refused || result.status == RunStatus::Waiting ||
      result.status == RunStatus::Failed)
    return Fail(kFailure, result.error.empty() ? "the run did not start" : result.error);
  if (!WriteOutput(request.output, ws.Drawing, request.overwrite, ws.SourceDpi)) return kFailure;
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
