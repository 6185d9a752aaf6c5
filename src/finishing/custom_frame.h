// The custom frame: a picture with a transparent opening laid over the drawing, which is
// fitted into that opening ("Autofit") or into the whole picture.
#pragma once

#include <string>

#include "imaging/bitmap.h"

namespace velloria {

// The smallest transparent opening a custom frame picture must have, in each direction.
inline constexpr int kSmallestOpening = 50;

// A frame picture read from a PNG file with its alpha (32-bit), or why it cannot serve.
struct CustomFrameLoad {
  Bitmap picture;
  std::string error;  // empty when the picture can be used
  bool ok() const { return error.empty(); }
};

// Reads and checks a custom frame picture: it must be a PNG within the picture size limits
// with transparent pixels and a transparent opening (CheckCustomFramePicture).
CustomFrameLoad LoadCustomFramePicture(const std::string& path);

// Why a 32-bit picture cannot serve as a custom frame: it has no transparent pixel, or the
// opening found around its middle (FindTransparentOpening with Autofit) is narrower or
// lower than kSmallestOpening. Empty when it can serve.
std::string CheckCustomFramePicture(const Bitmap& picture);

// The program's own custom frame for a source of width x height: the square one when
// 0.9 < width / height < 1.1, the portrait one at or below 0.9, the landscape one above.
const Bitmap& DefaultCustomFrame(int sourceWidth, int sourceHeight);

// The part of the frame picture the drawing is fitted into. With `autofit`, walking out from
// 10 pixels beside the middle along the middle row and column to the first opaque pixel
// (alpha above 253): left = that column - 1, right = that column + 1, top and bottom alike;
// a walk that meets no opaque pixel stops at the second pixel from the edge, and a picture
// too small to walk (half a side of 10 pixels or less) gives 0. Without `autofit`, or when
// the opening found is narrower or lower than kSmallestOpening, the whole picture.
struct TransparentOpening {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
TransparentOpening FindTransparentOpening(const Bitmap& picture, bool autofit);

// Frames the drawing with the 32-bit `picture` (a 24-bit one counts as opaque): the picture is
// resized (nearest pixel) by
// e = Dw / (right - left) across and f = Dh / (bottom - top) down, to round(Pw e) x
// round(Ph f); the drawing is put on black at (round(left e), round(top f)), which is
// returned in *drawingLeft, *drawingTop, and the resized picture is laid over it by its
// alpha. Returns an empty text and replaces the drawing, or why it cannot (the framed
// picture would pass the size limits) and leaves the drawing as it was.
std::string AddCustomFrame(Bitmap& drawing, const Bitmap& picture, bool autofit, int* drawingLeft,
                           int* drawingTop);

}  // namespace velloria
