/*
 * Turns the unattended command-line form into one windowless drawing run. ParseSilentArguments
 * reads the positional arguments into a SilentRequest. RunSilent first refuses an output that
 * names the input file, then loads the source, or uses the sample picture when no input is given.
 * It maps the 1-based style position through SilentMasterPosition and applies the slider values,
 * the finishing options and the settings file. It runs RunDrawing with history recording off and
 * writes the drawing under the name SilentOutputName gives.
 */
#include "engine/silent_run.h"

#include <algorithm>

#include "assets/repository.h"
#include "engine/download.h"
#include "engine/drawing_run.h"
#include "engine/headless_source.h"
#include "engine/remembered_work.h"
#include "engine/run_progress.h"
#include "engine/settings_file.h"
#include "engine/style_catalogue.h"
#include "imaging/codecs/file_bytes.h"
#include "imaging/codecs/picture_io.h"

namespace velloria {
namespace {

// A whole number with an optional sign, as a number box reads it; nothing else.
std::optional<int64_t> ParseNumber(const std::string& text) {
  // Skips one leading sign, so "-12" parses as -12, while "", "+" and "12a" give nullopt.
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  // At most ten digits after the sign keeps std::stoll far inside int64_t, so it cannot throw
  // out_of_range.
  if (i == text.size() || text.size() - i > 10) return std::nullopt;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  }
  return std::stoll(text);
}

constexpr int kLastTexture = 9;  // the texture selector's range is 0..9

}  // namespace

SilentRequest ParseSilentArguments(std::span<const std::string> args) {
  SilentRequest r;
  // Argument n is args[n - 1], because "-silent" in args[0] counts as argument 1.
  auto given = [&](size_t n) { return args.size() >= n; };  // 1-based argument n
  auto arg = [&](size_t n) -> const std::string& { return args[n - 1]; };
  if (given(2)) r.input = arg(2);
  if (given(3)) r.output = arg(3);
  // A position that is given but is not a number becomes 1 and still selects a style; a missing
  // one leaves the style unchanged.
  if (given(4)) r.position = ParseNumber(arg(4)).value_or(1);
  for (int slot = 0; slot < kParamCount; ++slot) {
    // Slot s reads argument 5 + s; a non-number becomes 0, which still sets the slider.
    if (given(5 + slot)) r.params[slot] = ParseNumber(arg(5 + slot)).value_or(0);
  }
  // Only exactly "y" switches an option on; "Y" or "yes" leave it off.
  r.soften = given(10) && arg(10) == "y";
  r.frame = given(11) && arg(11) == "y";
  r.texture = given(12) && arg(12) == "y";
  // Converted to 0-based: "3" gives 2, and a non-number gives 1 - 1 = 0. RunSilent clamps the
  // result later.
  if (given(13)) r.textureNumber = ParseNumber(arg(13)).value_or(1) - 1;
  return r;
}

// Range-checked first, then the non-heading master entries are counted until the position-th one
// is reached.
int SilentMasterPosition(int64_t position) {
  if (position < 1 || position > kSilentStyleCount) return -1;
  int64_t count = 0;
  for (int master = 0; master < kMasterListSize; ++master) {
    if (IsHeadingPosition(master)) continue;
    if (++count == position) return master;
  }
  // Reached only when the list holds fewer style entries than `position`.
  return -1;
}

std::string SilentOutputName(const std::string& output) {
  // The test is case-sensitive: "out.jpg" stays as it is, but "out.JPG" becomes "out.JPG.jpg".
  if (output.size() >= 4 && output.compare(output.size() - 4, 4, ".jpg") == 0) return output;
  return output + ".jpg";
}

bool RunSilent(const SilentRequest& request, std::string* error) {
  // The drawing never replaces the photograph it was made from, under any name.
  if (!request.output.empty() && !request.input.empty() && !IsWebAddress(request.input)) {
    const std::string name = SilentOutputName(request.output);
    if (SameFile(request.input, name)) {
      if (error) *error = name + ": this is the input picture; give another output name";
      return false;
    }
  }
  Workspace ws;
  if (!request.input.empty()) {
    if (!LoadHeadlessSource(ws, request.input, error)) return false;
  } else {
    // The sample is converted to Bgr24 and copied as the starting drawing before UpdateSizes sees
    // both pictures.
    ws.Source = RepositoryBitmap(RepositoryPicture::SampleSource);
    ws.Source.setFormat(PixelFormat::Bgr24);
    ws.Drawing = ws.Source;
    ws.UpdateSizes();
  }

  ParameterModel model;
  if (request.position) {
    const int master = SilentMasterPosition(*request.position);
    // A bad position ends the run before any drawing is made.
    if (master < 0) {
      if (error) {
        *error = "the style position must be between 1 and " + std::to_string(kSilentStyleCount) +
                 ", not " + std::to_string(*request.position);
      }
      return false;
    }
    model.SelectedPosition = master;
    model.ApplyStyleSwitch();
  }
  // The slider values are set after the style switch, so the given values are the last ones
  // written.
  for (int slot = 0; slot < kParamCount; ++slot) {
    if (request.params[slot]) {
      // Clamped before narrowing: 9999999999 becomes INT32_MAX.
      const int64_t v = std::clamp<int64_t>(*request.params[slot], INT32_MIN, INT32_MAX);
      model.SetSliderValue(slot, static_cast<int32_t>(v));
    }
  }
  if (!request.settingsPath.empty()) {
    const Settings settings = LoadSettingsFile(request.settingsPath);
    model.Options.Frame = settings.Frames;
    model.Options.Text = settings.Text;
    // Only the "Add text" box is taken from the remembered work: the arguments say the rest.
    ParameterModel remembered;
    std::string ignored;
    // A remembered work that fails to load is ignored, and its message is discarded; AddText then
    // keeps the model's value.
    if (LoadRememberedWork(RememberedWorkPath(request.settingsPath), remembered, ignored))
      model.Options.AddText = remembered.Options.AddText;
  }
  // These three switches come only from the arguments, whatever the settings file holds.
  model.Options.SoftenEdges = request.soften;
  model.Options.AddFrame = request.frame;
  model.Options.Texture = request.texture;
  if (request.textureNumber) {
    // Clamped to 0..kLastTexture: argument "15" gives 14, then 9; argument "0" gives -1, then 0.
    model.Options.TextureNumber =
        static_cast<int32_t>(std::clamp<int64_t>(*request.textureNumber, 0, kLastTexture));
  }

  ws.SilentMode = true;
  History history;
  DrawingRunOptions options;
  options.RecordHistory = false;
  RunProgress ctx;
  const RunResult result = RunDrawing(ws, model, history, ctx, options);
  // Only these three statuses fail; every other status goes on to writing the output.
  if (result.status == RunStatus::Refused || result.status == RunStatus::Waiting ||
      result.status == RunStatus::Failed) {
    if (error) *error = result.error;
    return false;
  }
  // Without an output the run still counts as a success, with nothing written.
  if (!request.output.empty()) {
    const std::string name = SilentOutputName(request.output);
    std::string writeError;
    if (!WritePictureFile(name, ws.Drawing, PictureFormat::Jpeg, 0, &writeError)) {
      if (error) *error = name + ": " + writeError;
      return false;
    }
  }
  return true;
}

}  // namespace velloria
