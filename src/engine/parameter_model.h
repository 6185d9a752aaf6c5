// The drawing-parameter model: the current style, the five stored values of every style,
// their names, the finishing options, and the selection logic of the style catalogue
// (style switch, slider moves, resets, the MAX shortcut). Windows show and edit it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame_settings.h"
#include "engine/style_catalogue.h"
#include "engine/text_settings.h"
#include "imaging/bitmap.h"

namespace velloria {

using ParamRow = std::array<int32_t, kParamCount>;

// The controls of parameter row slot + 1. Every consumer passes the parameters in slot
// order, top to bottom.
struct ParameterRowControls {
  const char* slider;
  const char* nameLabel;
  const char* valueLabel;
  int top;  // top of the row in the parameter panel
};
inline constexpr std::array<ParameterRowControls, kParamCount> kParameterRows{{
    {"Parameter1Slider", "Parameter1Name", "Parameter1Value", 20},
    {"Parameter2Slider", "Parameter2Name", "Parameter2Value", 50},
    {"Parameter3Slider", "Parameter3Name", "Parameter3Value", 80},
    {"Parameter4Slider", "Parameter4Name", "Parameter4Value", 110},
    {"Parameter5Slider", "Parameter5Name", "Parameter5Value", 140},
}};

// Finishing options shared by all styles; all start cleared.
struct FinishingOptions {
  bool SoftenEdges = false;
  bool AddFrame = false;
  bool Texture = false;
  bool AddText = false;
  bool EraseBackground = false;  // EraseBkCheckBox: paint over the current drawing
  bool DoubleStyle15 = false;    // the "x 2" option of style 15
  bool DoubleStyle28 = false;    // the "x 2" option of style 28
  int32_t TextureNumber = -1;    // 0..9; -1 = not set yet (becomes 0 on first activation)
  int32_t TextureWeight = -1;    // 0 light, 1 normal, 2 heavy; -1 = not set yet
  int32_t TextureStrength = 0;   // 0..100
  // What the frame step and the text step add when AddFrame and AddText are ticked (the
  // frames and text windows edit them, the settings file keeps them).
  FrameSettings Frame;
  TextSettings Text;
};

// An entry of a family's visible list.
struct EntrySelection {
  Family family = Family::Pencil;
  int index = 0;
  bool operator==(const EntrySelection&) const = default;
};

class ParameterModel {
 public:
  // Every style at its defaults, English parameter names, position 1 (style 0) selected.
  ParameterModel();

  // The defaults of every style, from the catalogue.
  static const std::array<ParamRow, kStyleCount>& ParamDefaults();

  // The style in use and the stored values of every style (only the current style's row
  // is guaranteed within the slider ranges; the others are as set or loaded).
  int32_t CurrentStyle = 0;
  std::array<ParamRow, kStyleCount> ParamValues{};
  // Parameter names; the language routine replaces the English ones.
  std::array<std::array<std::string, kParamCount>, kStyleCount> ParamLabels;

  // The master list's selected position (-1 when none) and the family-list entry that shows
  // it ticked (the one last clicked, or the first entry of the style in use).
  int32_t SelectedPosition = 1;
  EntrySelection SelectedEntry;
  // The slot whose slider the Left and Right keys move.
  int ArrowKeySlot = 0;

  FinishingOptions Options;

  // Custom brush picture files of Painting 4, in the brush list's order, and whether
  // brushes made from them replace the built-in ones.
  std::vector<std::string> CustomBrushFiles;
  bool CustomBrushesLoaded = false;
  // The user's brush pictures; an empty bitmap means the program's own picture is used.
  //  - Painting 4: one 32-bit brush with alpha per file of CustomBrushFiles.
  //  - Painting 11: the custom brush sheet (2048 wide, 256 x 256 cells, 8 per row) and
  //    the number of brushes on it, used while CustomBrushSheetLoaded is set.
  //  - Painting 10: the round bristle brush replacing the repository's ReliefStampBrush.
  //  - Painting 7 and 8: the brush mark replacing the repository's CustomBrush, used
  //    while UseCustomBrush (a hidden option) is set.
  std::vector<Bitmap> CustomBrushes;
  Bitmap CustomBrushSheet;
  bool CustomBrushSheetLoaded = false;
  int32_t CustomBrushCount = 0;
  Bitmap ReliefStampBrush;
  Bitmap CustomBrush;
  bool UseCustomBrush = false;

  // The canvas colour the brush paintings (styles 7, 15, 16, 30, 31) paint on when they
  // start from the source: the colour of the parameters window's colour dialog.
  ColourValue CanvasColour = kWhite;

  // The style switch: makes the style of the selected position current, points
  // SelectedEntry at an entry of it (unless it is one already) and brings its values within
  // the slider ranges. Selecting Painting 3 sets its parameter 2 to 5. Does nothing and
  // returns false when no position is selected.
  bool ApplyStyleSwitch();

  // Selects a master-list position; the switch runs only when the position changes (the
  // style box text changes). Returns whether it ran.
  bool SelectPosition(int position);

  // A click on entry `index` of a family's list. The merge entry is refused while the
  // source and drawing sizes differ. Returns whether the style switch ran.
  bool ClickEntry(Family family, int index, bool sizesDiffer);
  // A click in the opened master list: headings are ignored; the merge line gives the
  // "No effect" entry while the sizes differ.
  bool ClickMasterList(int position, bool sizesDiffer);
  // The Up (step -1) and Down (+1) keys: one position at a time within 1..39, stepping
  // over the merge line while the sizes differ.
  bool MoveInMasterList(int step, bool sizesDiffer);

  // A slider moved: stores `value` (brought within the slot's range) for the current
  // style. For Pixelation and Colored dots parameter 4 never exceeds parameter 5. Returns
  // the stored value.
  int32_t SetSliderValue(int slot, int32_t value);

  // Before a drawing run (preview false) or a preview: brings the current style's
  // parameters into the order its catalogue row asks for, moving the sliders as a user
  // would (parameter 1 down to parameter 2, parameter 4 down or parameter 5 up to meet).
  void KeepParameterOrder(bool preview);

  // Double-click on a parameter name: that parameter of the current style back to its
  // default, then the style switch; its slider becomes the arrow-key slider.
  void ResetParameter(int slot);
  // Every parameter of every style back to its default, then the style switch.
  void ResetAll();

  // The slot offering the MAX shortcut for the current style, or -1.
  int MaxShortcutSlot() const;
  // Sets the slot to its maximum when it offers the shortcut, and its value label then
  // reads "MAX"; returns whether it did.
  bool ApplyMaxShortcut(int slot);
  // The value label of `slot` reads "MAX": the shortcut was used and neither that slider
  // nor the style has changed since. Emergence and Emergence 2 then triple their shapes.
  bool MaxShown(int slot) const { return slot == maxShownSlot_; }

  const StyleInfo& CurrentStyleInfo() const { return Style(CurrentStyle); }
  const ParamInfo& Param(int slot) const { return CurrentStyleInfo().params[slot]; }
  // P1..P5 of the current style, as the sliders show them.
  ParamRow CurrentParams() const { return ParamValues[CurrentStyle]; }
  bool RowVisible(int slot) const { return !Param(slot).hidden; }

 private:
  void KeepFourthBelowFifth();

  int maxShownSlot_ = -1;
};

}  // namespace velloria
