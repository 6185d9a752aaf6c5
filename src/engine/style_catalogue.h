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

#include "engine/style_text_lines.h"

namespace velloria {

inline constexpr int kStyleCount = 32;  // style numbers 0..31
inline constexpr int kParamCount = 5;   // parameters 1..5 are slots 0..4
inline constexpr int kFamilyCount = 6;
inline constexpr int kMasterListSize = 40;  // MasterStyleList positions 0..39

// Styles the rest of the program treats specially.
inline constexpr int kMergeStyle = 13;     // needs source and drawing of the same size
inline constexpr int kNoEffectStyle = 14;  // also what every non-entry position selects
inline constexpr int kPainting3Style = 6;  // parameter 2 is forced to 5 on selection

enum class Family : uint8_t { Pencil, PenAndInk, Painting, Stylized, Miscellaneous, NoEffect };

// How an entry's visible name is made from its base catalogue line; the same rule applies
// to every language's line.
enum class NameRule : uint8_t {
  Line,            // the line as it stands
  DropLastAppend,  // the line without its last character, then `suffix`
  ReplaceAll,      // the line with every `from` replaced by `suffix`
  Append,          // the line, then `suffix`
};

struct ParamInfo {
  CatalogueText name;  // kNoLine with "" (or eight spaces) when the slot has no name
  int32_t min;
  int32_t max;
  int32_t defaultValue;
  int32_t tick;  // slider tick frequency
  bool hidden;   // row not shown; the value is still kept, saved and passed on
};

// Option bits: which extra controls the style offers and which constraints tie
// its parameters together.
enum StyleOption : uint32_t {
  kNoOptions = 0,
  kOffersEraseBackground = 1u << 0,  // EraseBkCheckBox "Don't erase background"
  kBrushButtons = 1u << 1,           // Button6 "Load custom brush", Button7 "Reset brush"
  kSkinBrushButtons = 1u << 2,     // spSkinButton1 "Load custom brush", spSkinButton2 "Reset brush"
  kDoubleBesideRow2 = 1u << 3,     // CheckBox6 "x 2" beside row 2
  kDoubleBesideRow1 = 1u << 4,     // CheckBox8 "x 2" beside row 1
  kPreviewLowersP1ToP2 = 1u << 5,  // the preview lowers parameter 1 to parameter 2 if larger
  kRunLowersP1ToP2 = 1u << 6,      // the drawing run does the same
  kP4AtMostP5 = 1u << 7,           // moving slider 4 or 5 lowers parameter 4 to parameter 5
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
  const char* driver;   // the drawing-run method
  const char* variant;  // the driver's variant ("" when it has none)
  std::array<ParamInfo, kParamCount> params;
  uint32_t options;     // StyleOption bits
  int maxShortcutSlot;  // slot whose value label sets the maximum, or -1

  bool has(StyleOption option) const { return (options & option) != 0; }
};

struct FamilyInfo {
  Family family;
  CatalogueText heading;
  const char* headingLabel;  // component names of the window
  const char* arrow;
  const char* panel;
  const char* listName;  // the entry list; also the first word of SelectedEntryKey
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
