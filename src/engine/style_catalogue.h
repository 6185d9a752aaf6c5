// The catalogue of the 32 drawing styles: numbering, families, the hidden master list, and
// each style's five parameters (name, range, default, hidden) and extra options. This is the
// one place that states them; sliders, parameter files, the command line, scripts and tests
// all read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/run_memory.h"
#include "engine/style_text_lines.h"

namespace velloria {

inline constexpr int kStyleCount = 32;  // style numbers 0..31
inline constexpr int kParamCount = 5;   // parameters 1..5 are slots 0..4
inline constexpr int kFamilyCount = 6;
inline constexpr int kMasterListSize = 40;  // MasterStyleList positions 0..39

// Styles the rest of the program treats specially.
inline constexpr int kNoEffectStyle = 14;    // also what every non-entry position selects
inline constexpr int kMedianMergeStyle = 6;  // parameter 2 is forced to 5 on selection

enum class Family : uint8_t { Pencil, PenAndInk, Painting, Stylized, Miscellaneous, NoEffect };

// How an entry's visible name is made from its base catalogue line; the same rule applies
// to every language's line.
enum class NameRule : uint8_t {
  Line,            // the line as it stands
  DropLastAppend,  // the line without its last character, then `suffix`
  ReplaceAll,      // the line with every `from` replaced by `suffix`
  Append,          // the line, then `suffix`
};

struct StyleCall;
// A style's draw function (style_call.h says what it works with).
using StyleDraw = void (*)(StyleCall& call);

struct ParamInfo {
  CatalogueText name;  // kNoLine with "" (or eight spaces) when the slot has no name
  int32_t min;
  int32_t max;
  int32_t defaultValue;
  int32_t tick;  // slider tick frequency
  bool hidden;   // row not shown; the value is still kept, saved and passed on
};

// Option bits: which extra controls the style offers, which rules tie its parameters
// together, and which of the steps every drawing run and preview share it takes. The
// parameters window, the parameter model and the dispatchers (drawing_run.h, preview.h)
// read them; no other code keeps a list of style numbers.
enum StyleOption : uint32_t {
  kNoOptions = 0,
  // Can paint over the current drawing: offers "Don't erase background", and while that
  // box is ticked the run starts from the drawing instead of a copy of the source.
  kPaintsOverDrawing = 1u << 0,
  kBrushButtons = 1u << 1,         // "Load custom brush" and "Reset brush" buttons
  kSkinBrushButtons = 1u << 2,     // the same two buttons in the skinned look
  kDoubleBesideRow2 = 1u << 3,     // an "x 2" box beside row 2
  kDoubleBesideRow1 = 1u << 4,     // an "x 2" box beside row 1
  kPreviewLowersP1ToP2 = 1u << 5,  // the preview lowers parameter 1 to parameter 2 if larger
  kRunLowersP1ToP2 = 1u << 6,      // the drawing run does the same
  kP4AtMostP5 = 1u << 7,           // moving slider 4 or 5 lowers parameter 4 to parameter 5
  kRaisesP5ToP4 = 1u << 8,         // run and preview raise parameter 5 to parameter 4 if smaller
  kStartsWhite = 1u << 9,          // draws on white paper of the source's size
  // Applies the soften and texture options itself during a run; the run then hands its
  // picture over without them (the preview still applies them at the hand-over).
  kAppliesOwnFinishing = 1u << 10,
  kPaintsOnCanvasColour = 1u << 11,  // the colour button of the parameters window is offered
  kRecordsStrokes = 1u << 12,        // a run records its strokes for the SVG and HD replays
  // Needs a drawing at least as large as the source, and draws over it: the run keeps the
  // drawing, refuses a smaller one, and the preview shows the no-effect style while the
  // widths differ.
  kNeedsEqualSizes = 1u << 13,
  kPreviewDiffers = 1u << 14,        // the draw function asks whether it draws a preview
  kPreviewShowsProgress = 1u << 15,  // its preview reports progress as a run does
};

struct StyleName {
  CatalogueText base;  // the line the name is made from
  NameRule rule;
  const char* from;    // NameRule::ReplaceAll only
  const char* suffix;  // DropLastAppend, ReplaceAll, Append
};

struct StyleInfo {
  int number;           // StyleNumber 0..31
  const char* english;  // the English visible name
  Family family;
  int listIndex;       // index in the family's visible entry list
  int styleListIndex;  // position in MasterStyleList
  StyleName name;
  StyleDraw draw;       // draws the style, in a run and in the preview alike
  const char* variant;  // the draw function's variant ("" when it has none)
  std::array<ParamInfo, kParamCount> params;
  uint32_t options;      // StyleOption bits
  int maxShortcutSlot;   // slot whose value label sets the maximum, or -1
  RunMemoryCost memory;  // the peak a run needs, checked before every run (run_memory.h)

  bool has(StyleOption option) const { return (options & option) != 0; }
};

struct FamilyInfo {
  Family family;
  CatalogueText heading;
  const char* key;  // a short ASCII name: settings, object names, messages
  int entryCount;
  int openHeight;       // panel height when open
  int sampleOffset;     // + entry index = the entry's style sample 0..31
  int headingPosition;  // its heading's position in MasterStyleList
};

// All 32 styles, indexed by style number.
std::span<const StyleInfo, kStyleCount> Styles();
// Precondition: 0 <= number < kStyleCount.
const StyleInfo& Style(int number);
// nullptr when `number` is not a style number.
const StyleInfo* FindStyle(int64_t number);
// Matches the English name ignoring ASCII case; nullptr when none.
const StyleInfo* FindStyleByName(std::string_view name);

// The six families in their stacking order.
std::span<const FamilyInfo, kFamilyCount> Families();
const FamilyInfo& FamilyOf(Family family);
// The style of entry `index` of a family's list; nullptr when there is none.
const StyleInfo* StyleAtListEntry(Family family, int index);

// MasterStyleList: the style at a position (kNoEffectStyle for headings, 38, 39 and any
// position out of range), whether a position is a family heading, and its English line.
int StyleAtPosition(int position);
bool IsHeadingPosition(int position);
std::string MasterListEnglishLine(int position);

// Applies the style's name rule to `baseLine` (its base catalogue line in some language).
std::string DeriveStyleName(const StyleInfo& style, std::string_view baseLine);

// Checks a P1..P5 list for a style: exactly five values, each within its range. Returns an
// empty string when the list is valid, otherwise one sentence saying what is wrong.
std::string CheckParameterList(const StyleInfo& style, std::span<const int64_t> values);

}  // namespace velloria
