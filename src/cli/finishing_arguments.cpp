/*
 * Parses the frame and text options of the command line into a FinishingChoice through one table
 * of rules. Each rule pairs an option's name with a description of its value, says whether it
 * belongs to the frame or the text, lists the frame kinds it applies to, and gives a function that
 * stores the value. TakeFinishingOption looks up args[i] in that table, refuses a repeated option,
 * takes the value that follows and records the name among those given. CheckFinishingChoice must
 * run after every argument was taken, because its checks need the whole set: the frame kind, the
 * coloured picture limit, and whether --frame, --text, --text-anchor or --text-position were
 * given.
 */
#include "cli/finishing_arguments.h"

#include <algorithm>
#include <array>
#include <vector>

#include "captions/caption_settings.h"
#include "finishing/frame_options.h"

namespace velloria::cli {

// The ranges and defaults in these help lines are literal text, separate from the constants the
// rules below check against, so a change to one needs the same change in the other.
const char kFrameOptionsHelp[] =
    "  frame options (draw, frame):\n"
    "    --frame solid|lined|realistic|coloured|triptych|brushstrokes|custom\n"
    "    --frame-margin 0..5000 (default 150)   --frame-colour COLOUR (default 0,0,0)\n"
    "    --frame-line-colour COLOUR (lined; default 255,255,255)\n"
    "    --frame-picture N (realistic 1..12, coloured 1..5; default 1)\n"
    "    --frame-tint R,G,B (coloured; each -255..255)   --frame-spacing 0..500 (triptych; default "
    "75)\n"
    "    --frame-file PNG (custom: a picture with a transparent opening)   --frame-no-autofit "
    "(custom)\n";
const char kTextOptionsHelp[] =
    "  text options (draw, text):\n"
    "    --text TEXT   --text-font FAMILY (default DejaVu Sans)   --text-size 1..1000 (default "
    "12)\n"
    "    --text-colour COLOUR (default 255,255,255)   --text-bold   --text-italic\n"
    "    --text-anchor top-left|top|top-right|left|middle|right|bottom-left|bottom|bottom-right\n"
    "                  (default bottom-right)   --text-position X,Y (instead of an anchor)\n"
    "    --text-no-shadow   --text-opacity 0..255 (default 255)\n"
    "  COLOUR is R,G,B (each 0..255) or RRGGBB in hexadecimal, with or without a leading #.\n";

namespace {

// Indexed by FrameKind, so the order must follow the enum: the --frame rule stores a name's index
// as the kind, and KindsText and CheckFinishingChoice print a kind by indexing here.
constexpr std::array<const char*, kFrameKindCount> kFrameKindNames = {
    "solid", "lined", "realistic", "coloured", "triptych", "brushstrokes", "custom"};
// The anchors 1..9 of the text window's list, "User defined" (0) being --text-position.
constexpr std::array<const char*, 9> kAnchorNames = {"top-left",    "top",    "top-right",
                                                     "left",        "middle", "right",
                                                     "bottom-left", "bottom", "bottom-right"};

// Whole numbers separated by commas, exactly `count` of them, each within lowest..highest.
bool ParseNumbers(const std::string& text, size_t count, int64_t lowest, int64_t highest,
                  std::vector<int64_t>& values) {
  // The pieces between commas are checked one by one, and the first bad piece ends the parse.
  // Example with 0..255 and count 3: "10,20,300" fails on 300, and "10,20" parses both pieces but
  // returns false because it has two values, not three.
  values.clear();
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    int64_t v = 0;
    // When there is no further comma, npos is passed as the length and substr takes the rest of
    // the text, so the last piece needs no special case.
    if (!ParseInteger(text.substr(start, comma == std::string::npos ? comma : comma - start), v) ||
        v < lowest || v > highest)
      return false;
    values.push_back(v);
    if (comma == std::string::npos) return values.size() == count;
    start = comma + 1;
  }
}

// The bounds are ints, so the value is in int range and the narrowing to int32_t keeps it
// unchanged.
bool ParseNumber(const std::string& text, int lowest, int highest, int32_t& out) {
  std::vector<int64_t> v;
  if (!ParseNumbers(text, 1, lowest, highest, v)) return false;
  out = static_cast<int32_t>(v[0]);
  return true;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// R,G,B or RRGGBB (with or without #).
bool ParseColour(const std::string& text, ColourValue& colour) {
  // The decimal form is tried first. A six-digit number such as "123456" is one piece, not three,
  // so it fails that form and is read as hexadecimal instead.
  std::vector<int64_t> rgb;
  if (ParseNumbers(text, 3, 0, 255, rgb)) {
    colour =
        RgbColour(static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2]));
    return true;
  }
  const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), IsHexDigit)) return false;
  // Exactly six hex digits were checked above, so stoul gets a valid number no larger than
  // 0xFFFFFF. Example: "#FF8000" gives red 255, green (0xFF80 & 255) = 128 and blue 0.
  const unsigned long value = std::stoul(hex, nullptr, 16);
  colour = RgbColour(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 255),
                     static_cast<int>(value & 255));
  return true;
}

// Index of `text` in `names`, or -1.
template <size_t N>
int IndexOf(const std::array<const char*, N>& names, const std::string& text) {
  // The match is exact and case-sensitive, so "Solid" or "TOP" is not found.
  for (size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<int>(i);
  return -1;
}

// "--frame a or b" for the kinds an option belongs to.
std::string KindsText(const std::vector<FrameKind>& kinds) {
  // Example: {Realistic, Coloured} gives "--frame realistic or coloured", which is the text of the
  // message for an option used with the wrong kind.
  std::string text = "--frame";
  for (size_t i = 0; i < kinds.size(); ++i)
    text += (i ? " or " : " ") + std::string(kFrameKindNames[static_cast<int>(kinds[i])]);
  return text;
}

// One option: its name, what its value is (nullptr for a switch), the frame kinds it
// belongs to (empty: every kind; ignored for text options), and how it takes its value.
struct OptionRule {
  const char* name;
  // Also the text the usage errors print after "takes", so it describes the accepted value in
  // words.
  const char* value;
  bool frame;  // an option of the frame (needs --frame), else of the text (needs --text)
  std::vector<FrameKind> kinds;
  // Returns false when the value is refused; the functions may store part or all of the value
  // before refusing it, but the command then ends with a usage error.
  bool (*take)(const std::string& value, FinishingOptions& o);
};

// The table is built once on the first call; FindRule and CheckFinishingChoice keep pointers and
// references into it, which stay valid because the static vector is never changed.
const std::vector<OptionRule>& Rules() {
  static const std::vector<OptionRule> rules = {
      {"--frame",
       "a frame kind: solid, lined, realistic, coloured, triptych, brushstrokes or custom",
       true,
       {},
       [](const std::string& v, FinishingOptions& o) {
         // "colored" is accepted as a second spelling of coloured. An unknown name gives -1, which
         // is stored as the kind with AddFrame cleared, and the false return makes the caller
         // report it.
         const int kind =
             v == "colored" ? static_cast<int>(FrameKind::Coloured) : IndexOf(kFrameKindNames, v);
         o.AddFrame = kind >= 0;
         o.Frame.Kind = kind;
         return kind >= 0;
       }},
      {"--frame-margin",
       "a margin 0..5000 (pixels)",
       true,
       {},
       [](const std::string& v, FinishingOptions& o) {
         // The text is kept as given alongside the parsed number; it is stored before the range
         // check, so it is set even when the number is refused.
         o.Frame.MarginText = v;
         return ParseNumber(v, kMarginMin, kMarginMax, o.Frame.Margin);
       }},
      {"--frame-colour",
       "a colour R,G,B or RRGGBB",
       true,
       {},
       [](const std::string& v, FinishingOptions& o) {
         return ParseColour(v, o.Frame.FrameFillColour);
       }},
      {"--frame-line-colour",
       "a colour R,G,B or RRGGBB",
       true,
       {FrameKind::Lined},
       [](const std::string& v, FinishingOptions& o) {
         return ParseColour(v, o.Frame.FrameLineColour);
       }},
      {"--frame-picture",
       "a frame picture number, 1..12 (realistic) or 1..5 (coloured)",
       true,
       {FrameKind::Realistic, FrameKind::Coloured},
       [](const std::string& v, FinishingOptions& o) {
         // Both kinds are checked against the larger realistic limit here, because --frame may
         // come later on the line. The smaller coloured limit is checked in CheckFinishingChoice
         // once the kind is known.
         if (!ParseNumber(v, 1, kRealisticPictureCount, o.Frame.RealisticPicture)) return false;
         o.Frame.ColouredPicture = o.Frame.RealisticPicture;
         return true;
       }},
      {"--frame-tint",
       "a tint R,G,B, each -255..255",
       true,
       {FrameKind::Coloured},
       [](const std::string& v, FinishingOptions& o) {
         std::vector<int64_t> t;
         if (!ParseNumbers(v, 3, kTintMin, kTintMax, t)) return false;
         o.Frame.TintRed = static_cast<int32_t>(t[0]);
         o.Frame.TintGreen = static_cast<int32_t>(t[1]);
         o.Frame.TintBlue = static_cast<int32_t>(t[2]);
         return true;
       }},
      {"--frame-spacing",
       "a panel spacing 0..500 (pixels)",
       true,
       {FrameKind::Triptych},
       [](const std::string& v, FinishingOptions& o) {
         o.Frame.PanelSpacingText = v;
         return ParseNumber(v, kPanelSpacingMin, kPanelSpacingMax, o.Frame.PanelSpacing);
       }},
      {"--frame-file",
       "a PNG picture with a transparent opening",
       true,
       {FrameKind::Custom},
       [](const std::string& v, FinishingOptions& o) {
         // Only an empty path is refused here; whether the file exists or is a PNG is not checked
         // by this rule.
         o.Frame.CustomPicturePath = v;
         return !v.empty();
       }},
      {"--frame-no-autofit",
       nullptr,
       true,
       {FrameKind::Custom},
       [](const std::string&, FinishingOptions& o) {
         o.Frame.Autofit = false;
         return true;
       }},
      {"--text",
       "the caption's text (not empty)",
       false,
       {},
       [](const std::string& v, FinishingOptions& o) {
         // AddText is set even for an empty caption; the false return then ends the command with a
         // usage error.
         o.AddText = true;
         o.Text.Caption = v;
         return !v.empty();
       }},
      {"--text-font",
       "a font family name",
       false,
       {},
       [](const std::string& v, FinishingOptions& o) {
         o.Text.FontName = v;
         return !v.empty();
       }},
      {"--text-size",
       "a size 1..1000 (points)",
       false,
       {},
       [](const std::string& v, FinishingOptions& o) {
         return ParseNumber(v, kMinCaptionPoints, kMaxCaptionPoints, o.Text.FontSize);
       }},
      {"--text-colour",
       "a colour R,G,B or RRGGBB",
       false,
       {},
       [](const std::string& v, FinishingOptions& o) {
         ColourValue c = 0;
         if (!ParseColour(v, c)) return false;
         o.Text.FontColour = static_cast<int32_t>(c);
         return true;
       }},
      {"--text-bold",
       nullptr,
       false,
       {},
       [](const std::string&, FinishingOptions& o) {
         o.Text.FontStyle.Bold = true;
         return true;
       }},
      {"--text-italic",
       nullptr,
       false,
       {},
       [](const std::string&, FinishingOptions& o) {
         o.Text.FontStyle.Italic = true;
         return true;
       }},
      {"--text-anchor",
       "an anchor: top-left, top, top-right, left, middle, right, bottom-left, bottom or "
       "bottom-right",
       false,
       {},
       [](const std::string& v, FinishingOptions& o) {
         const int index = IndexOf(kAnchorNames, v);
         // Anchor 0 is the user-defined position, so the names map to 1..9. Example: "top" is
         // index 1 and becomes anchor 2. An unknown name gives index -1, stores anchor 0 and
         // returns false.
         o.Text.Anchor = index + 1;
         return index >= 0;
       }},
      {"--text-position",
       "a position X,Y (pixels from the top-left corner, each 0..20000)",
       false,
       {},
       [](const std::string& v, FinishingOptions& o) {
         std::vector<int64_t> xy;
         // Both X and Y are bounded by the largest picture width.
         if (!ParseNumbers(v, 2, 0, kMaxPictureWidth, xy)) return false;
         o.Text.Anchor = static_cast<int32_t>(CaptionAnchor::UserDefined);
         o.Text.AnchorX = static_cast<int32_t>(xy[0]);
         o.Text.AnchorY = static_cast<int32_t>(xy[1]);
         return true;
       }},
      {"--text-no-shadow",
       nullptr,
       false,
       {},
       [](const std::string&, FinishingOptions& o) {
         o.Text.Shadow = false;
         return true;
       }},
      {"--text-opacity",
       "an opacity 0..255 (0 invisible, 255 opaque)",
       false,
       {},
       [](const std::string& v, FinishingOptions& o) {
         return ParseNumber(v, 0, 255, o.Text.Opacity);
       }},
  };
  return rules;
}

// This is a linear search over the rule table, comparing each rule's name with the given name.
const OptionRule* FindRule(const std::string& name) {
  for (const OptionRule& rule : Rules())
    if (name == rule.name) return &rule;
  return nullptr;
}

}  // namespace

OptionOutcome TakeFinishingOption(const Args& args, size_t& i, FinishingChoice& choice) {
  const OptionRule* rule = FindRule(args[i]);
  if (rule == nullptr) return OptionOutcome::NotFinishing;
  // The name is copied before i moves onto the value, so the messages below still name the option.
  const std::string name = args[i];
  // Switches count as given too, so a repeated --text-bold is refused the same way as a repeated
  // --frame.
  if (choice.given.contains(name)) {
    Fail(kUsage, name + " is given twice");
    return OptionOutcome::UsageError;
  }
  choice.given.insert(name);
  if (rule->value == nullptr) {
    // The result is not checked, because each rule without a value (the four switches) always
    // returns true.
    rule->take("", choice.options);
    return OptionOutcome::Taken;
  }
  // An option with a value as the last argument has nothing to take, so it is reported as a usage
  // error.
  if (i + 1 >= args.size()) {
    Fail(kUsage, name + " takes " + rule->value);
    return OptionOutcome::UsageError;
  }
  // i is left on the value; the caller's loop increment then moves past it.
  const std::string& value = args[++i];
  if (!rule->take(value, choice.options)) {
    Fail(kUsage, name + " takes " + rule->value + ", not \"" + value + "\"");
    return OptionOutcome::UsageError;
  }
  return OptionOutcome::Taken;
}

int CheckFinishingChoice(const FinishingChoice& choice) {
  // When --frame was not given, this is the starting value of Frame.Kind, but the loop then fails
  // on any frame option before the kind comparison is reached.
  const FrameKind kind = static_cast<FrameKind>(choice.options.Frame.Kind);
  for (const std::string& name : choice.given) {
    // Every name in the set was inserted only after FindRule found it, so the pointer is never
    // null.
    const OptionRule& rule = *FindRule(name);
    const char* needs = rule.frame ? "--frame" : "--text";
    // --frame and --text need nothing themselves. Because std::set iterates in name order, the
    // first error reported is the one for the alphabetically first offending option.
    if (name != needs && !choice.given.contains(needs))
      return Fail(kUsage, name + " needs " + needs);
    // Text options and frame options that suit every kind skip the kind test.
    if (!rule.frame || rule.kinds.empty() ||
        std::find(rule.kinds.begin(), rule.kinds.end(), kind) != rule.kinds.end())
      continue;
    return Fail(kUsage, name + " is for " + KindsText(rule.kinds) + ", not " +
                            kFrameKindNames[static_cast<int>(kind)]);
  }
  // The kind must be coloured for this limit to apply; for example --frame realistic
  // --frame-picture 9 passes, while --frame coloured --frame-picture 9 is refused here.
  if (kind == FrameKind::Coloured && choice.options.Frame.ColouredPicture > kColourablePictureCount)
    return Fail(kUsage, "--frame-picture takes 1.." + std::to_string(kColourablePictureCount) +
                            " for the coloured frame");
  // The two options are refused together because each one sets the caption's anchor.
  if (choice.given.contains("--text-anchor") && choice.given.contains("--text-position"))
    return Fail(kUsage, "give --text-anchor or --text-position, not both");
  return kSuccess;
}

}  // namespace velloria::cli
