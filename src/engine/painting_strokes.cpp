/*
 * Keeps one program-wide store of Painting 4's strokes and turns it into an SVG document or a
 * high-definition repaint. RecordRunStrokes fills both lists at the end of a run,
 * ClearPaintingStrokes empties them for a new picture, StrokeSvgDocument wraps the memo lines in
 * an svg element, and ReplayStrokesHd repaints HdStrokeList onto a scaled canvas that then becomes
 * the drawing. The store is a function-local static, created on first use.
 */
#include "engine/painting_strokes.h"

#include <algorithm>

#include "assets/repository.h"
#include "imaging/numeric.h"
#include "imaging/resample.h"
#include "styles/brush_picture_painting.h"
#include "styles/stroke_svg.h"

namespace velloria {
namespace {

// Index into ParamValues from which the replay reads the blending setting.
constexpr int kBrushPictureStyle = 7;

}  // namespace

PaintingStrokeStore& PaintingStrokes() {
  static PaintingStrokeStore store;
  return store;
}

void ClearPaintingStrokes(PaintingStrokeStore& store) {
  store.HdStrokeList.clear();
  store.SvgMemo.clear();
}

void RecordRunStrokes(std::span<const StrokeRecord> strokes, bool startFromSource, int blending,
                      PaintingStrokeStore& store) {
  store.ExportIconsVisible = true;
  for (const StrokeRecord& stroke : strokes)
    store.SvgMemo.push_back(StrokeSvgLine(StrokeAtFullScale(stroke), blending));
  // A run from the source starts a new painting, so earlier strokes are dropped before the new
  // ones are added; otherwise the run's strokes extend the list.
  if (startFromSource) store.HdStrokeList.clear();
  store.HdStrokeList.insert(store.HdStrokeList.end(), strokes.begin(), strokes.end());
}

std::string StrokeSvgDocument(int width, int height, const PaintingStrokeStore& store) {
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" height=\"" +
                     std::to_string(height) + "\" width=\"" + std::to_string(width) + "\">\n";
  for (const std::string& line : store.SvgMemo) text += line + "\n";
  text += "</svg>\n";
  return text;
}

std::vector<Bitmap> BrushPictureBrushes(const ParameterModel& model) {
  // The custom list is used only when it is both loaded and non-empty; otherwise the four built-in
  // pictures give brush indices 0 to 3.
  if (model.CustomBrushesLoaded && !model.CustomBrushes.empty()) return model.CustomBrushes;
  return {RepositoryBitmap(RepositoryPicture::BristleBrush1),
          RepositoryBitmap(RepositoryPicture::BristleBrush2),
          RepositoryBitmap(RepositoryPicture::BristleBrush3),
          RepositoryBitmap(RepositoryPicture::BristleBrush4)};
}

void ReplayStrokesHd(double s, Workspace& ws, const ParameterModel& model, RunContext& ctx,
                     const PaintingStrokeStore& store) {
  const std::vector<StrokeRecord>& strokes = store.HdStrokeList;
  const int64_t n = static_cast<int64_t>(strokes.size());
  const int32_t total = static_cast<int32_t>(n);
  ctx.Progress(0, total, 1, 1);
  // Example: a 1000 x 600 source with s = 2.5 gives a 2500 x 1500 target and a first canvas of
  // 1250 x 750. The max(1, ...) calls keep tiny sources from giving zero-sized bitmaps.
  const int fullWidth = std::max<int>(1, static_cast<int>(Round(ws.Source.width() * s)));
  const int fullHeight = std::max<int>(1, static_cast<int>(Round(ws.Source.height() * s)));
  Bitmap B =
      Bitmap::Filled(std::max(1, fullWidth / 2), std::max(1, fullHeight / 2), model.CanvasColour);
  const std::vector<Bitmap> brushes = BrushPictureBrushes(model);
  // Same condition as in BrushPictureBrushes, so the index rules below match the list actually
  // returned.
  const bool custom = model.CustomBrushesLoaded && !model.CustomBrushes.empty();
  const int32_t count = static_cast<int32_t>(brushes.size());
  const int blending = ViewOf<BrushPictureSettings>(model.ParamValues[kBrushPictureStyle]).blending;
  RandomGenerator& rng = ctx.random();
  bool enlarged = false;
  // The half-size canvas is stretched bilinearly to full size, so strokes already painted survive
  // the enlargement.
  auto enlarge = [&] {
    Bitmap large(fullWidth, fullHeight);
    BilinearStretch(B, large);
    B = std::move(large);
    enlarged = true;
    ctx.RefreshDrawing(B);
  };
  for (int64_t i = 0; i < n && !ctx.StopRequested; ++i) {
    ctx.Progress(static_cast<int32_t>(i), total, 1, 1);
    ctx.pump();
    // Checked again after pumping, because the message loop is where a stop request can arrive.
    if (ctx.StopRequested) break;
    const StrokeRecord& stroke = strokes[i];
    int brush = stroke.brush;
    // A recorded brush index beyond the available list is replaced by a random one from it: custom
    // lists allow 0 to count - 1, and the built-in list allows 0 to 3.
    if (custom && brush >= count) brush = rng.Random(count);
    if (!custom && brush > 3) brush = rng.Random(4);
    // With n = 200, strokes 0 to 19 go on the half-size canvas and stroke 20 triggers the
    // enlargement. With n below 10, n / 10 is 0, so the canvas is enlarged before the first
    // stroke.
    if (i >= n / 10 && !enlarged) enlarge();
    // Example: x = 100 with scale 1 and s = 2 lands at 200 on the full canvas and at 100 before
    // the enlargement.
    const double factor = stroke.scale * s / (enlarged ? 1.0 : 2.0);
    if (brush >= 0 && brush < count) {
      PaintBrushStroke(stroke.x * factor, stroke.y * factor, stroke.length * factor,
                       stroke.width * factor, stroke.angle, B,
                       static_cast<ColourValue>(stroke.colour), brushes[brush], blending,
                       ws.ParallelogramBlitOk);
    }
    // Refreshes only after enlarging, and then every 50 strokes, to limit repaint cost.
    if (enlarged && i % 50 == 0) ctx.RefreshDrawing(B);
  }
  // A list too short to reach the enlargement still gives a picture of the asked size.
  if (!enlarged && !ctx.StopRequested) enlarge();
  ws.Drawing = std::move(B);
  ws.DrawingWidth = ws.Drawing.width();
  ws.DrawingHeight = ws.Drawing.height();
  ctx.Progress(101, 100, 1, 1);
  ctx.Processing = false;
}

}  // namespace velloria
