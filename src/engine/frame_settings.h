// The frames window's settings, as the settings file carries them.
#pragma once

#include <cstdint>
#include <string>

#include "finishing/frame_options.h"
#include "imaging/colour.h"

namespace velloria {

// The ranges of the frames window's number controls are the frame step's own
// (kFrameKindCount, kPanelSpacingMin/Max and the ones below, from finishing/frame_options.h),
// under the names the settings file reads them by.
inline constexpr int32_t kFrameMarginMin = kMarginMin;
inline constexpr int32_t kFrameMarginMax = kMarginMax;
inline constexpr int32_t kRealisticFrameMin = 1;
inline constexpr int32_t kRealisticFrameMax = kRealisticPictureCount;
inline constexpr int32_t kColouredFrameMin = 1;
inline constexpr int32_t kColouredFrameMax = kColourablePictureCount;
inline constexpr int32_t kFrameTintMin = kTintMin;
inline constexpr int32_t kFrameTintMax = kTintMax;

struct FrameSettings {
  // The frame kind 0..6 (the list of frames' item index). It starts on the main window's
  // starting kind (lined frame), which the list shows whenever the window is activated.
  int32_t Kind = 1;
  // Margin (border width): the text of its edit box and the position of its up-down.
  std::string MarginText = "150";
  int32_t Margin = 150;
  // Realistic frame picture 1..12 and coloured frame picture 1..5.
  int32_t RealisticPicture = 1;
  int32_t ColouredPicture = 1;
  // A fourth counter the window keeps and the settings file carries; nothing reads it.
  int32_t SpareCounter = 0;
  // Red, green and blue tint of the coloured frames, -255..255.
  int32_t TintRed = 0;
  int32_t TintGreen = 0;
  int32_t TintBlue = 0;
  // Panel spacing of the triptych: the text of its edit box and the position of its up-down.
  std::string PanelSpacingText = "75";
  int32_t PanelSpacing = 75;
  // Fill colour (shown in `Shape1`) and line colour (shown in `Shape2`).
  ColourValue FrameFillColour = kBlack;
  ColourValue FrameLineColour = kWhite;
  // The custom frame's picture (empty: the program's own picture for the source's shape)
  // and its "Autofit" box. The frames window keeps them while the program runs; the
  // settings file does not carry them.
  std::string CustomPicturePath;
  bool Autofit = true;

  bool operator==(const FrameSettings&) const = default;
};

}  // namespace velloria
