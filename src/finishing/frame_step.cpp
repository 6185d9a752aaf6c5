/*
 * Runs the frame step. The options are clamped, and every refusal (a custom picture that cannot
 * serve, the size limits) is checked before any picture is built. The drawing is then cut back to
 * the source size on the margin, given its lines and shading, and given its kind's frame. All of
 * this happens on a separate bitmap, work, which replaces the drawing only at the end, so any
 * refusal or a bad_alloc leaves the caller's drawing unchanged. FrameRefusal repeats the checks
 * without drawing.
 */
#include "finishing/frame_step.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "finishing/brushstroke_border.h"
#include "finishing/custom_frame.h"
#include "finishing/edge_shading.h"
#include "finishing/frame_messages.h"
#include "finishing/margin_lines.h"
#include "finishing/picture_frame.h"
#include "finishing/triptych.h"

namespace velloria {
namespace {

// Both kinds fit the drawing into a repository frame picture and get the edge shadow twice.
bool IsPictureFrame(FrameKind kind) {
  return kind == FrameKind::Realistic || kind == FrameKind::Coloured;
}

// The width x height block around the drawing's centre, at (margin div 2, margin div 2) on a
// new picture of the fill colour, margin pixels larger both ways.
Bitmap CentredOnMargin(const Bitmap& drawing, int width, int height, int margin, ColourValue fill) {
  Bitmap out = Bitmap::Filled(width + margin, height + margin, fill);
  // left and top are negative when the drawing is smaller than the block, and the loops clip for
  // that. Example: a 1000 x 800 drawing, an 800 x 600 block and margin 150 give left = top = 100
  // and offset 75, so drawing pixel (100, 100) lands at (75, 75) of a 950 x 750 picture.
  const int left = drawing.width() / 2 - width / 2;
  const int top = drawing.height() / 2 - height / 2;
  const int offset = margin / 2;
  const int x0 = std::max(0, -left);
  const int x1 = std::min(width, drawing.width() - left);
  const int bpp = drawing.bytesPerPixel();
  for (int y = std::max(0, -top); y < std::min(height, drawing.height() - top); ++y) {
    const uint8_t* in = drawing.row(y + top);
    uint8_t* out_row = out.row(y + offset);
    // A 24-bit drawing copies each row in one go; otherwise pixels are copied one by one, dropping
    // the fourth byte.
    if (bpp == 3 && x1 > x0) {
      std::memcpy(out_row + 3 * (x0 + offset), in + 3 * (x0 + left),
                  3 * static_cast<size_t>(x1 - x0));
    } else {
      for (int x = x0; x < x1; ++x)
        std::memcpy(out_row + 3 * (x + offset), in + bpp * (x + left), 3);
    }
  }
  return out;
}

FrameResult Refused(std::string error) {
  FrameResult result;
  result.error = std::move(error);
  return result;
}

// Why the framed picture would pass the size limits, or empty.
std::string SizeRefusal(int sourceWidth, int sourceHeight, const FrameOptions& o) {
  // The triptych uses its margin in its own layout, so the plain enlargement is checked with 0 and
  // the triptych's own size is checked separately.
  const bool triptych = o.addFrame && o.kind == FrameKind::Triptych;
  const int a = o.addFrame && !triptych ? o.margin : 0;
  if (!WithinPictureLimits(sourceWidth + a, sourceHeight + a))
    return FramedTooLargeMessage(sourceWidth + a, sourceHeight + a);
  if (triptych) {
    const int w = TriptychWidth(sourceWidth, o.margin, o.panelSpacing);
    const int h = TriptychHeight(sourceHeight, o.margin);
    if (!WithinPictureLimits(w, h)) return FramedTooLargeMessage(w, h);
  }
  return {};
}

FrameResult FrameOnCopy(Bitmap& drawing, int sourceWidth, int sourceHeight, const FrameOptions& o,
                        RunContext& ctx) {
  const bool framed = o.addFrame;
  const FrameKind kind = o.kind;
  // Everything that can refuse is checked before any picture is made.
  // The custom frame: the user's picture, or the program's own for the source's shape.
  CustomFrameLoad userPicture;
  const Bitmap* customPicture = nullptr;
  if (framed && kind == FrameKind::Custom) {
    if (o.customPicturePath.empty()) {
      customPicture = &DefaultCustomFrame(sourceWidth, sourceHeight);
    } else {
      userPicture = LoadCustomFramePicture(o.customPicturePath);
      if (!userPicture.ok()) return Refused(userPicture.error);
      customPicture = &userPicture.picture;
    }
  }
  // A custom picture's load error is reported before a size refusal. The picture frames and the
  // custom frame can still refuse later, once their scaled size is known.
  if (std::string tooLarge = SizeRefusal(sourceWidth, sourceHeight, o); !tooLarge.empty())
    return Refused(std::move(tooLarge));
  const int a = framed && kind != FrameKind::Triptych ? o.margin : 0;

  Bitmap work;
  if (framed && IsPictureFrame(kind)) {
    // The shadow is applied to a 24-bit copy, so the caller's drawing stays untouched until the
    // end.
    Bitmap shaded = drawing;
    shaded.setFormat(PixelFormat::Bgr24);
    EdgeShadow(shaded);
    work = CentredOnMargin(shaded, sourceWidth, sourceHeight, a, o.fillColour);
  } else {
    work = CentredOnMargin(drawing, sourceWidth, sourceHeight, a, o.fillColour);
  }
  // Every kind but the triptych gets the fill-colour lines when there is a margin; only Lined adds
  // the line colour.
  if (framed && a > 0 && kind != FrameKind::Triptych)
    DrawMarginLines(work, a, o.fillColour, kind == FrameKind::Lined, o.lineColour);
  // The second shadow falls on the enlarged picture, so it darkens the margin's top-left edges
  // rather than the drawing's.
  if (framed && IsPictureFrame(kind)) EdgeShadow(work);

  FrameResult result;
  if (framed) {
    std::string error;
    switch (kind) {
      case FrameKind::Brushstrokes:
        // The paper and the first-pass mode follow the drawing's style: the random-strokes paper
        // when it was drawn that way, otherwise the fill colour.
        PaintBrushstrokeBorder(work,
                               {a, o.drawnWithRandomStrokes ? o.randomStrokesPaper : o.fillColour,
                                o.drawnWithRandomStrokes},
                               ctx);
        break;
      case FrameKind::Realistic:
        error = FitIntoFramePicture(work, FramePictureFor(kind, o.pictureNumber), nullptr);
        break;
      case FrameKind::Coloured:
        error = FitIntoFramePicture(work, FramePictureFor(kind, o.pictureNumber), &o.tint);
        break;
      case FrameKind::Triptych:
        MakeTriptych(work, o.margin, o.panelSpacing, o.fillColour);
        break;
      case FrameKind::Custom:
        error = AddCustomFrame(work, *customPicture, o.autofit, &result.drawingLeft,
                               &result.drawingTop);
        break;
      case FrameKind::Solid:
      case FrameKind::Lined:
        break;
    }
    // A late refusal still returns before the move below, so the drawing is kept.
    if (!error.empty()) return Refused(error);
  }
  drawing = std::move(work);
  return result;
}

}  // namespace

FrameResult ApplyFrame(Bitmap& drawing, int sourceWidth, int sourceHeight,
                       const FrameOptions& options, RunContext& ctx) {
  // These checks come before the try, so they never depend on memory.
  if (drawing.empty() || sourceWidth <= 0 || sourceHeight <= 0) return Refused(kFrameNoDrawing);
  try {
    // A bad_alloc anywhere in framing only loses the work bitmap, because the drawing is assigned
    // last.
    return FrameOnCopy(drawing, sourceWidth, sourceHeight, ClampedFrameOptions(options), ctx);
  } catch (const std::bad_alloc&) {
    return Refused(kFrameNotEnoughMemory);
  }
}

std::string FrameRefusal(int sourceWidth, int sourceHeight, const FrameOptions& options) {
  if (sourceWidth <= 0 || sourceHeight <= 0) return kFrameNoDrawing;
  const FrameOptions o = ClampedFrameOptions(options);
  // The user's picture is loaded only to check it and is then dropped. The program's own default
  // picture is not checked here.
  if (o.addFrame && o.kind == FrameKind::Custom && !o.customPicturePath.empty()) {
    try {
      const CustomFrameLoad load = LoadCustomFramePicture(o.customPicturePath);
      if (!load.ok()) return load.error;
    } catch (const std::bad_alloc&) {
      return kFrameNotEnoughMemory;
    }
  }
  return SizeRefusal(sourceWidth, sourceHeight, o);
}

}  // namespace velloria
