#include "engine/parameter_model.h"

#include <algorithm>
#include <optional>
#include <string>

namespace velloria {
namespace {

// Painting 3's second slider is put at this position whenever the style is selected.
constexpr int32_t kMedianMergeBrushSizeOnSelect = 5;
// The merge entry's master-list position, and where the list goes instead while the
// source and drawing sizes differ.
constexpr int kMergePosition = 34;
constexpr int kNoEffectPosition = 36;
constexpr int kFirstSelectablePosition = 1;

bool ValidSlot(int slot) { return slot >= 0 && slot < kParamCount; }
bool ValidPosition(int position) { return position >= 0 && position < kMasterListSize; }

// The first family entry at master-list position `position`, else the first entry of
// `style`; none when no list shows either.
std::optional<EntrySelection> EntryFor(int position, int style) {
  for (bool byPosition : {true, false}) {
    for (const FamilyInfo& family : Families()) {
      for (int index = 0; index < family.entryCount; ++index) {
        const StyleInfo* entry = StyleAtListEntry(family.family, index);
        if (entry && (byPosition ? entry->styleListIndex == position : entry->number == style)) {
          return EntrySelection{family.family, index};
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

ParameterModel::ParameterModel() {
  for (const StyleInfo& style : Styles()) {
    for (int slot = 0; slot < kParamCount; ++slot) {
      ParamLabels[style.number][slot] = style.params[slot].name.english;
    }
  }
  ResetAll();
}

const std::array<ParamRow, kStyleCount>& ParameterModel::ParamDefaults() {
  static const std::array<ParamRow, kStyleCount> defaults = [] {
    std::array<ParamRow, kStyleCount> rows{};
    for (const StyleInfo& style : Styles()) {
      for (int slot = 0; slot < kParamCount; ++slot) {
        rows[style.number][slot] = style.params[slot].defaultValue;
      }
    }
    return rows;
  }();
  return defaults;
}

bool ParameterModel::ApplyStyleSwitch() {
  if (!ValidPosition(SelectedPosition)) return false;
  CurrentStyle = StyleAtPosition(SelectedPosition);
  // The style list ticks the entry of the style in use, however it was chosen (master
  // list, arrow keys, a parameter file).
  const StyleInfo* ticked = StyleAtListEntry(SelectedEntry.family, SelectedEntry.index);
  if (ticked == nullptr || ticked->number != CurrentStyle) {
    if (const auto entry = EntryFor(SelectedPosition, CurrentStyle)) SelectedEntry = *entry;
  }
  maxShownSlot_ = -1;  // the value labels show the stored numbers again
  ParamRow& row = ParamValues[CurrentStyle];
  if (CurrentStyle == kMedianMergeStyle) row[1] = kMedianMergeBrushSizeOnSelect;
  // The sliders take the stored values; a value outside a slider's range ends up at the
  // nearer end, and that is what is stored and passed on.
  const StyleInfo& style = CurrentStyleInfo();
  for (int slot = 0; slot < kParamCount; ++slot) {
    row[slot] = std::clamp(row[slot], style.params[slot].min, style.params[slot].max);
  }
  KeepFourthBelowFifth();
  return true;
}

bool ParameterModel::SelectPosition(int position) {
  if (!ValidPosition(position) || position == SelectedPosition) return false;
  SelectedPosition = position;
  return ApplyStyleSwitch();
}

bool ParameterModel::ClickEntry(Family family, int index, bool sizesDiffer) {
  const StyleInfo* style = StyleAtListEntry(family, index);
  if (style == nullptr) return false;
  if (style->has(kNeedsEqualSizes) && sizesDiffer) return false;
  SelectedEntry = {family, index};
  return SelectPosition(style->styleListIndex);
}

bool ParameterModel::ClickMasterList(int position, bool sizesDiffer) {
  if (!ValidPosition(position) || IsHeadingPosition(position)) return false;
  if (position == kMergePosition && sizesDiffer) position = kNoEffectPosition;
  return SelectPosition(position);
}

bool ParameterModel::MoveInMasterList(int step, bool sizesDiffer) {
  int position = std::clamp(SelectedPosition + step, kFirstSelectablePosition, kMasterListSize - 1);
  if (position == kMergePosition && sizesDiffer) {
    position = step < 0 ? kMergePosition - 1 : kNoEffectPosition;
  }
  return SelectPosition(position);
}

int32_t ParameterModel::SetSliderValue(int slot, int32_t value) {
  if (!ValidSlot(slot)) return 0;
  const ParamInfo& param = Param(slot);
  ParamRow& row = ParamValues[CurrentStyle];
  row[slot] = std::clamp(value, param.min, param.max);
  if (slot == maxShownSlot_) maxShownSlot_ = -1;
  KeepFourthBelowFifth();
  return row[slot];
}

void ParameterModel::KeepFourthBelowFifth() {
  if (!CurrentStyleInfo().has(kP4AtMostP5)) return;
  ParamRow& row = ParamValues[CurrentStyle];
  row[3] = std::min(row[3], row[4]);
}

void ParameterModel::KeepParameterOrder(bool preview) {
  const StyleInfo& style = CurrentStyleInfo();
  const ParamRow row = CurrentParams();
  if (style.has(preview ? kPreviewLowersP1ToP2 : kRunLowersP1ToP2) && row[0] > row[1]) {
    SetSliderValue(0, row[1]);
  }
  KeepFourthBelowFifth();
  if (style.has(kRaisesP5ToP4) && row[4] < row[3]) SetSliderValue(4, row[3]);
}

void ParameterModel::ResetParameter(int slot) {
  if (!ValidSlot(slot)) return;
  ParamValues[CurrentStyle][slot] = ParamDefaults()[CurrentStyle][slot];
  ApplyStyleSwitch();
  ArrowKeySlot = slot;
}

void ParameterModel::ResetAll() {
  ParamValues = ParamDefaults();
  ApplyStyleSwitch();
}

int ParameterModel::MaxShortcutSlot() const { return CurrentStyleInfo().maxShortcutSlot; }

bool ParameterModel::ApplyMaxShortcut(int slot) {
  if (!ValidSlot(slot) || slot != MaxShortcutSlot()) return false;
  SetSliderValue(slot, Param(slot).max);
  maxShownSlot_ = slot;
  return true;
}

}  // namespace velloria
