/*
 * Turns draw options on the command line into DrawOptions, checks their combinations, and converts
 * them into the engine's parameter model and run options. ParseArguments offers each argument
 * first to ParseDrawOption and passes any it does not take to the caller's callback, then runs
 * CheckDrawOptions once every argument is read. ModelFor reads through options.style, so it needs
 * a style set.
 */
#include "cli/draw_options.h"

namespace velloria::cli {
namespace {

// --style: a number 0..31 or an English name (any case).
const StyleInfo* ParseStyle(const std::string& text) {
  int64_t number = 0;
  // Text that reads as a whole number is looked up by number only, so a name made of digits never
  // reaches the name lookup.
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
    // Each piece between commas must be a whole number, so an empty piece as in "1,,2" or a
    // trailing comma fails; with no comma left, npos as the length takes the rest of the text.
    if (!ParseInteger(text.substr(start, comma == std::string::npos ? comma : comma - start), v))
      return false;
    values.push_back(v);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

constexpr int64_t kCliDefaultTextureStrength = 50;

}  // namespace

int ParseDrawOption(const Args& args, size_t& i, DrawOptions& options, bool& taken) {
  const std::string& a = args[i];
  // taken is cleared only in the final branch, which tells the caller whether to offer the
  // argument elsewhere; a usage error returns before that.
  taken = true;
  // value moves i onto the option's argument so the caller's loop increment steps past it; with no
  // argument left it reports the usage error and yields null.
  auto value = [&](const char* what) -> const std::string* {
    if (i + 1 >= args.size()) {
      Fail(kUsage, a + " takes " + what);
      return nullptr;
    }
    return &args[++i];
  };
  int64_t number = 0;
  if (a == "--overwrite") {
    options.overwrite = true;
  } else if (a == "--quiet") {
    options.quiet = true;
  } else if (a == "--soften") {
    options.soften = true;
  } else if (a == "--style") {
    const std::string* v = value("a style number 0..31 or name");
    if (!v) return kUsage;
    options.style = ParseStyle(*v);
    // styleGiven is set even when the lookup fails, and style is then null, but the usage error
    // returned below stops the parse.
    options.styleGiven = true;
    if (!options.style)
      return Fail(kUsage, "unknown style \"" + *v + "\" (velloria-cli styles lists them)");
  } else if (a == "--params") {
    const std::string* v = value("P1,P2,P3,P4,P5");
    if (!v) return kUsage;
    if (!ParseParams(*v, options.params))
      return Fail(kUsage,
                  "--params takes whole numbers separated by commas, e.g. 128,128,50,128,0");
  } else if (a == "--seed") {
    const std::string* v = value("a number 0..4294967295");
    if (!v) return kUsage;
    // The range check keeps the cast to uint32_t below exact.
    if (!ParseInteger(*v, number) || number < 0 || number > UINT32_MAX)
      return Fail(kUsage, "--seed takes a number 0..4294967295");
    options.seed = static_cast<uint32_t>(number);
  } else if (a == "--texture") {
    const std::string* v = value("a texture number 1..10");
    if (!v) return kUsage;
    if (!ParseInteger(*v, number) || number < 1 || number > 10)
      return Fail(kUsage, "--texture takes a texture number 1..10");
    // The texture is stored 1-based as typed; ModelFor turns it into the model's 0-based index.
    options.texture = number;
  } else if (a == "--texture-strength") {
    const std::string* v = value("a strength 0..100");
    if (!v) return kUsage;
    if (!ParseInteger(*v, number) || number < 0 || number > 100)
      return Fail(kUsage, "--texture-strength takes a strength 0..100");
    options.strength = number;
  } else if (const OptionOutcome finishing = TakeFinishingOption(args, i, options.finishing);
             finishing != OptionOutcome::NotFinishing) {
    if (finishing == OptionOutcome::UsageError) return kUsage;
  } else {
    taken = false;
  }
  return kSuccess;
}

int ParseArguments(const Args& args, DrawOptions& options,
                   const std::function<int(size_t& i)>& other) {
  for (size_t i = 0; i < args.size(); ++i) {
    bool taken = false;
    if (const int code = ParseDrawOption(args, i, options, taken); code != kSuccess) return code;
    if (taken) continue;
    // The callback may advance i as well, as the --svg handler does when it takes a file name.
    if (const int code = other(i); code != kSuccess) return code;
  }
  // Combinations are checked only after every argument is read, so --params is checked against the
  // style even when --style comes after it.
  return CheckDrawOptions(options);
}

int CheckDrawOptions(const DrawOptions& options) {
  if (const int code = CheckFinishingChoice(options.finishing); code != kSuccess) return code;
  // A strength with no texture is refused, while a texture with no strength gets
  // kCliDefaultTextureStrength in ModelFor.
  if (options.strength && !options.texture)
    return Fail(kUsage, "--texture-strength needs --texture");
  if (!options.params.empty()) {
    const std::string problem = CheckParameterList(*options.style, options.params);
    if (!problem.empty()) return Fail(kUsage, problem);
  }
  return kSuccess;
}

ParameterModel ModelFor(const DrawOptions& options) {
  ParameterModel model;
  const int style = options.style->number;
  model.CurrentStyle = style;
  // Without --params the loop does not run and the chosen style's slots keep the model's defaults.
  for (int slot = 0; slot < kParamCount && !options.params.empty(); ++slot)
    model.ParamValues[style][slot] = static_cast<int32_t>(options.params[slot]);
  model.Options.SoftenEdges = options.soften;
  if (options.texture) {
    model.Options.Texture = true;
    // --texture 3 becomes index 2.
    model.Options.TextureNumber = static_cast<int32_t>(*options.texture - 1);
    model.Options.TextureStrength =
        static_cast<int32_t>(options.strength.value_or(kCliDefaultTextureStrength));
  }
  const FinishingOptions& finishing = options.finishing.options;
  model.Options.AddFrame = finishing.AddFrame;
  model.Options.Frame = finishing.Frame;
  model.Options.AddText = finishing.AddText;
  model.Options.Text = finishing.Text;
  return model;
}

DrawingRunOptions RunOptionsFor(const DrawOptions& options) {
  DrawingRunOptions run;
  run.Seed = options.seed;
  // Only the seed is taken from the options; history recording is turned off for this run.
  run.RecordHistory = false;
  return run;
}

}  // namespace velloria::cli
