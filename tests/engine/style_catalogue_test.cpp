/*
 * Checks the fixed tables of the style catalogue: 32 styles in six families, a 40-line master
 * list, slider ranges, hidden parameter rows, option bits, and the lookups built on them. Each
 * style's number equals its index in Styles(), and Style(s) returns a reference into that same
 * array. The master list puts each family heading right before its entries, and StyleAtPosition,
 * IsHeadingPosition and MasterListEnglishLine all read positions in that layout. Name lookup, name
 * derivation and CheckParameterList rely on the English names and the ParamInfo ranges tested
 * here.
 */
#include "engine/style_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velloria {
namespace {

TEST(StyleCatalogue, ThirtyTwoStylesWithUniqueNamesAndNumbersInOrder) {
  ASSERT_EQ(Styles().size(), 32u);
  std::set<std::string> names;
  for (int s = 0; s < kStyleCount; ++s) {
    EXPECT_EQ(Styles()[s].number, s);
    // Style(s) must hand out the very element of Styles(), not a copy.
    EXPECT_EQ(&Style(s), &Styles()[s]);
    names.insert(Styles()[s].english);
  }
  // A duplicate English name would leave fewer than 32 entries in the set.
  EXPECT_EQ(names.size(), 32u);
}

TEST(StyleCatalogue, FamiliesHoldTheirEntriesInListOrder) {
  // Entry counts 7, 2, 11, 8, 3, 1; each family's list indices are 0..count-1 once.
  const std::vector<int> counts{7, 2, 11, 8, 3, 1};
  int sampleOffset = 0;
  for (int f = 0; f < kFamilyCount; ++f) {
    const FamilyInfo& family = Families()[f];
    EXPECT_EQ(static_cast<int>(family.family), f);
    EXPECT_EQ(family.entryCount, counts[f]);
    // Samples are numbered in visible catalogue order.
    EXPECT_EQ(family.sampleOffset, sampleOffset);
    // Running sum: the families start at samples 0, 7, 9, 20, 28 and 31, and the sum ends at 32.
    sampleOffset += family.entryCount;
    for (int i = 0; i < family.entryCount; ++i) {
      const StyleInfo* style = StyleAtListEntry(family.family, i);
      ASSERT_NE(style, nullptr) << family.key << " " << i;
      EXPECT_EQ(style->family, family.family);
    }
    // The index equal to the count lies outside the family and yields nullptr.
    EXPECT_EQ(StyleAtListEntry(family.family, family.entryCount), nullptr);
  }
  EXPECT_EQ(sampleOffset, 32);
}

TEST(StyleCatalogue, MasterListPositionsFollowTheEntryClickRule) {
  // The entry click computes the master-list position from the family and index: pencil
  // index 0..5 gives index + 1 and index 6 gives 37, pen and ink + 8, painting + 11,
  // stylized + 23, miscellaneous + 32, no effect + 36.
  const int offsets[kFamilyCount] = {1, 8, 11, 23, 32, 36};
  std::vector<int> seen(kMasterListSize, 0);
  for (const StyleInfo& style : Styles()) {
    const int f = static_cast<int>(style.family);
    // Painting index 8 lands at 8 + 11 = 19, the watercolour line; pencil index 6 alone sits after
    // the no-effect entry, at 37.
    const int expected = (style.family == Family::Pencil && style.listIndex == 6)
                             ? 37
                             : style.listIndex + offsets[f];
    EXPECT_EQ(style.styleListIndex, expected) << style.english;
    // StyleAtPosition must invert the mapping for every entry.
    EXPECT_EQ(StyleAtPosition(style.styleListIndex), style.number);
    ++seen[style.styleListIndex];
  }
  // Headings, entries and the two spare lines make up the 40 positions exactly once.
  std::vector<int> headings;
  for (const FamilyInfo& family : Families()) {
    headings.push_back(family.headingPosition);
    ++seen[family.headingPosition];
  }
  // Each heading comes right before its family's first entry.
  EXPECT_EQ(headings, (std::vector<int>{0, 7, 10, 22, 31, 35}));
  // Positions 38 and 39 are the spare lines, counted by hand because no style or heading owns
  // them.
  ++seen[38];
  ++seen[39];
  // A gap or an overlap among the positions changes this count.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), kMasterListSize);
}

TEST(StyleCatalogue, PositionsWithoutAStyleGiveNoEffect) {
  // Headings, spare lines and the out-of-range -1 and 40 all map to kNoEffectStyle.
  for (int position : {0, 7, 10, 22, 31, 35, 38, 39, -1, 40}) {
    EXPECT_EQ(StyleAtPosition(position), kNoEffectStyle) << position;
  }
  for (int position : {0, 7, 10, 22, 31, 35}) EXPECT_TRUE(IsHeadingPosition(position));
  for (int position : {1, 36, 37, 38}) EXPECT_FALSE(IsHeadingPosition(position));
  EXPECT_EQ(StyleAtPosition(37), 31);
  // Position 34 is miscellaneous index 34 - 32 = 2, style 13.
  EXPECT_EQ(StyleAtPosition(34), 13);  // the merge
}

TEST(StyleCatalogue, MasterListLines) {
  EXPECT_EQ(MasterListEnglishLine(0), "Pencil sketch effects");
  EXPECT_EQ(MasterListEnglishLine(7), "Pen && Ink sketch effects");
  EXPECT_EQ(MasterListEnglishLine(19), "Painting 9 (watercolor)");
  // The no-effect line keeps 53 trailing spaces, and the comparison includes them.
  EXPECT_EQ(MasterListEnglishLine(36), "Frame, texture and text only" + std::string(53, ' '));
  EXPECT_EQ(MasterListEnglishLine(37), "Pencil sketch 6");
  EXPECT_EQ(MasterListEnglishLine(38), "9");
  EXPECT_EQ(MasterListEnglishLine(39), "10");
  // Past the end the line is empty.
  EXPECT_EQ(MasterListEnglishLine(40), "");
}

TEST(StyleCatalogue, DerivedNamesComeFromTheirBaseLines) {
  for (const StyleInfo& style : Styles()) {
    // For every style, deriving from its own base line gives back its English name.
    EXPECT_EQ(DeriveStyleName(style, style.name.base.english), style.english);
  }
  // The rules as another language's lines meet them.
  EXPECT_EQ(DeriveStyleName(Style(27), "Peinture 1 (aquarelle 1)"), "Peinture 9 (aquarelle 9)");
  EXPECT_EQ(DeriveStyleName(Style(28), "Malerei 7"), "Malerei 10");
  // Both bytes of the ä are replaced together, so no broken UTF-8 sequence is left before the 4;
  // an empty line yields the number alone.
  EXPECT_EQ(DeriveStyleName(Style(23), "Skizze \xC3\xA4"), "Skizze 4");  // drops the whole ä
  EXPECT_EQ(DeriveStyleName(Style(23), ""), "4");
  // A line without a number gets the style's number after a space.
  EXPECT_EQ(DeriveStyleName(Style(25), "Apparition"), "Apparition 2");
  // Style 0's base line already carries the right number and comes back unchanged.
  EXPECT_EQ(DeriveStyleName(Style(0), "Crayon 1"), "Crayon 1");
}

TEST(StyleCatalogue, DefaultsLieWithinTheSliderRanges) {
  for (const StyleInfo& style : Styles()) {
    for (int slot = 0; slot < kParamCount; ++slot) {
      const ParamInfo& p = style.params[slot];
      EXPECT_LE(p.min, p.defaultValue) << style.number << "/" << slot;
      EXPECT_LE(p.defaultValue, p.max) << style.number << "/" << slot;
    }
  }
}

TEST(StyleCatalogue, SliderRangesAndTheirExceptions) {
  struct Range {
    int32_t min, max, tick;
  };
  // By slot, top to bottom; the third is 0..100.
  const Range usual[kParamCount] = {
      {0, 255, 5}, {0, 255, 5}, {0, 100, 5}, {0, 255, 5}, {0, 255, 5}};
  for (const StyleInfo& style : Styles()) {
    for (int slot = 0; slot < kParamCount; ++slot) {
      Range expected = usual[slot];
      // Style 6's second slider runs 1..10 in steps of 1 and style 26's runs 0..360 in steps of 7;
      // every other slot follows the usual table.
      if (slot == 1 && style.number == 6) expected = {1, 10, 1};
      if (slot == 1 && style.number == 26) expected = {0, 360, 7};
      const ParamInfo& p = style.params[slot];
      EXPECT_EQ(p.min, expected.min) << style.number << "/" << slot;
      EXPECT_EQ(p.max, expected.max) << style.number << "/" << slot;
      EXPECT_EQ(p.tick, expected.tick) << style.number << "/" << slot;
    }
  }
}

TEST(StyleCatalogue, HiddenRows) {
  auto shownRows = [](int style) {
    std::vector<int> rows;
    for (int slot = 0; slot < kParamCount; ++slot) {
      // Rows are counted from 1, as in the window.
      if (!Style(style).params[slot].hidden) rows.push_back(slot + 1);
    }
    return rows;
  };
  EXPECT_EQ(shownRows(1), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(shownRows(3), (std::vector<int>{1, 2, 4}));
  for (int style : {13, 21, 26}) EXPECT_EQ(shownRows(style), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shownRows(6), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(shownRows(18), (std::vector<int>{1, 2, 3, 4}));
  int stylesWithHiddenRows = 0;
  for (const StyleInfo& style : Styles())
    stylesWithHiddenRows += shownRows(style.number).size() < 5;
  // Exactly seven styles hide a row, namely the seven checked above, so a hidden row on any other
  // style fails here.
  EXPECT_EQ(stylesWithHiddenRows, 7);

  // Style 3's hidden third row keeps its name and default; style 13 names its hidden rows
  // with eight spaces, the others leave them empty.
  EXPECT_EQ(Style(3).params[2].name.line, 45);
  EXPECT_EQ(Style(3).params[2].defaultValue, 90);
  EXPECT_STREQ(Style(13).params[3].name.english, "        ");
  EXPECT_STREQ(Style(13).params[4].name.english, "        ");
  EXPECT_STREQ(Style(21).params[4].name.english, "");
  EXPECT_EQ(Style(21).params[4].name.line, kNoLine);
}

TEST(StyleCatalogue, ParameterNamesKeepTheirLinesTrailingSpaces) {
  // Names are compared with their trailing space, as stored.
  EXPECT_STREQ(Style(4).params[0].name.english, "Color blending ");
  EXPECT_STREQ(Style(24).params[3].name.english, "Contrast enhancement ");
  EXPECT_STREQ(Style(14).params[0].name.english, "Luminosity ");
  EXPECT_STREQ(Style(14).params[1].name.english, "Contrast ");
  EXPECT_STREQ(Style(14).params[3].name.english, "Blur/Sharpen ");
  EXPECT_EQ(Style(14).params[4].name.line, 102);
  EXPECT_EQ(Style(26).params[1].name.line, 231);
  EXPECT_EQ(Style(13).params[1].name.line, 228);
}

// Which styles carry each option: the windows, the parameter model and the dispatchers
// read these bits instead of lists of style numbers.
TEST(StyleCatalogue, StylesOfEachOption) {
  const std::vector<std::pair<StyleOption, std::set<int>>> cases{
      {kPaintsOverDrawing, {7, 27, 30, 31}},
      {kBrushButtons, {7, 28, 30}},
      {kSkinBrushButtons, {15, 20}},
      {kDoubleBesideRow2, {15}},
      {kDoubleBesideRow1, {28}},
      {kPreviewLowersP1ToP2, {7, 15}},
      {kRunLowersP1ToP2, {15}},
      {kP4AtMostP5, {10, 11}},
      {kRaisesP5ToP4, {22, 25}},
      {kStartsWhite, {23}},
      {kAppliesOwnFinishing, {0, 1, 2, 3, 6, 18}},
      {kPaintsOnCanvasColour, {7, 15, 16, 30, 31}},
      {kRecordsStrokes, {7}},
      {kNeedsEqualSizes, {13}},
      {kPreviewDiffers, {0, 6, 7, 13, 14, 26, 27, 29, 30, 31}},
      {kPreviewShowsProgress, {17, 18, 19}},
  };
  for (const auto& [option, expected] : cases) {
    std::set<int> actual;
    for (const StyleInfo& style : Styles()) {
      // Whole sets are compared, so an extra style with the bit fails as surely as a missing one.
      if (style.has(option)) actual.insert(style.number);
    }
    EXPECT_EQ(actual, expected) << "option bit " << option;
  }
  for (const StyleInfo& style : Styles()) {
    EXPECT_NE(style.draw, nullptr) << style.number;
    // Style 15 allows shortcut slots up to 2, styles 22 and 25 up to 1, and all the others hold
    // -1.
    const int maxSlot = style.number == 15                           ? 2
                        : (style.number == 22 || style.number == 25) ? 1
                                                                     : -1;
    EXPECT_EQ(style.maxShortcutSlot, maxSlot) << style.number;
  }
}

TEST(StyleLookup, ByNumberAndByName) {
  // Numbers outside 0..31 give nullptr.
  EXPECT_EQ(FindStyle(-1), nullptr);
  EXPECT_EQ(FindStyle(32), nullptr);
  ASSERT_NE(FindStyle(31), nullptr);
  EXPECT_EQ(FindStyle(31)->number, 31);

  struct Case {
    const char* name;
    int style;
  };
  // Lookup ignores letter case but needs the whole name, with a single & in the pen and ink name.
  for (const Case& c : std::vector<Case>{{"Pencil sketch 1", 0},
                                         {"pencil SKETCH 6", 31},
                                         {"PEN & INK SKETCH 2", 21},
                                         {"painting 10 (brushstrokes)", 28},
                                         {"Emergence 2", 25},
                                         {"frame, texture and text only", 14}}) {
    const StyleInfo* style = FindStyleByName(c.name);
    ASSERT_NE(style, nullptr) << c.name;
    EXPECT_EQ(style->number, c.style) << c.name;
  }
  // A prefix, a trailing space and the empty string all fail, so apart from case the match is
  // exact.
  EXPECT_EQ(FindStyleByName("Pencil sketch"), nullptr);
  EXPECT_EQ(FindStyleByName("Pencil sketch 1 "), nullptr);
  EXPECT_EQ(FindStyleByName(""), nullptr);
}

TEST(StyleLookup, ParameterListCheck) {
  for (const StyleInfo& style : Styles()) {
    std::vector<int64_t> defaults;
    for (const ParamInfo& p : style.params) defaults.push_back(p.defaultValue);
    // The empty string means the list is valid; every style's defaults must pass.
    EXPECT_EQ(CheckParameterList(style, defaults), "") << style.number;
  }
  const std::vector<int64_t> three{1, 2, 3};
  // A wrong count is reported before any range is checked.
  EXPECT_EQ(CheckParameterList(Style(0), three), "Pencil sketch 1 takes 5 parameters, not 3.");
  const std::vector<int64_t> bigThird{20, 100, 101, 160, 25};
  EXPECT_EQ(CheckParameterList(Style(0), bigThird),
            "Parameter 3 (Color intensity) of Pencil sketch 1 must be between 0 and 100, not 101.");
  const std::vector<int64_t> painting3{35, 11, 30, 140, 0};
  EXPECT_EQ(CheckParameterList(Style(6), painting3),
            "Parameter 2 (Size of paintbrush) of Painting 3 (median + bilateral filter) must be "
            "between 1 and 10, not 11.");
  const std::vector<int64_t> painting3Zero{35, 0, 30, 140, 0};
  // Style 6's second slider starts at 1, so 0 is refused.
  EXPECT_NE(CheckParameterList(Style(6), painting3Zero), "");
  const std::vector<int64_t> angle360{12, 360, 100, 0, 0}, angle361{12, 361, 100, 0, 0};
  // 360 is the inclusive maximum of style 26's angle; 361 is refused.
  EXPECT_EQ(CheckParameterList(Style(26), angle360), "");
  EXPECT_NE(CheckParameterList(Style(26), angle361), "");
  // Unnamed slots are named by number only; values beyond 32 bits are still reported.
  const std::vector<int64_t> hugeFifth{7, 127, 30, 127, 5000000000};
  // The values are int64_t, so 5000000000 is printed whole; the unnamed fifth slot is named by its
  // number alone.
  EXPECT_EQ(CheckParameterList(Style(1), hugeFifth),
            "Parameter 5 of Pencil sketch 2 (b&w) must be between 0 and 255, not 5000000000.");
  const std::vector<int64_t> negative{-1, 0, 0, 0, 0};
  // A negative value is refused as well.
  EXPECT_NE(CheckParameterList(Style(14), negative), "");
}

}  // namespace
}  // namespace velloria
