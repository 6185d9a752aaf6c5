// Realistic and coloured frames: the drawing is fitted into the light opening of a frame
// picture, which is stretched around it.
#pragma once

#include <string>

#include "finishing/frame_options.h"
#include "imaging/bitmap.h"

namespace velloria {

// The frame picture a kind and number select: numbers 1..12 of the realistic frames and
// 1..5 of the colourable ones; any other number gives the first picture.
const Bitmap& FramePictureFor(FrameKind kind, int number);

// Where the light opening of a frame picture lies, as found by walking outwards from a
// quarter of the way in along the middle row and column. A pixel is light when its colour
// value (red + 256 green + 65536 blue) is above 0xD2EFFF.
struct LightOpening {
  int left = 0;    // the last light column walking left from width div 4 (0 if that is dark)
  int right = 0;   // width - x - 3 for the last light column x walking right from
                   // width - width div 4 (0 if that is dark)
  int top = 0;     // the same on the middle column, upwards from height div 4
  int bottom = 0;  // and downwards from height - height div 4
};
LightOpening FindLightOpening(const Bitmap& frame);

// How a drawing of drawingWidth x drawingHeight sits in a frame picture of frameWidth x
// frameHeight with that opening. Scales are in units of 1/20000: scaleX = Dw * 20000 div
// (Fw - left - right), scaleY = Dh * 20000 div (Fh - top - bottom); the framed picture is
// Fw * scaleX div 20000 by Fh * scaleY div 20000 - 1 and the drawing's top-left corner lies
// at (left * scaleX div 20000, top * scaleY div 20000).
struct FramePictureFit {
  int width = 0;
  int height = 0;
  int drawingLeft = 0;
  int drawingTop = 0;
};
FramePictureFit FitIntoOpening(int drawingWidth, int drawingHeight, int frameWidth, int frameHeight,
                               const LightOpening& opening);

// Adds the tint to every red, green and blue byte, keeping each in 0..255.
void TintPicture(Bitmap& picture, const FrameTint& tint);

// Frames the drawing with `frame`: a landscape frame picture is turned a quarter turn for
// a portrait drawing, tinted when `tint` is given, stretched around the drawing so that
// its opening holds it, and the drawing is laid into the opening. Returns an empty text
// and replaces the drawing, or returns why it cannot (the framed picture would pass the
// picture size limits) and leaves the drawing as it was.
std::string FitIntoFramePicture(Bitmap& drawing, const Bitmap& frame, const FrameTint* tint);

}  // namespace velloria
