// The frames window's settings, held under the names of the controls that show them.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/colour.h"

namespace velloria {

// The seven frame kinds of the `ListOfFrames` list (solid, lined, realistic, coloured,
// horizontal triptych, brushstrokes, custom).
inline constexpr int32_t kFrameKindCount = 7;

// Ranges of the frames window's number controls.
inline constexpr int32_t kFrameMarginMin = 0;  // UpDown1
inline constexpr int32_t kFrameMarginMax = 5000;
inline constexpr int32_t kRealisticFrameMin = 1;  // UpDown2
inline constexpr int32_t kRealisticFrameMax = 12;
inline constexpr int32_t kColouredFrameMin = 1;  // UpDown3
inline constexpr int32_t kColouredFrameMax = 5;
inline constexpr int32_t kFrameTintMin = -255;  // TrackBar1..3
inline constexpr int32_t kFrameTintMax = 255;
inline constexpr int32_t kPanelSpacingMin = 0;  // UpDown5
inline constexpr int32_t kPanelSpacingMax = 500;

struct FrameSettings {
  // Item index of `ListOfFrames`: the frame kind 0..6. It starts on the main window's
  // starting kind (lined frame), which the list shows whenever the window is activated.
  int32_t ListOfFrames = 1;
  // Margin (border width): the text of `Edit1` and the position of its up-down `UpDown1`.
  std::string Edit1 = "150";
  int32_t UpDown1 = 150;
  // Realistic frame picture 1..12 and coloured frame picture 1..5.
  int32_t UpDown2 = 1;
  int32_t UpDown3 = 1;
  // A fourth up-down the window keeps and the settings file carries; nothing reads it.
  int32_t UpDown4 = 0;
  // Red, green and blue tint of the coloured frames, -255..255.
  int32_t TrackBar1 = 0;
  int32_t TrackBar2 = 0;
  int32_t TrackBar3 = 0;
  // Panel spacing of the triptych: the text of `Edit2` and the position of `UpDown5`.
  std::string Edit2 = "75";
  int32_t UpDown5 = 75;
  // Fill colour (shown in `Shape1`) and line colour (shown in `Shape2`).
  ColourValue FrameFillColour = kBlack;
  ColourValue FrameLineColour = kWhite;

  bool operator==(const FrameSettings&) const = default;
};

}  // namespace velloria
