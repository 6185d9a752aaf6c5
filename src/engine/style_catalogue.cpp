/*
 * Defines the one constexpr table of the 32 styles and six families, and the lookups and checks
 * that read it. Each style row gets its five ParamInfo entries from Row, which turns Shown, Hidden
 * or unused cells into parameters with the slot's slider range; WithRange can then override one
 * slot. Plain, DropLastThen, Replacing and Then record the name rule that DeriveStyleName later
 * applies to a line in any language. A static_assert runs TableIsConsistent over the finished
 * table, and MakePositionStyles derives from the rows which style each master-list position
 * selects. The public functions only read these arrays, so they keep no state and need no call
 * order.
 */
#include "engine/style_catalogue.h"

#include <cassert>

#include "engine/draw_adjustments.h"
#include "engine/draw_brush_sheets.h"
#include "engine/draw_cells.h"
#include "engine/draw_edge_pencil.h"
#include "engine/draw_halftone.h"
#include "engine/draw_ink.h"
#include "engine/draw_new_pencil.h"
#include "engine/draw_painting_variants.h"
#include "engine/draw_pencil_sketch.h"
#include "engine/draw_pencil_strokes.h"
#include "engine/draw_regions.h"
#include "engine/draw_shapes.h"
#include "engine/draw_stamp_paintings.h"
#include "engine/draw_strokes.h"
#include "engine/draw_vintage.h"

namespace velloria {
namespace {

namespace T = StyleText;

// Slider ranges by slot (parameter 1 to 5, top to bottom): every slider
// runs 0..255 except the third (0..100); all tick every 5. Styles 6 and 26 widen or narrow
// the second slider (see their rows).
struct SlotRange {
  // Inclusive bounds and the slider tick step that Row copies into the slot's ParamInfo.
  int32_t min, max, tick;
};
// Row reads this by slot index, so editing an entry changes that slider for every style, except in
// a slot that WithRange overrides afterwards.
constexpr std::array<SlotRange, kParamCount> kSlotRanges{
    {{0, 255, 5}, {0, 255, 5}, {0, 100, 5}, {0, 255, 5}, {0, 255, 5}}};

// One cell of the parameter table before the slot's range is attached.
struct Cell {
  // The slot's label; its english text is what TrimmedName later trims for messages.
  CatalogueText name;
  // Must fall inside the slot's final range; TableIsConsistent checks this at compile time.
  int32_t defaultValue;
  // Hidden slots are still range-checked by CheckParameterList, like shown ones.
  bool hidden;
};
constexpr Cell Shown(CatalogueText name, int32_t defaultValue) {
  return {name, defaultValue, false};
}
// Hidden keeps a named slot with a real default, as style 3 does for its third slot with 90,
// unlike the nameless zero slots.
constexpr Cell Hidden(CatalogueText name, int32_t defaultValue) {
  return {name, defaultValue, true};
}
// A hidden slot without a name (stored as an empty string), default 0.
constexpr Cell kUnused{{kNoLine, ""}, 0, true};
// Style 13 keeps eight spaces as the name of its two hidden slots.
constexpr Cell kUnusedSpaces{{kNoLine, "        "}, 0, true};

using Params = std::array<ParamInfo, kParamCount>;

// Pairs each cell with kSlotRanges by position, so the third argument always gets 0..100 tick 5
// and the others 0..255 tick 5. For style 0, Shown(T::ColorIntensity, 80) in the third place
// becomes min 0, max 100, default 80, tick 5, shown.
constexpr Params Row(Cell p1, Cell p2, Cell p3, Cell p4, Cell p5) {
  const std::array<Cell, kParamCount> cells{p1, p2, p3, p4, p5};
  Params row{};
  for (int slot = 0; slot < kParamCount; ++slot) {
    const SlotRange& r = kSlotRanges[slot];
    // This is aggregate initialisation, so the order here must follow ParamInfo's fields: name,
    // min, max, default, tick, hidden.
    row[slot] = {cells[slot].name,         r.min,  r.max,
                 cells[slot].defaultValue, r.tick, cells[slot].hidden};
  }
  return row;
}

// A style whose slider in `slot` has its own range and tick frequency.
constexpr Params WithRange(Params row, int slot, int32_t min, int32_t max, int32_t tick) {
  // Runs after Row and leaves the default alone, so the default must still fit the new range.
  // Style 6 turns slot 1 into 1..10 tick 1 with default 5, and style 26 turns it into 0..360 tick
  // 7 with default 45.
  row[slot].min = min;
  row[slot].max = max;
  row[slot].tick = tick;
  return row;
}

// The four name builders fill the StyleName fields that DeriveStyleName reads; from stays empty
// except in Replacing, and Plain has no suffix.
constexpr StyleName Plain(CatalogueText line) { return {line, NameRule::Line, "", ""}; }
constexpr StyleName DropLastThen(CatalogueText line, const char* suffix) {
  return {line, NameRule::DropLastAppend, "", suffix};
}
constexpr StyleName Replacing(CatalogueText line, const char* from, const char* to) {
  return {line, NameRule::ReplaceAll, from, to};
}
constexpr StyleName Then(CatalogueText line, const char* suffix) {
  return {line, NameRule::Append, "", suffix};
}

// Marks maxShortcutSlot as unused; only styles 15 (slot 2), 22 and 25 (slot 1) name a slot.
constexpr int kNoSlot = -1;

// A run's peak memory: bytes for every source pixel plus a fixed part in mebibytes. Measured
// as the peak resident size of velloria-cli draw on a photograph of 0.75 and 12 megapixels (3
// for the slowest styles) at the default parameters, with a realistic frame, a caption,
// soften and texture on, then raised by 5 per cent. The common part, about 16 bytes a pixel,
// is reading the picture, the drawing, the finishing steps and the encoder.
constexpr RunMemoryCost RunPeak(uint16_t bytesPerPixel, uint16_t fixedMiB) {
  // Takes the bytes per pixel first, then the fixed mebibytes. Style 0's RunPeak(26, 43) stands
  // for 26 bytes a source pixel plus 43 MiB, so a 12-megapixel picture counts 312,000,000 bytes
  // plus 43 MiB.
  return {bytesPerPixel, fixedMiB};
}

using F = Family;

// clang-format off
constexpr std::array<StyleInfo, kStyleCount> kStyles{{
  {0, "Pencil sketch 1", F::Pencil, 0, 1, Plain(T::PencilSketch1), &draw::PencilSketch, "",
   Row(Shown(T::EdgeThreshold, 20), Shown(T::EdgeIntensity, 100), Shown(T::ColorIntensity, 80),
       Shown(T::DarkenLighten, 160), Shown(T::LevelOfContrast, 25)),
   kAppliesOwnFinishing | kPreviewDiffers, kNoSlot, RunPeak(26, 43)},
  {1, "Pencil sketch 2 (b&w)", F::Pencil, 1, 2, Plain(T::PencilSketch2), &draw::GreyEdgeSketch, "",
   Row(Shown(T::EdgeThreshold, 7), Shown(T::EdgeIntensity, 127), Shown(T::StrokeLength, 30),
       Shown(T::DarkenLighten, 127), kUnused),
   kAppliesOwnFinishing, kNoSlot, RunPeak(18, 51)},
  {2, "Pencil sketch 3 (color)", F::Pencil, 2, 3, Plain(T::PencilSketch3), &draw::ColourEdgeSketch, "",
   Row(Shown(T::EdgeThreshold, 10), Shown(T::EdgeIntensity, 200), Shown(T::StrokeLength, 20),
       Shown(T::DarkenLighten, 50), Shown(T::ColorIntensity, 50)),
   kAppliesOwnFinishing, kNoSlot, RunPeak(18, 51)},
  {3, "Pen & Ink sketch 1", F::PenAndInk, 0, 8, Plain(T::PenAndInkSketch1), &draw::HatchedInkSketch, "",
   Row(Shown(T::EdgeThreshold, 50), Shown(T::EdgeIntensity, 50), Hidden(T::ColorIntensity, 90),
       Shown(T::DarkenLighten, 110), kUnused),
   kAppliesOwnFinishing, kNoSlot, RunPeak(18, 49)},
  {4, "Painting 1 (watercolor)", F::Painting, 0, 11, Plain(T::Painting1), &draw::StampedWatercolour, "",
   Row(Shown(T::ColorBlending, 90), Shown(T::EdgeIntensity, 110), Shown(T::StrengthOfEffect, 25),
       Shown(T::DarkenLighten, 140), Shown(T::BrushstrokesIntensity, 50)),
   kNoOptions, kNoSlot, RunPeak(28, 55)},
  {5, "Painting 2 (brushstrokes)", F::Painting, 1, 12, Plain(T::Painting2), &draw::BrushstrokePainting, "",
   Row(Shown(T::StrokeLength, 135), Shown(T::NumberOfBrushstrokes, 80),
       Shown(T::LevelOfAbstraction, 25), Shown(T::ColorIntensity, 135),
       Shown(T::BrushstrokesIntensity, 135)),
   kNoOptions, kNoSlot, RunPeak(20, 48)},
  {6, "Painting 3 (median + bilateral filter)", F::Painting, 2, 13, Plain(T::Painting3),
   &draw::MedianMergePainting, "",
   WithRange(Row(Shown(T::ColorBlending, 35), Shown(T::SizeOfPaintbrush, 5),
                 Shown(T::StrengthOfEffect, 30), Shown(T::DarkenLighten, 140), kUnused),
             1, 1, 10, 1),
   kAppliesOwnFinishing | kPreviewDiffers, kNoSlot, RunPeak(18, 49)},
  {7, "Painting 4 (brushstrokes)", F::Painting, 3, 14, Plain(T::Painting4), &draw::BrushPictureStrokes, "",
   Row(Shown(T::MinimumBrushSize, 20), Shown(T::MaximumBrushSize, 80),
       Shown(T::NumberOfBrushstrokes, 25), Shown(T::BlendingIntensity, 0),
       Shown(T::BrushstrokePrecision, 30)),
   kBrushButtons | kPaintsOverDrawing | kPreviewLowersP1ToP2 | kPaintsOnCanvasColour |
       kRecordsStrokes | kPreviewDiffers, kNoSlot, RunPeak(19, 51)},
  {8, "Painting 5 (watercolor)", F::Painting, 4, 15, Plain(T::Painting5), &draw::RegionGrowingPainting,
   "Watercolor",
   Row(Shown(T::StrengthOfEffect, 200), Shown(T::ImageSimplification, 10),
       Shown(T::ColorIntensity, 60), Shown(T::DarkenLighten, 160),
       Shown(T::BrushstrokesIntensity, 70)),
   kNoOptions, kNoSlot, RunPeak(18, 51)},
  {9, "Painting 6 (oil painting)", F::Painting, 5, 16, Plain(T::Painting6), &draw::RegionGrowingPainting,
   "Impasto",
   Row(Shown(T::StrengthOfEffect, 200), Shown(T::ImageSimplification, 10),
       Shown(T::ColorIntensity, 60), Shown(T::DarkenLighten, 140),
       Shown(T::BrushstrokesIntensity, 50)),
   kNoOptions, kNoSlot, RunPeak(18, 51)},
  {10, "Pixelation", F::Stylized, 0, 23, Plain(T::Pixelation), &draw::PixelSquares, "",
   Row(Shown(T::LevelOfAbstraction, 65), Shown(T::NumberOfSquares, 100),
       Shown(T::ColorIntensity, 55), Shown(T::MinimumSquareSize, 15),
       Shown(T::MaximumSquareSize, 180)),
   kP4AtMostP5, kNoSlot, RunPeak(18, 49)},
  {11, "Colored dots", F::Stylized, 1, 24, Plain(T::ColoredDots), &draw::ColouredDots, "",
   Row(Shown(T::LevelOfAbstraction, 65), Shown(T::NumberOfCircles, 100),
       Shown(T::ColorIntensity, 55), Shown(T::MinimumRadius, 15), Shown(T::MaximumRadius, 180)),
   kP4AtMostP5, kNoSlot, RunPeak(18, 48)},
  {12, "Vivify photo", F::Miscellaneous, 0, 32, Plain(T::VivifyPhoto), &draw::VivifiedPhoto, "",
   Row(Shown(T::EdgeThreshold, 35), Shown(T::EdgeIntensity, 100), Shown(T::ColorIntensity, 55),
       Shown(T::DarkenLighten, 128), Shown(T::LevelOfContrast, 20)),
   kNoOptions, kNoSlot, RunPeak(18, 49)},
  {13, "Merge source and result images", F::Miscellaneous, 2, 34, Plain(T::MergeSourceAndResult),
   &draw::MergedWithSource, "",
   Row(Shown(T::BlendingIntensity, 127), Shown(T::Multiplication, 0),
       Shown(T::DarkenLighten, 50), kUnusedSpaces, kUnusedSpaces),
   kNeedsEqualSizes | kPreviewDiffers, kNoSlot, RunPeak(18, 49)},
  {14, "Frame, texture and text only", F::NoEffect, 0, 36, Plain(T::FrameTextureAndTextOnly),
   &draw::AdjustmentsOnly, "",
   Row(Shown(T::Luminosity, 128), Shown(T::Contrast, 128), Shown(T::Saturation, 50),
       Shown(T::BlurSharpen, 128), Shown(T::VivifyPhoto, 0)),
   kPreviewDiffers, kNoSlot, RunPeak(18, 49)},
  {15, "Painting 7 (brushstrokes)", F::Painting, 6, 17, Plain(T::Painting7), &draw::RandomBrushStrokes, "",
   Row(Shown(T::MinimumBrushSize, 10), Shown(T::MaximumBrushSize, 200),
       Shown(T::NumberOfBrushstrokes, 50), Shown(T::EdgeIntensity, 30),
       Shown(T::BrushstrokePrecision, 190)),
   kDoubleBesideRow2 | kSkinBrushButtons | kPreviewLowersP1ToP2 | kRunLowersP1ToP2 |
       kPaintsOnCanvasColour, 2, RunPeak(18, 60)},
  {16, "Oil pastel sketch (color)", F::Pencil, 3, 4, Plain(T::OilPastelSketch),
   &draw::OilPastel, "",
   Row(Shown(T::MinimumStrokeSize, 0), Shown(T::MaximumStrokeSize, 200),
       Shown(T::NumberOfIterations, 20), Shown(T::EdgeIntensity, 100),
       Shown(T::FilterPrecision, 200)),
   kPaintsOnCanvasColour, kNoSlot, RunPeak(18, 53)},
  {17, "Cartoon 1", F::Stylized, 2, 25, Plain(T::Cartoon1), &draw::CartoonRegions, "",
   Row(Shown(T::StrengthOfEffect, 225), Shown(T::ImageSimplification, 70),
       Shown(T::DarkenLighten, 55), Shown(T::EdgeIntensity, 220), Shown(T::ColorIntensity, 127)),
   kPreviewShowsProgress, kNoSlot, RunPeak(18, 50)},
  {18, "Cartoon 2", F::Stylized, 3, 26, Plain(T::Cartoon2), &draw::ColourInkCartoon, "",
   Row(Shown(T::ColorBlending, 30), Shown(T::EdgeIntensity, 30), Shown(T::StrengthOfEffect, 10),
       Shown(T::DarkenLighten, 127), kUnused),
   kAppliesOwnFinishing | kPreviewShowsProgress, kNoSlot, RunPeak(22, 46)},
  {19, "Vintage photo", F::Miscellaneous, 1, 33, Plain(T::VintagePhoto), &draw::VintageSepia, "",
   Row(Shown(T::StrengthOfEffect, 255), Shown(T::BlurStrength, 127),
       Shown(T::OldPaperDefects, 50), Shown(T::SepiaColoring, 220), Shown(T::DarkenLighten, 140)),
   kPreviewShowsProgress, kNoSlot, RunPeak(18, 55)},
  {20, "Painting 8 (expressive brushstrokes)", F::Painting, 7, 18, Plain(T::Painting8),
   &draw::ExpressiveStampPainting, "",
   Row(Shown(T::MaximumBrushSize, 50), Shown(T::NumberOfBrushstrokes, 25),
       Shown(T::BrushstrokePrecision, 70), Shown(T::LevelOfContrast, 85),
       Shown(T::LevelOfDetails, 215)),
   kSkinBrushButtons, kNoSlot, RunPeak(31, 57)},
  {21, "Pen & Ink sketch 2", F::PenAndInk, 1, 9, DropLastThen(T::PenAndInkSketch1, "2"),
   &draw::ThresholdInkSketch, "",
   Row(Shown(T::LevelOfDetails, 40), Shown(T::DarkenLighten, 160),
       Shown(T::ImageSimplification, 40), kUnused, kUnused),
   kNoOptions, kNoSlot, RunPeak(18, 50)},
  {22, "Emergence", F::Stylized, 4, 27, Plain(T::Emergence), &draw::Emergence, "",
   Row(Shown(T::LevelOfAbstraction, 100), Shown(T::NumberOfIterations, 80),
       Shown(T::LevelOfContrast, 30), Shown(T::MinimumRadius, 25), Shown(T::MaximumRadius, 130)),
   kRaisesP5ToP4, 1, RunPeak(18, 49)},
  {23, "Pencil sketch 4", F::Pencil, 4, 5, DropLastThen(T::PencilSketch1, "4"),
   &draw::NewPencilSketch, "",
   Row(Shown(T::EdgeThreshold, 20), Shown(T::NumberOfIterations, 100),
       Shown(T::StrokeLength, 25), Shown(T::LevelOfAbstraction, 10),
       Shown(T::ColorIntensity, 140)),
   kStartsWhite, kNoSlot, RunPeak(18, 62)},
  {24, "Pencil sketch 5", F::Pencil, 5, 6, DropLastThen(T::PencilSketch1, "5"),
   &draw::WalkingPencilStrokes, "",
   Row(Shown(T::NumberOfIterations, 180), Shown(T::StrokeLength, 180),
       Shown(T::BlendingIntensity, 40), Shown(T::ContrastEnhancement, 50),
       Shown(T::ColorIntensity, 0)),
   kNoOptions, kNoSlot, RunPeak(18, 49)},
  {25, "Emergence 2", F::Stylized, 5, 28, Then(T::Emergence, " 2"), &draw::ShadedTriangleMosaic, "",
   Row(Shown(T::LevelOfAbstraction, 130), Shown(T::NumberOfIterations, 100),
       Shown(T::LevelOfContrast, 10), Shown(T::MinimumRadius, 15), Shown(T::MaximumRadius, 180)),
   kRaisesP5ToP4, 1, RunPeak(18, 49)},
  {26, "Linear halftoning", F::Stylized, 6, 29, Plain(T::LinearHalftoning), &draw::HalftoneLines, "",
   WithRange(Row(Shown(T::LevelOfAbstraction, 12), Shown(T::Angle, 45),
                 Shown(T::ColorIntensity, 100), kUnused, kUnused),
             1, 0, 360, 7),
   kPreviewDiffers, kNoSlot, RunPeak(22, 46)},
  {27, "Painting 9 (watercolor)", F::Painting, 8, 19, Replacing(T::Painting1, "1", "9"),
   &draw::WatercolourOnPaper, "",
   Row(Shown(T::NumberOfIterations, 7), Shown(T::SizeOfPaintbrush, 170),
       Shown(T::PrecisionOfPaintbrush, 90), Shown(T::EdgeIntensity, 127),
       Shown(T::DarkenLighten, 10)),
   kPaintsOverDrawing | kPreviewDiffers, kNoSlot, RunPeak(18, 52)},
  {28, "Painting 10 (brushstrokes)", F::Painting, 9, 20, Replacing(T::Painting7, "7", "10"),
   &draw::BristleBrushPainting, "",
   Row(Shown(T::MinimumBrushSize, 50), Shown(T::NumberOfIterations, 50),
       Shown(T::LevelOfAbstraction, 50), Shown(T::StrengthOfEffect, 130),
       Shown(T::Saturation, 130)),
   kDoubleBesideRow1 | kBrushButtons, kNoSlot, RunPeak(18, 49)},
  {29, "Abstract", F::Stylized, 7, 30, Plain(T::Abstract), &draw::AbstractShapes, "",
   Row(Shown(T::MaximumRadius, 150), Shown(T::NumberOfIterations, 15),
       Shown(T::ColorIntensity, 55), Shown(T::DarkenLighten, 127),
       Shown(T::LevelOfContrast, 127)),
   kPreviewDiffers, kNoSlot, RunPeak(21, 47)},
  {30, "Painting 11 (brushstrokes)", F::Painting, 10, 21, Replacing(T::Painting7, "7", "11"),
   &draw::BrushSheetStrokes, "",
   Row(Shown(T::MinimumBrushSize, 10), Shown(T::MaximumBrushSize, 100),
       Shown(T::NumberOfBrushstrokes, 20), Shown(T::BlendingIntensity, 0),
       Shown(T::LevelOfAbstraction, 127)),
   kBrushButtons | kPaintsOverDrawing | kPaintsOnCanvasColour | kPreviewDiffers, kNoSlot, RunPeak(17, 85)},
  {31, "Pencil sketch 6", F::Pencil, 6, 37, DropLastThen(T::PencilSketch1, "6"),
   &draw::GreedyPencilStrokes, "",
   Row(Shown(T::MinimumStrokeSize, 5), Shown(T::MaximumStrokeSize, 50),
       Shown(T::NumberOfIterations, 30), Shown(T::ColorIntensity, 0),
       Shown(T::FilterPrecision, 30)),
   kPaintsOverDrawing | kPaintsOnCanvasColour | kPreviewDiffers, kNoSlot, RunPeak(38, 35)},
}};

constexpr std::array<FamilyInfo, kFamilyCount> kFamilies{{
  {F::Pencil, T::PencilHeading, "Pencil", 7, 135, 0, 0},
  {F::PenAndInk, T::PenAndInkHeading, "PenAndInk", 2, 35, 7, 7},
  {F::Painting, T::PaintingHeading, "Painting", 11, 215, 9, 10},
  {F::Stylized, T::StylizedHeading, "Stylized", 8, 155, 20, 22},
  {F::Miscellaneous, T::MiscellaneousHeading, "Miscellaneous", 3, 55, 28, 31},
  {F::NoEffect, T::NoEffectHeading, "NoEffect", 1, 15, 31, 35},
}};
// clang-format on

// Positions 38 and 39 of the master list carry these texts and no style.
constexpr std::array<const char*, 2> kSpareLines{"9", "10"};
// In MasterListEnglishLine, positions 38 and 39 map to kSpareLines[0] and [1]; StyleAtPosition
// sends both to the no-effect style because no row uses them.
constexpr int kFirstSparePosition = 38;
// The "No effect" entry's master-list line is padded with this many spaces.
constexpr int kNoEffectLinePadding = 53;

// Called only through the static_assert below, so a bad row stops the build. A bad row is one
// whose style number differs from its array index, whose list index lies outside 0..entryCount−1
// of its family, or whose default lies outside its range, such as 120 in the third slot, whose
// maximum is 100.
constexpr bool TableIsConsistent() {
  for (int s = 0; s < kStyleCount; ++s) {
    const StyleInfo& style = kStyles[s];
    if (style.number != s) return false;
    const FamilyInfo& family = kFamilies[static_cast<int>(style.family)];
    if (style.listIndex < 0 || style.listIndex >= family.entryCount) return false;
    for (const ParamInfo& p : style.params) {
      if (p.min > p.max || p.defaultValue < p.min || p.defaultValue > p.max) return false;
    }
  }
  return true;
}
static_assert(TableIsConsistent(), "style numbers, list indices or parameter defaults are off");

// Every position starts as the no-effect style, so headings and positions 38 and 39 select it.
// Each row then claims its styleListIndex; if two rows shared a position, the later one would win.
constexpr std::array<int8_t, kMasterListSize> MakePositionStyles() {
  std::array<int8_t, kMasterListSize> styles{};
  for (auto& s : styles) s = kNoEffectStyle;
  for (const StyleInfo& style : kStyles) styles[style.styleListIndex] = style.number;
  return styles;
}
// Built at compile time, so StyleAtPosition is a single array read.
constexpr std::array<int8_t, kMasterListSize> kPositionStyles = MakePositionStyles();

// Only A..Z change; other bytes, including those of UTF-8 sequences, compare exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Unequal byte lengths can never match, and equal lengths let the loop index both views with the
  // same i.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// The parameter's name for messages: without the trailing spaces some lines carry.
std::string_view TrimmedName(const ParamInfo& p) {
  // Parameter names come only from the English text. The eight-space name of style 13's hidden
  // slots trims to empty, like the empty unused name, so CheckParameterList then omits the
  // parenthesis.
  std::string_view name = p.name.english;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

}  // namespace

// A fixed-extent view over the table; it stays valid for the whole program because kStyles is a
// namespace-scope constant.
std::span<const StyleInfo, kStyleCount> Styles() { return kStyles; }

// The range is checked only by assert; FindStyle is the same lookup with a real check.
const StyleInfo& Style(int number) {
  assert(number >= 0 && number < kStyleCount);
  return kStyles[number];
}

// With an int64_t argument, no value is narrowed before the test: 31 yields the last row, while 32
// or −1 yields nullptr.
const StyleInfo* FindStyle(int64_t number) {
  if (number < 0 || number >= kStyleCount) return nullptr;
  return &kStyles[number];
}

// A linear scan over the 32 English names in which the first match wins; "pencil SKETCH 1" finds
// style 0, while a translated name never matches.
const StyleInfo* FindStyleByName(std::string_view name) {
  for (const StyleInfo& style : kStyles) {
    if (EqualsIgnoringCase(style.english, name)) return &style;
  }
  return nullptr;
}

std::span<const FamilyInfo, kFamilyCount> Families() { return kFamilies; }

// Indexes by the enum value, which relies on kFamilies keeping the enum's order.
const FamilyInfo& FamilyOf(Family family) { return kFamilies[static_cast<int>(family)]; }

// A linear scan; an index past the family's entries finds no row, so (PenAndInk, 1) gives style 21
// and (PenAndInk, 2) gives nullptr.
const StyleInfo* StyleAtListEntry(Family family, int index) {
  for (const StyleInfo& style : kStyles) {
    if (style.family == family && style.listIndex == index) return &style;
  }
  return nullptr;
}

// Out-of-range positions fall back to the no-effect style, as headings do: position 11 gives style
// 4, while 10 (the Painting heading) and 40 give 14.
int StyleAtPosition(int position) {
  if (position < 0 || position >= kMasterListSize) return kNoEffectStyle;
  return kPositionStyles[position];
}

// True only for the six heading positions 0, 7, 10, 22, 31 and 35.
bool IsHeadingPosition(int position) {
  for (const FamilyInfo& family : kFamilies) {
    if (family.headingPosition == position) return true;
  }
  return false;
}

// Headings are tested before the spare positions, and both before the style lookup. Position 37
// still falls through to style 31, since only 38 and 39 are spare. Out-of-range positions give an
// empty string rather than the no-effect line.
std::string MasterListEnglishLine(int position) {
  if (position < 0 || position >= kMasterListSize) return {};
  for (const FamilyInfo& family : kFamilies) {
    if (family.headingPosition == position) return family.heading.english;
  }
  if (position >= kFirstSparePosition) return kSpareLines[position - kFirstSparePosition];
  const StyleInfo& style = kStyles[kPositionStyles[position]];
  std::string line = style.english;
  // Only the no-effect entry, at position 36, gets 53 trailing spaces.
  if (style.number == kNoEffectStyle) line.append(kNoEffectLinePadding, ' ');
  return line;
}

// Starts from baseLine, not from the style's English name, so the same rule gives the name in
// whichever language the line is written.
std::string DeriveStyleName(const StyleInfo& style, std::string_view baseLine) {
  std::string name(baseLine);
  const StyleName& rule = style.name;
  switch (rule.rule) {
    case NameRule::Line:
      break;
    case NameRule::DropLastAppend:
      // Drop one whole character, also when it is a multi-byte UTF-8 sequence.
      while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) {
        name.pop_back();
      }
      // An empty line gives just the suffix.
      if (!name.empty()) name.pop_back();
      name += rule.suffix;
      break;
    case NameRule::ReplaceAll: {
      const std::string_view from = rule.from;
      std::string replaced;
      size_t start = 0;
      // An empty `from` would match at every position without advancing, so it means no
      // replacement and the line is kept.
      size_t at = from.empty() ? std::string::npos : name.find(from);
      while (at != std::string::npos) {
        replaced.append(name, start, at - start);
        replaced += rule.suffix;
        // The search resumes after each match, so matches never overlap and the inserted text is
        // not searched again. With from "7" and suffix "11", "Painting 7" becomes "Painting 11",
        // and every "7" in the line changes.
        start = at + from.size();
        at = name.find(from, start);
      }
      // Copies the tail after the last match, or the whole line when there was none.
      replaced.append(name, start, std::string::npos);
      name = std::move(replaced);
      break;
    }
    case NameRule::Append:
      name += rule.suffix;
      break;
  }
  return name;
}

// Stops at the first problem: a wrong count is reported before any range, and only the lowest
// out-of-range slot is named. Hidden and unused slots are checked like shown ones.
std::string CheckParameterList(const StyleInfo& style, std::span<const int64_t> values) {
  const std::string styleName = style.english;
  if (values.size() != kParamCount) {
    // Four values for style 1 give "Pencil sketch 2 (b&w) takes 5 parameters, not 4."
    return styleName + " takes " + std::to_string(kParamCount) + " parameters, not " +
           std::to_string(values.size()) + ".";
  }
  for (int slot = 0; slot < kParamCount; ++slot) {
    const ParamInfo& p = style.params[slot];
    const int64_t v = values[slot];
    // Both bounds are inclusive and compared as int64_t, so values far beyond int32_t are rejected
    // rather than wrapped.
    if (v >= p.min && v <= p.max) continue;
    std::string message = "Parameter " + std::to_string(slot + 1);
    const std::string_view name = TrimmedName(p);
    // A nameless slot gets no parenthesis: 300 in style 1's unused fifth slot gives "Parameter 5
    // of Pencil sketch 2 (b&w) must be between 0 and 255, not 300."
    if (!name.empty()) message += " (" + std::string(name) + ")";
    return message + " of " + styleName + " must be between " + std::to_string(p.min) + " and " +
           std::to_string(p.max) + ", not " + std::to_string(v) + ".";
  }
  // An empty string means the list is valid.
  return {};
}

}  // namespace velloria
