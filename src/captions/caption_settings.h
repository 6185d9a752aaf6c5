// What the text step lays on a drawing: the text, its font, colour, shadow, opacity and place.
#pragma once

#include <string>

#include "imaging/colour.h"

namespace velloria {

// Where the caption goes, in the order of the text window's placement list.
enum class CaptionAnchor {
  UserDefined = 0,  // at CaptionSettings::userX / userY
  TopLeft,
  TopMiddle,
  TopRight,
  MiddleLeft,
  Middle,
  MiddleRight,
  BottomLeft,
  BottomMiddle,
  BottomRight,
};
constexpr int kCaptionAnchorCount = 10;

constexpr int kMinCaptionPoints = 1;
constexpr int kMaxCaptionPoints = 1000;

struct CaptionSettings {
  std::string text;                  // UTF-8, one line; empty means no caption
  std::string fontFamily = "Arial";  // a family that is not installed falls back to the
                                     // platform's default sans-serif face
  int pointSize = 12;                // kMinCaptionPoints..kMaxCaptionPoints, at 96 dots per inch
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  ColourValue colour = kWhite;
  bool shadow = true;  // black copy of the text one pixel right and down
  int opacity = 255;   // 0 (invisible) .. 255 (opaque); clamped into that range
  CaptionAnchor anchor = CaptionAnchor::BottomRight;
  int userX = 0;  // the position controls' values for UserDefined; the
  int userY = 0;  // text is drawn 1 pixel left and 5 pixels above them
  // The frame's border widths when the drawing was framed: (drawing width - source width) / 2
  // and the same for the heights, so the corner anchors keep the caption inside the frame.
  int frameBorderX = 0;
  int frameBorderY = 0;
};

}  // namespace velloria
