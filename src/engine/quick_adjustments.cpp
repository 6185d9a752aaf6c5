/*
 * Changes the workspace pictures in one step each, then records a history step for every change
 * except a resize. Automatic contrast, invert and rotate refuse to act while ctx.Processing is
 * set. CropRectFromDrag turns mouse positions at a zoom into picture pixels; CropPicture then
 * clamps that rectangle again and cuts. ResizeSource stretches both pictures to the requested size
 * and leaves the history alone.
 */
#include "engine/quick_adjustments.h"

#include <algorithm>

#include "imaging/auto_contrast.h"
#include "imaging/codecs/picture_io.h"
#include "imaging/colour_ops.h"
#include "imaging/english_message.h"
#include "imaging/geometry.h"

namespace velloria {

bool AutomaticContrastSource(Workspace& ws, History& history, RunContext& ctx) {
  if (ctx.Processing) return false;
  // Only this action sets Processing and the busy cursor itself.
  ctx.Processing = true;
  ctx.BusyCursor(true);
  AutomaticContrast(ws.Source);
  ctx.Processing = false;
  ctx.BusyCursor(false);
  // A source step gets an empty caption.
  history.SaveToHistory(ws, History::kSourceStep, "");
  return true;
}

bool InvertImages(Workspace& ws, History& history, RunContext& ctx) {
  if (ctx.Processing) return false;
  InvertColours(ws.Source);
  InvertColours(ws.Drawing);
  history.SaveToHistory(ws, History::kBothSteps, ws.DrawingCaption);
  return true;
}

bool RotateImages(Workspace& ws, RotateDirection direction, History& history, RunContext& ctx,
                  std::string* error) {
  if (ctx.Processing) return false;
  for (const Bitmap* picture : {&ws.Source, &ws.Drawing}) {
    // Height and width are passed swapped, as the turned picture would have them. Neither picture
    // is turned unless both pass.
    if (!picture->empty() && !WithinPictureLimits(picture->height(), picture->width())) {
      if (error) {
        *error = FillMessage(N_("Turned, the %1 x %2 picture would be larger than the %3 x %4 "
                                "pixels the program can open."),
                             {std::to_string(picture->width()), std::to_string(picture->height()),
                              std::to_string(kMaxPictureWidth), std::to_string(kMaxPictureHeight)});
      }
      return false;
    }
  }
  const int angle = direction == RotateDirection::Right ? 90 : -90;
  Rotate90(ws.Source, angle);
  Rotate90(ws.Drawing, angle);
  // A quarter turn swaps width and height, so the size fields must be refreshed.
  ws.UpdateSizes();
  history.SaveToHistory(ws, History::kBothSteps, ws.DrawingCaption);
  return true;
}

CropRect CropRectFromDrag(int pressX, int pressY, int releaseX, int releaseY, int zoomPercent,
                          int pictureWidth, int pictureHeight) {
  const int zoom = zoomPercent > 0 ? zoomPercent : 100;
  // One axis: start at the press, end one past the release; a backward drag starts one
  // pixel before the release and ends at the press.
  auto axis = [zoom](int press, int release, int size, int& start, int& end) {
    // At zoom 200, press 40 and release 100 give start 20 and end 51. Dragging back from 100 to 40
    // gives end 21 < 50, so end becomes 50 and start 19.
    start = press * 100 / zoom;
    end = release * 100 / zoom + 1;
    if (end < start) {
      end = start;
      start = release * 100 / zoom - 1;
    }
    start = std::max(start, 0);
    end = std::min(end, size);
  };
  CropRect rect;
  axis(pressX, releaseX, pictureWidth, rect.x1, rect.x2);
  axis(pressY, releaseY, pictureHeight, rect.y1, rect.y2);
  return rect;
}

bool CropPicture(Workspace& ws, CropTarget target, const CropRect& rect, History& history) {
  Bitmap& picture = target == CropTarget::Source ? ws.Source : ws.Drawing;
  // The rectangle is clamped again, as it may come from a source other than CropRectFromDrag.
  const int x1 = std::max(rect.x1, 0);
  const int y1 = std::max(rect.y1, 0);
  const int x2 = std::min(rect.x2, picture.width());
  const int y2 = std::min(rect.y2, picture.height());
  // A cut to nothing would leave no picture at all; it is refused.
  if (x2 <= x1 || y2 <= y1) return false;
  CropBitmap(picture, x1, y1, x2, y2);
  ws.UpdateSizes();
  if (target == CropTarget::Source) {
    history.SaveToHistory(ws, History::kSourceStep, "");
  } else {
    history.SaveToHistory(ws, History::kDrawingStep, ws.DrawingCaption);
  }
  return true;
}

bool ResizeSource(Workspace& ws, int width, int height, std::string* error) {
  // Reports success without touching anything.
  if (width <= 1 || height <= 1) return true;
  if (ws.Source.empty()) {
    if (error) *error = N_("There is no source picture to resize.");
    return false;
  }
  if (width > kMaxPictureWidth || height > kMaxPictureHeight) {
    if (error) *error = kPictureTooLarge;
    return false;
  }
  // One buffer serves both stretches. The source copy must happen before the drawing is stretched
  // into the same buffer, which overwrites it.
  Bitmap resized(width, height);
  BilinearStretch(ws.Source, resized);
  ws.Source = resized;
  BilinearStretch(ws.Drawing, resized);
  ws.Drawing = std::move(resized);
  ws.UpdateSizes();
  return true;
}

}  // namespace velloria
