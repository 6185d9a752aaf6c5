// One-step changes of the pictures without a side window: automatic contrast of the source,
// inverting both pictures, quarter turns of both pictures, cropping one of them to a
// rectangle dragged with the mouse, and resizing the source (with the drawing).
#pragma once

#include <string>

#include "engine/history.h"
#include "engine/workspace.h"
#include "imaging/run_context.h"

namespace velloria {

// Automatic contrast of the source (the drawing is untouched), then a source history step.
// Does nothing and returns false while ctx.Processing is set; sets it during the work.
bool AutomaticContrastSource(Workspace& ws, History& history, RunContext& ctx);

// Inverts every channel of the source and of the drawing, then stores both in the history
// as one step. Does nothing and returns false while ctx.Processing is set.
bool InvertImages(Workspace& ws, History& history, RunContext& ctx);

enum class RotateDirection { Left, Right };
// Turns the source and the drawing a quarter turn (left: counter-clockwise, right:
// clockwise), refreshes the size fields and stores both pictures in the history as one
// step. Does nothing and returns false while ctx.Processing is set, and also, with the
// reason in `error`, when a turned picture would be over the size limits (the program
// could not open it again).
bool RotateImages(Workspace& ws, RotateDirection direction, History& history, RunContext& ctx,
                  std::string* error = nullptr);

// A crop rectangle in picture pixels: the cut keeps x1 <= x < x2, y1 <= y < y2.
struct CropRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int width() const { return x2 - x1; }
  int height() const { return y2 - y1; }
  bool empty() const { return width() <= 0 || height() <= 0; }
};

// The rectangle of a mouse drag from press (pressX, pressY) to release (releaseX,
// releaseY), in control coordinates at `zoomPercent`:
//   start := (X * 100 div zoom, Y * 100 div zoom) at the press;
//   end := (X * 100 div zoom + 1, Y * 100 div zoom + 1) at the release;
//   per axis, when end < start: start := release * 100 div zoom - 1, end := old start;
//   start clamped to at least 0, end to at most the picture size (the end is exclusive,
//   so a drag past the right or bottom edge keeps the last column or row).
// A zoom of 0 or less is taken as 100.
CropRect CropRectFromDrag(int pressX, int pressY, int releaseX, int releaseY, int zoomPercent,
                          int pictureWidth, int pictureHeight);

enum class CropTarget { Source, Drawing };
// Cuts the source or the drawing to `rect`, refreshes the size fields and stores the cut
// picture in the history (kind 1 for the source, 2 for the drawing). A rectangle without
// width or height inside the picture changes nothing and returns false.
bool CropPicture(Workspace& ws, CropTarget target, const CropRect& rect, History& history);

// Resizes the source to width x height by bilinear stretch, and the drawing to the same
// size stretched from its own content; refreshes the size fields. Nothing enters the
// history. Sizes of 1 or less change nothing (returns true, as the resize window expects);
// sizes over kMaxPictureWidth x kMaxPictureHeight are refused with a message.
bool ResizeSource(Workspace& ws, int width, int height, std::string* error = nullptr);

}  // namespace velloria
