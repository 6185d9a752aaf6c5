/*
 * Checks ParameterModel, which keeps five values per style in ParamValues and tracks the current
 * style, the master-list position and the ticked style-list entry. A style can be chosen through
 * SelectPosition, ClickMasterList, MoveInMasterList, ClickEntry or ApplyStyleSwitch. Selecting a
 * style brings its stored values into each parameter's range, while other styles' stored values
 * stay as they were. The tests also cover per-style slider rules, single and full resets, and the
 * maximum shortcut.
 */
#include "engine/parameter_model.h"

#include <gtest/gtest.h>

namespace velloria {
namespace {

// Readable names for the last argument of the click and move calls: with kSizesDiffer, ClickEntry
// refuses styles that need equal sizes, and ClickMasterList and MoveInMasterList step past their
// positions.
constexpr bool kSameSizes = false;
constexpr bool kSizesDiffer = true;

TEST(ParameterModel, StartsAtPencilSketch1WithAllDefaults) {
  ParameterModel model;
  EXPECT_EQ(model.CurrentStyle, 0);
  EXPECT_EQ(model.SelectedPosition, 1);
  EXPECT_EQ(model.SelectedEntry, (EntrySelection{Family::Pencil, 0}));
  EXPECT_EQ(model.ParamValues, ParameterModel::ParamDefaults());
  EXPECT_EQ(model.CurrentParams(), (ParamRow{20, 100, 80, 160, 25}));
  EXPECT_EQ(ParameterModel::ParamDefaults()[31], (ParamRow{5, 50, 30, 0, 30}));
  EXPECT_EQ(model.ParamLabels[14][0], "Luminosity ");
  EXPECT_EQ(model.ParamLabels[13][4], "        ");
  EXPECT_EQ(model.Options.TextureNumber, -1);
  EXPECT_FALSE(model.Options.EraseBackground);
}

TEST(ParameterModel, SelectingPainting3AlwaysShowsFiveOnParameter2) {
  ParameterModel model;
  model.ParamValues[6][1] = 8;
  EXPECT_TRUE(model.ClickEntry(Family::Painting, 2, kSameSizes));
  EXPECT_EQ(model.CurrentStyle, 6);
  EXPECT_EQ(model.ParamValues[6][1], 5);
  EXPECT_EQ(model.Param(1).min, 1);
  EXPECT_EQ(model.Param(1).max, 10);
  // SetSliderValue returns the value after clamping to the range: 0 becomes the minimum 1, and 200
  // becomes the maximum 10.
  EXPECT_EQ(model.SetSliderValue(1, 0), 1);
  EXPECT_EQ(model.SetSliderValue(1, 200), 10);
}

TEST(ParameterModel, StyleSwitchKeepsEachStylesValues) {
  ParameterModel model;
  ASSERT_TRUE(model.ClickEntry(Family::Stylized, 6, kSameSizes));  // Linear halftoning
  ASSERT_EQ(model.CurrentStyle, 26);
  // The 300 is stored in style 26's row, so switching away and back shows it again.
  EXPECT_EQ(model.SetSliderValue(1, 300), 300);
  ASSERT_TRUE(model.ClickEntry(Family::Pencil, 0, kSameSizes));
  EXPECT_EQ(model.CurrentStyle, 0);
  EXPECT_EQ(model.ParamValues[0][1], 100);
  ASSERT_TRUE(model.ClickEntry(Family::Stylized, 6, kSameSizes));
  EXPECT_EQ(model.ParamValues[26][1], 300);
  EXPECT_EQ(model.SelectedEntry, (EntrySelection{Family::Stylized, 6}));
}

TEST(ParameterModel, StoredValuesOutsideTheRangesAreBroughtInOnSelection) {
  ParameterModel model;
  model.ParamValues[4] = {-7, 300, 101, 255, 1000000};
  model.ParamValues[5] = {-7, 300, 101, 255, 1000000};
  ASSERT_TRUE(model.SelectPosition(11));  // Painting 1
  // Each value is clamped to its slot's range on selection: -7 becomes 0, 300 and 1000000 become
  // 255, and 101 becomes the third slot's maximum 100.
  EXPECT_EQ(model.CurrentParams(), (ParamRow{0, 255, 100, 255, 255}));
  EXPECT_EQ(model.ParamValues[5], (ParamRow{-7, 300, 101, 255, 1000000}));  // not selected
  // Later slider moves are clamped the same way: 150 on the third slot gives 100.
  EXPECT_EQ(model.SetSliderValue(2, 150), 100);
  EXPECT_EQ(model.SetSliderValue(0, -1), 0);
}

TEST(ParameterModel, MergeIsRefusedWhileTheSizesDiffer) {
  ParameterModel model;
  EXPECT_FALSE(model.ClickEntry(Family::Miscellaneous, 2, kSizesDiffer));
  EXPECT_EQ(model.CurrentStyle, 0);
  EXPECT_EQ(model.SelectedEntry, (EntrySelection{Family::Pencil, 0}));
  // A master-list click still succeeds while the sizes differ, but it ends at position 36 with
  // style 14 current instead of position 34.
  EXPECT_TRUE(model.ClickMasterList(34, kSizesDiffer));
  EXPECT_EQ(model.SelectedPosition, 36);
  EXPECT_EQ(model.CurrentStyle, 14);
  EXPECT_TRUE(model.ClickEntry(Family::Miscellaneous, 2, kSameSizes));
  // With equal sizes the same entry is accepted, and its style carries kNeedsEqualSizes.
  EXPECT_TRUE(model.CurrentStyleInfo().has(kNeedsEqualSizes));
}

// However a style is chosen (master list, arrow keys, a parameter file), the selected entry
// is an entry of that style, so the style list ticks it.
TEST(ParameterModel, SelectedEntryFollowsTheStyleInUse) {
  // Position 0 is skipped. Every other position, headings included, must leave SelectedEntry on an
  // entry whose style number is CurrentStyle.
  for (int position = 1; position < kMasterListSize; ++position) {
    SCOPED_TRACE(position);
    ParameterModel model;  // the first pencil entry is ticked
    model.SelectPosition(position);
    const StyleInfo* ticked =
        StyleAtListEntry(model.SelectedEntry.family, model.SelectedEntry.index);
    ASSERT_NE(ticked, nullptr);
    EXPECT_EQ(ticked->number, model.CurrentStyle);
  }
  // A click on an entry keeps that very entry.
  ParameterModel model;
  ASSERT_TRUE(model.ClickEntry(Family::PenAndInk, 1, kSameSizes));
  EXPECT_EQ(model.SelectedEntry, (EntrySelection{Family::PenAndInk, 1}));
}

TEST(ParameterModel, MasterListKeys) {
  ParameterModel model;
  ASSERT_TRUE(model.SelectPosition(33));
  // While the sizes differ, 34 is never landed on: down from 33 ends at 36, and up from 35 ends at
  // 33.
  EXPECT_TRUE(model.MoveInMasterList(+1, kSizesDiffer));
  EXPECT_EQ(model.SelectedPosition, 36);
  EXPECT_TRUE(model.MoveInMasterList(-1, kSizesDiffer));  // onto the heading 35: no effect
  EXPECT_EQ(model.SelectedPosition, 35);
  EXPECT_EQ(model.CurrentStyle, 14);
  EXPECT_TRUE(model.MoveInMasterList(-1, kSizesDiffer));
  EXPECT_EQ(model.SelectedPosition, 33);
  EXPECT_TRUE(model.MoveInMasterList(+1, kSameSizes));
  EXPECT_EQ(model.SelectedPosition, 34);

  ASSERT_TRUE(model.SelectPosition(39));
  // From 39, a further move down is refused and leaves the position and style unchanged. Position
  // 1 behaves likewise at the top.
  EXPECT_FALSE(model.MoveInMasterList(+1, kSameSizes));
  EXPECT_EQ(model.SelectedPosition, 39);
  EXPECT_EQ(model.CurrentStyle, 14);
  ASSERT_TRUE(model.SelectPosition(1));
  EXPECT_FALSE(model.MoveInMasterList(-1, kSameSizes));
  EXPECT_EQ(model.SelectedPosition, 1);

  // Headings do nothing when clicked.
  EXPECT_FALSE(model.ClickMasterList(22, kSameSizes));
  EXPECT_EQ(model.SelectedPosition, 1);
}

TEST(ParameterModel, ClickingTheCurrentEntryDoesNotSwitchAgain) {
  ParameterModel model;
  // The first pencil entry is ticked from the start, so clicking it reports no switch.
  EXPECT_FALSE(model.ClickEntry(Family::Pencil, 0, kSameSizes));
  // Pencil entry 6 sits at master position 37 and is style 31.
  EXPECT_TRUE(model.ClickEntry(Family::Pencil, 6, kSameSizes));
  EXPECT_EQ(model.SelectedPosition, 37);
  EXPECT_EQ(model.CurrentStyle, 31);
  EXPECT_FALSE(model.ClickEntry(Family::Pencil, 6, kSameSizes));
  EXPECT_FALSE(model.ClickEntry(Family::Pencil, 7, kSameSizes));  // no such entry
}

TEST(ParameterModel, PixelationKeepsParameter4AtMostParameter5) {
  ParameterModel model;
  ASSERT_TRUE(model.ClickEntry(Family::Stylized, 0, kSameSizes));
  ASSERT_EQ(model.CurrentParams(), (ParamRow{65, 100, 55, 15, 180}));
  EXPECT_EQ(model.SetSliderValue(3, 200), 180);  // dragged above the fifth slider: pinned
  model.SetSliderValue(4, 120);                  // the fifth lowered: the fourth follows
  EXPECT_EQ(model.CurrentParams()[3], 120);
  EXPECT_EQ(model.CurrentParams()[4], 120);
  // Raising the fifth value again does not lift the fourth back up.
  model.SetSliderValue(4, 200);
  EXPECT_EQ(model.CurrentParams()[3], 120);

  // Other styles do not tie the two.
  ASSERT_TRUE(model.ClickEntry(Family::Pencil, 0, kSameSizes));
  // Pencil sketch 1 lets the fourth slot take 250 while the fifth stays at its default 25.
  EXPECT_EQ(model.SetSliderValue(3, 250), 250);
  EXPECT_EQ(model.CurrentParams()[4], 25);
}

TEST(ParameterModel, DoubleClickResetsOneParameterOfTheCurrentStyle) {
  ParameterModel model;
  model.SetSliderValue(0, 99);
  model.SetSliderValue(1, 98);
  model.ParamValues[23][0] = 97;  // Pencil sketch 4 also has an edge threshold
  model.ResetParameter(0);
  EXPECT_EQ(model.CurrentParams(), (ParamRow{20, 98, 80, 160, 25}));
  EXPECT_EQ(model.ParamValues[23][0], 97);
  // ResetParameter also moves ArrowKeySlot to the slot it reset.
  EXPECT_EQ(model.ArrowKeySlot, 0);
  model.ResetParameter(4);
  EXPECT_EQ(model.ArrowKeySlot, 4);
}

TEST(ParameterModel, ResetAllRestoresEveryStyleAndReappliesTheSelection) {
  ParameterModel model;
  for (auto& row : model.ParamValues) row = {1, 2, 3, 4, 5};
  ASSERT_TRUE(model.SelectPosition(13));  // Painting 3
  // All rows return to their defaults, and position 13 is applied again, so style 6 stays current.
  model.ResetAll();
  EXPECT_EQ(model.CurrentStyle, 6);
  EXPECT_EQ(model.ParamValues, ParameterModel::ParamDefaults());
}

TEST(ParameterModel, MaxShortcut) {
  ParameterModel model;
  // Pencil sketch 1 has no shortcut slot, so the call reports -1 and the shortcut leaves the value
  // at 100.
  EXPECT_EQ(model.MaxShortcutSlot(), -1);
  EXPECT_FALSE(model.ApplyMaxShortcut(1));
  EXPECT_EQ(model.CurrentParams()[1], 100);

  ASSERT_TRUE(model.ClickEntry(Family::Stylized, 4, kSameSizes));  // Emergence
  EXPECT_FALSE(model.ApplyMaxShortcut(2));
  EXPECT_FALSE(model.MaxShown(1));
  // For Emergence only slot 1 takes the shortcut: it sets 255 and marks the label as showing the
  // maximum.
  EXPECT_TRUE(model.ApplyMaxShortcut(1));
  EXPECT_EQ(model.CurrentParams()[1], 255);
  EXPECT_TRUE(model.MaxShown(1));
  model.SetSliderValue(0, 7);  // another slider leaves the label as it is
  EXPECT_TRUE(model.MaxShown(1));
  model.SetSliderValue(1, 255);  // moving the slider itself shows the number again
  EXPECT_FALSE(model.MaxShown(1));
  EXPECT_TRUE(model.ApplyMaxShortcut(1));

  ASSERT_TRUE(model.ClickEntry(Family::Painting, 6, kSameSizes));  // Painting 7
  ASSERT_EQ(model.CurrentStyle, 15);
  EXPECT_FALSE(model.MaxShown(1));  // the style switch rewrites the labels
  // Painting 7's shortcut slot is 2, where the maximum is 100.
  EXPECT_TRUE(model.ApplyMaxShortcut(2));
  EXPECT_EQ(model.CurrentParams()[2], 100);
}

TEST(ParameterModel, NoSelectedPositionMeansNoSwitch) {
  ParameterModel model;
  ASSERT_TRUE(model.SelectPosition(29));
  // With SelectedPosition cleared by hand, ApplyStyleSwitch has nothing to switch to, so it
  // returns false and style 26 stays.
  model.SelectedPosition = -1;
  EXPECT_FALSE(model.ApplyStyleSwitch());
  EXPECT_EQ(model.CurrentStyle, 26);
}

}  // namespace
}  // namespace velloria
