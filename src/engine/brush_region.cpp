/*
 * Runs the current style on just the rectangle a brush stroke touched. PrepareBrushRegion cuts
 * matching source and drawing pieces. ComputeStyleOnRegion draws the style on them under temporary
 * context flags, and FinishBrushStroke blends the result back through the stroke's mask.
 * ApplyBrushStroke chains the three and drops results whose size differs from the cut source.
 * SourceOffsetFor works out where the source sits inside a framed drawing.
 */
#include "engine/brush_region.h"

#include <algorithm>
#include <cstring>

#include "engine/draw_halftone.h"
#include "engine/flag_scope.h"
#include "engine/hand_over.h"
#include "engine/style_call.h"
#include "engine/style_catalogue.h"
#include "styles/halftone.h"

namespace velloria {
namespace {

constexpr int kMergeStyle = 13;
constexpr int kHalftoneStyle = 26;

// The rectangle of `picture` at (left, top) of width x height; pixels outside the picture
// come from `fallback` (a picture of width x height) when given.
Bitmap Cut(const Bitmap& picture, int left, int top, int width, int height,
           const Bitmap* fallback) {
  // The fallback is copied whole, so every pixel the loop does not overwrite keeps the fallback's
  // value, or white without one.
  Bitmap piece = fallback != nullptr ? *fallback : Bitmap::Filled(width, height, kWhite);
  const int x0 = std::max(0, left), x1 = std::min(picture.width(), left + width);
  const int y0 = std::max(0, top), y1 = std::min(picture.height(), top + height);
  // A rectangle lying wholly left or right of the picture copies nothing; one above or below skips
  // the row loop.
  if (x0 >= x1) return piece;
  for (int y = y0; y < y1; ++y) {
    // Destination columns are shifted by -left: left = -5 puts picture column 0 into piece column
    // 5.
    std::memcpy(piece.pixel(x0 - left, y - top), picture.pixel(x0, y),
                static_cast<size_t>(x1 - x0) * 3);
  }
  return piece;
}

}  // namespace

SourceOffset SourceOffsetFor(const FramePlacement& p) {
  // A source that is as wide or as tall as the drawing on screen is taken to sit at the origin.
  if (p.sourceShownWidth >= p.drawingShownWidth || p.sourceShownHeight >= p.drawingShownHeight) {
    return {};
  }
  if (p.framedOffsetX > 0 || p.framedOffsetY > 0) {
    return {p.margin / 2 + p.framedOffsetX, p.margin / 2 + p.framedOffsetY};
  }
  // Drawing shown 600 wide, source 400, zoom 200: 200 / 2 = 100, times 100 / 200 gives 50 drawing
  // pixels.
  return {(p.drawingShownWidth - p.sourceShownWidth) / 2 * 100 / p.zoom,
          (p.drawingShownHeight - p.sourceShownHeight) / 2 * 100 / p.zoom};
}

std::optional<BrushRegion> PrepareBrushRegion(const Bitmap& source, const Bitmap& drawing,
                                              const BrushStroke& stroke, SourceOffset offset) {
  const std::optional<BrushRect> rect = stroke.PaintedRegion();
  if (!rect) return std::nullopt;
  BrushRegion region;
  region.rect = *rect;
  const int w = rect->width(), h = rect->height();
  region.drawingPiece = Cut(drawing, rect->left, rect->top, w, h, nullptr);
  // The drawing piece is cut first because it serves as the fallback: parts of the rectangle
  // outside the source show the drawing there.
  region.source =
      Cut(source, rect->left - offset.x, rect->top - offset.y, w, h, &region.drawingPiece);
  return region;
}

bool StyleHandsOverFinishing(int style) {
  constexpr int kDrawsItsOwnLines[] = {0, 1, 2, 3, 6, 23, 24, 26};
  // True for any style not in the list.
  return std::find(std::begin(kDrawsItsOwnLines), std::end(kDrawsItsOwnLines), style) ==
         std::end(kDrawsItsOwnLines);
}

Bitmap ComputeStyleOnRegion(const BrushRegion& region, const Workspace& ws, ParameterModel& model,
                            RunContext& ctx) {
  // ForPreview is forced off as well, so the style runs its full form on the region.
  FlagScope retouching(ctx.Retouching, true);
  FlagScope processing(ctx.Processing, true);
  FlagScope notPreview(ctx.ForPreview, false);
  // The workspace's mean colour is passed on, so styles see the whole picture's mean rather than
  // the region's.
  ctx.MeanRed = ws.MeanRed, ctx.MeanGreen = ws.MeanGreen, ctx.MeanBlue = ws.MeanBlue;
  const StyleInfo& style = model.CurrentStyleInfo();
  const Bitmap& r = region.source;

  Bitmap painted;
  // The halftone style bypasses style.draw and the finishing options and returns its own lined
  // picture.
  if (style.number == kHalftoneStyle) {
    const HalftoneSettings p = ViewOf<HalftoneSettings>(model.ParamValues[style.number]);
    if (!HalftoneLinesPicture(r, painted, p.abstraction, p.angle, p.colourIntensity, ctx, 1)) {
      return {};
    }
    return painted;
  }
  // The starting picture depends on the style: the drawing's piece for merging, white for styles
  // that start white, otherwise a copy of the source region.
  if (style.number == kMergeStyle) {
    painted = region.drawingPiece;
  } else if (style.has(kStartsWhite)) {
    painted = Bitmap::Filled(r.width(), r.height(), kWhite);
  } else {
    painted = r;
  }
  model.KeepParameterOrder(true);
  StyleCall call{
      r, region.drawingPiece, painted, model.ParamValues[style.number], style, model, ws, ctx};
  Bitmap base;
  // The preview base points at a local picture that is discarded on return.
  call.previewBase = &base;
  style.draw(call);
  // An empty picture after draw is taken as a stopped run.
  if (painted.empty()) return {};
  // The finishing options are applied once, unless the style already did so itself (handedOver).
  if (!call.handedOver && StyleHandsOverFinishing(style.number)) {
    HandOver(painted, painted, model.Options);
  }
  return painted;
}

void FinishBrushStroke(Bitmap& drawing, const BrushRegion& region, const Bitmap& painted,
                       const BrushStroke& stroke) {
  BlendThroughMask(drawing, painted, region.rect, stroke);
}

bool ApplyBrushStroke(Workspace& ws, ParameterModel& model, RunContext& ctx,
                      const BrushStroke& stroke, SourceOffset offset) {
  const std::optional<BrushRegion> region =
      PrepareBrushRegion(ws.Source, ws.Drawing, stroke, offset);
  if (!region) return false;
  const Bitmap painted = ComputeStyleOnRegion(*region, ws, model, ctx);
  // Any size mismatch also leaves the drawing unchanged, since BlendThroughMask reads `painted` at
  // region coordinates.
  if (painted.empty() || !painted.sameSize(region->source)) return false;
  FinishBrushStroke(ws.Drawing, *region, painted, stroke);
  return true;
}

}  // namespace velloria
