// What the frame step needs to know: the kind of frame and the settings of that kind,
// under names that say what they hold. The frames window and the settings file fill it.
#pragma once

#include <string>

#include "imaging/colour.h"

namespace velloria {

enum class FrameKind {
  Solid = 0,         // a margin of the fill colour
  Lined = 1,         // the margin plus a one-pixel line of the line colour
  Realistic = 2,     // the margin, then one of the 12 frame pictures
  Coloured = 3,      // the margin, then one of the 5 colourable frame pictures, tinted
  Triptych = 4,      // the drawing cut into three panels on the fill colour
  Brushstrokes = 5,  // the margin's inner band repainted with brush strokes
  Custom = 6,        // the margin, then a picture with a transparent opening over it
};
inline constexpr int kFrameKindCount = 7;

// The ranges the frames window's controls keep their values in.
inline constexpr int kMarginMin = 0;
inline constexpr int kMarginMax = 5000;
inline constexpr int kRealisticPictureCount = 12;
inline constexpr int kColourablePictureCount = 5;
inline constexpr int kTintMin = -255;
inline constexpr int kTintMax = 255;
inline constexpr int kPanelSpacingMin = 0;
inline constexpr int kPanelSpacingMax = 500;

// Added to each red, green and blue byte of a colourable frame picture (-255..255).
struct FrameTint {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const FrameTint&) const = default;
};

struct FrameOptions {
  // The "Add frame" option. Off: the frame step only cuts the drawing back to the source
  // size around its centre.
  bool addFrame = true;
  FrameKind kind = FrameKind::Lined;
  // The whole width of the border added (half of it on each side), in pixels.
  int margin = 150;
  ColourValue fillColour = kBlack;
  ColourValue lineColour = kWhite;
  // The frame picture: 1..12 for a realistic frame, 1..5 for a coloured one.
  int pictureNumber = 1;
  FrameTint tint;
  // The gap between the triptych's panels, in pixels.
  int panelSpacing = 75;
  // A PNG with a transparent opening; empty: the program's own picture for the source's
  // shape (portrait, landscape or square).
  std::string customPicturePath;
  // Fit the drawing into the custom picture's opening; off: into the whole picture.
  bool autofit = true;
  // The brushstroke border paints with the random-strokes painter, which starts in its
  // first-pass mode and on its own paper colour when the drawing was made with that style,
  // and on the fill colour otherwise.
  bool drawnWithRandomStrokes = false;
  ColourValue randomStrokesPaper = kWhite;

  bool operator==(const FrameOptions&) const = default;
};

// The options with every number brought into its control's range: the kind into 0..6
// (anything else is the solid frame), the margin, the picture number for the kind, the
// tints and the panel spacing.
FrameOptions ClampedFrameOptions(FrameOptions options);

}  // namespace velloria
