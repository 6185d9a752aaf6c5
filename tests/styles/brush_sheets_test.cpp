/*
 * Tests the stroke geometry and compositing helpers, the two brush painting styles (Painting 4
 * with brush pictures, Painting 11 with brush sheets), and the drivers, stroke store and SVG
 * export built on them. Some tests call the drawing functions directly through RunPainting4 and
 * RunPainting11. Others go through RunDrawing with a Workspace and ParameterModel, as a real run
 * would. TestRun records progress reports and pumps and can stop a run at a chosen pump or report,
 * which the stop tests use. The stroke store reached through PaintingStrokes() lives on between
 * runs, so tests that count its strokes clear it first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/painting_strokes.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "imaging/geometry.h"
#include "imaging/numeric.h"
#include "reference_images.h"
#include "styles/brush_picture_painting.h"
#include "styles/brush_sheet_painting.h"
#include "styles/brush_stroke.h"
#include "styles/stroke_svg.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

// Style indices into the parameter tables; the reference picture names style7 and style30 follow
// them.
constexpr int kPainting4 = 7;
constexpr int kPainting11 = 30;

// Minimum and Maximum build a parameter set from each of the five parameter ranges of the style,
// for the extreme-value test.
StyleParams Defaults(int style) { return ParameterModel::ParamDefaults()[style]; }
StyleParams Minimum(int style) {
  StyleParams p{};
  for (int i = 0; i < 5; ++i) p[i] = Style(style).params[i].min;
  return p;
}
StyleParams Maximum(int style) {
  StyleParams p{};
  for (int i = 0; i < 5; ++i) p[i] = Style(style).params[i].max;
  return p;
}

// The built-in brushes are made from a default ParameterModel, so every helper run paints with the
// same brushes.
std::vector<Bitmap> BuiltInBrushes() { return BrushPictureBrushes(ParameterModel()); }

// Mirrors the driver's setup: the area is reduced by d into S, the canvas C starts as a copy of S,
// and the painting is drawn from them; for the 64 x 48 fixture and d = 7, S is 9 x 6.
BrushPictureResult RunPainting4(const Bitmap& area, int d, const StyleParams& p, RunContext& ctx,
                                bool startFromSource = true, const Bitmap* drawing = nullptr) {
  const std::vector<Bitmap> brushes = BuiltInBrushes();
  // The max with 1 keeps S non-empty when the area is smaller than d, e.g. a 2 x 3 area with d = 7
  // gives 1 x 1.
  Bitmap S(std::max(1, area.width() / d), std::max(1, area.height() / d));
  BilinearStretch(area, S);
  Bitmap C = S;
  BrushPictureSetup setup;
  setup.brushes = brushes;
  setup.startFromSource = startFromSource;
  // Only a pointer is stored, so the area and drawing must outlive the call.
  setup.area = &area;
  setup.drawing = drawing;
  // The fifth argument is the preview flag; the preview test below passes true.
  return DrawBrushPicturePainting(S, C, p, d, false, setup, ctx);
}

// ---- Stroke geometry ----

TEST(FillStrokeRect, CornersAndBoxOfHandWorkedRectangles) {
  // length 8, width 4 around (10, 10): h = sqrt(20), h cos g = 4, h sin g = 2.
  struct Case {
    double angle;
    std::array<PixelPoint, 4> corners;
    StrokeBox box;
  };
  // At 0 degrees the corners are 10 minus and plus 4 along x and 10 minus and plus 2 along y; at
  // 90 the half length runs along y; at 180 the box is the same but the corners come in reverse
  // order.
  const Case cases[] = {
      {0, {{{6, 8}, {14, 8}, {14, 12}, {6, 12}}}, {6, 14, 8, 12}},
      {90, {{{12, 6}, {12, 14}, {8, 14}, {8, 6}}}, {8, 12, 6, 14}},
      {180, {{{14, 12}, {6, 12}, {6, 8}, {14, 8}}}, {6, 14, 8, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const auto corners = StrokeCorners(10, 10, 8, 4, c.angle);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(corners[i].x, c.corners[i].x) << i;
      EXPECT_EQ(corners[i].y, c.corners[i].y) << i;
    }
    // A 21 x 21 canvas holds every box whole, so no clipping interferes with the check.
    Bitmap b = Bitmap::Filled(21, 21, kWhite);
    const StrokeBox box = FillStrokeRect(10, 10, 8, 4, c.angle, b, RgbColour(9, 8, 7));
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.bottom, c.box.bottom);
    // Fill and outline cover the box exactly (both ends included).
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 21; ++x) {
        const bool inside = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
        EXPECT_EQ(b.colourAt(x, y), inside ? RgbColour(9, 8, 7) : kWhite) << x << "," << y;
      }
  }
  // 45 degrees, length 10, width 2: half sides Round(12 * 0.7071) >> 1 = 8 >> 1 = 4.
  Bitmap b = Bitmap::Filled(30, 30, kWhite);
  const StrokeBox box = FillStrokeRect(15, 15, 10, 2, 45, b, kBlack);
  // 11 = 15 - 4 and 19 = 15 + 4 on both axes, since at 45 degrees both half sides are 4.
  EXPECT_EQ(box.left, 11);
  EXPECT_EQ(box.right, 19);
  EXPECT_EQ(box.top, 11);
  EXPECT_EQ(box.bottom, 19);
}

TEST(FillStrokeRect, PaintsExactlyTheCanvasPolygonWithItsOutline) {
  // Random rectangles, many reaching past the edges, against the canvas polygon of the
  // same corners with a solid brush and a solid width-1 pen.
  RandomGenerator g(11);
  for (int trial = 0; trial < 4000; ++trial) {
    // Centres may fall up to 20 pixels left of and 16 above the 61 x 47 bitmap, and sizes reach
    // past it, so the edge clipping is exercised.
    const double x = g.Random(100) - 20, y = g.Random(80) - 16;
    const double length = g.Random(70) + 1, width = g.Random(50) + 1;
    const double angle = g.Random(360);
    const ColourValue colour = RgbColour(g.Random(256), 77, 5);
    Bitmap fast = Bitmap::Filled(61, 47, kWhite);
    FillStrokeRect(x, y, length, width, angle, fast, colour);
    // The reference path: the same four corners drawn as a canvas polygon with a solid brush and a
    // solid width-1 pen.
    Bitmap canvasBitmap = Bitmap::Filled(61, 47, kWhite);
    Canvas canvas(canvasBitmap);
    canvas.pen = {colour, 1, PenStyle::Solid};
    canvas.brush = {colour, BrushStyle::Solid};
    canvas.polygon(StrokeCorners(x, y, length, width, angle));
    // Bitwise equality: every pixel must match, not only the colours inside the box.
    ASSERT_EQ(fast, canvasBitmap) << x << " " << y << " " << length << " " << width << " " << angle;
  }
}

TEST(FillStrokeRect, ClippedFillTouchesOnlyTheClipAndPaintsThePolygonThere) {
  // Rectangles far larger than the clip (one column, one row or a small corner of the
  // bitmap) as well as small ones: inside the clip the canvas polygon, outside it nothing.
  RandomGenerator g(12);
  // Clip sizes: one column, one row, a 9 x 7 corner and the whole bitmap, used in turn by trial %
  // 4.
  const std::array<std::pair<int, int>, 4> clips{{{1, 47}, {61, 1}, {9, 7}, {61, 47}}};
  for (int trial = 0; trial < 4000; ++trial) {
    const auto [clipWidth, clipHeight] = clips[trial % clips.size()];
    const double x = g.Random(100) - 20, y = g.Random(80) - 16;
    // Even trials use sizes up to 700 x 400, far past the bitmap, so the clip must cut large
    // polygons.
    const double length = g.Random(trial % 2 == 0 ? 700 : 70) + 1;
    const double width = g.Random(trial % 2 == 0 ? 400 : 50) + 1;
    const double angle = g.Random(360);
    const ColourValue colour = RgbColour(g.Random(256), 77, 5);
    Bitmap clipped = Bitmap::Filled(61, 47, kWhite);
    FillStrokeRect(x, y, length, width, angle, clipped, colour, clipWidth, clipHeight);
    Bitmap canvasBitmap = Bitmap::Filled(61, 47, kWhite);
    Canvas canvas(canvasBitmap);
    canvas.pen = {colour, 1, PenStyle::Solid};
    canvas.brush = {colour, BrushStyle::Solid};
    canvas.polygon(StrokeCorners(x, y, length, width, angle));
    for (int py = 0; py < 47; ++py)
      for (int px = 0; px < 61; ++px) {
        // The clip is measured from the top-left corner; pixels outside it must stay white.
        const bool inside = px < clipWidth && py < clipHeight;
        ASSERT_EQ(clipped.colourAt(px, py), inside ? canvasBitmap.colourAt(px, py) : kWhite)
            << px << "," << py << " of " << x << " " << y << " " << length << " " << width << " "
            << angle << " clip " << clipWidth << "x" << clipHeight;
      }
  }
}

TEST(PaintBrushStroke, CompositesTheRecolouredBrushByItsScaledAlpha) {
  Bitmap brush(2, 1, PixelFormat::Bgra32);  // black, alpha 255 and 128
  brush.pixel(0, 0)[3] = 255;
  brush.pixel(1, 0)[3] = 128;
  const ColourValue colour = RgbColour(200, 100, 50);
  struct Case {
    int blending;
    std::array<int, 3> opaque, half;  // red, green, blue at (1, 1) and (2, 1)
  };
  // channel = ((255 - A) * 100 + colour * A) div 255, A = alpha * (255 - blending) div 255.
  const Case cases[] = {{0, {200, 100, 50}, {150, 100, 74}}, {51, {180, 100, 60}, {140, 100, 80}}};
  // Worked case, blending 0: A = 255 gives the colour itself; A = 128 gives red (127 * 100 + 200 *
  // 128) div 255 = 150 and blue (12700 + 6400) div 255 = 74. With blending 51, A = 255 * 204 div
  // 255 = 204 and red = (5100 + 40800) div 255 = 180.
  for (const Case& c : cases)
    for (bool fast : {true, false}) {
      SCOPED_TRACE(c.blending);
      Bitmap target = Bitmap::Filled(5, 3, RgbColour(100, 100, 100));
      PaintBrushStroke(2.7, 1.2, 2.9, 1.5, 0.4, target, colour, brush, c.blending, fast);
      const uint8_t* a = target.pixel(1, 1);
      const uint8_t* h = target.pixel(2, 1);
      // Pixel bytes are stored blue, green, red, so they are reversed to compare as red, green,
      // blue.
      EXPECT_EQ((std::array<int, 3>{a[2], a[1], a[0]}), c.opaque) << fast;
      EXPECT_EQ((std::array<int, 3>{h[2], h[1], h[0]}), c.half) << fast;
      int changed = 0;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) changed += target.colourAt(x, y) != RgbColour(100, 100, 100);
      // The 2 x 1 brush centred at (2.7, 1.2) must land on exactly the two pixels checked above.
      EXPECT_EQ(changed, 2);
    }
  // Less than a pixel long or wide: nothing is painted.
  Bitmap target = Bitmap::Filled(5, 3, kWhite);
  // A length of 0.9 is under one pixel, so the stroke is skipped.
  PaintBrushStroke(2, 1, 0.9, 3, 0, target, colour, brush, 0, true);
  EXPECT_EQ(target, Bitmap::Filled(5, 3, kWhite));
}

TEST(StrokeSvgLine, WritesThePolygonWithItsColourAndOpacity) {
  StrokeRecord s;
  s.x = 5, s.y = 5, s.length = 4, s.width = 2, s.angle = 0, s.scale = 2;
  s.colour = static_cast<int32_t>(RgbColour(200, 100, 50));
  // Scale 2 doubles position and size: x 5 to 10, length 4 to 8, width 2 to 4.
  const StrokeRecord full = StrokeAtFullScale(s);
  EXPECT_EQ(full.x, 10);
  EXPECT_EQ(full.length, 8);
  EXPECT_EQ(full.width, 4);
  // These are the corners of the first FillStrokeRect case; blending 0 gives opacity 1.
  EXPECT_EQ(StrokeSvgLine(full, 0),
            "<polygon points=\"6,8,14,8,14,12,6,12\" style=\"fill:rgb(200,100,50)\" "
            "fill-opacity=\"1\" />");
  // o = Round((255 - P4) / 255 * 100) / 100.
  const std::pair<int, const char*> opacities[] = {{128, "0.5"}, {255, "0"},    {1, "1"},
                                                   {30, "0.88"}, {200, "0.22"}, {229, "0.1"}};
  // Worked values: 128 gives 127 / 255 * 100 = 49.8, rounded to 50, so 0.5; 229 gives 10.2, so 0.1
  // without a trailing zero; 1 gives 99.6, rounded to 100, so "1".
  for (const auto& [blending, text] : opacities) {
    const std::string line = StrokeSvgLine(full, blending);
    // Only the opacity at the end of the line is checked for these blendings.
    EXPECT_NE(line.find(std::string("fill-opacity=\"") + text + "\" />"), std::string::npos)
        << blending << ": " << line;
  }
}

// ---- Painting 4 ----

TEST(Painting4, IterationCount) {
  // Hand-worked counts for a few sizes and reductions; (1, 1, 1, 0) shows that a zero last
  // argument still gives one iteration.
  EXPECT_EQ(BrushPictureIterations(31, 31, 7, 25), 84);
  EXPECT_EQ(BrushPictureIterations(1, 1, 1, 0), 1);
  EXPECT_EQ(BrushPictureIterations(571, 428, 7, 25), 1326);
  EXPECT_EQ(BrushPictureIterations(64, 48, 1, 25), 22);
}

TEST(Painting4, FromTheSourceRefinesTheScaleFromFiveDownToOne) {
  const Bitmap area = reference::SampleFixture();
  RandomGenerator g(3);
  TestRun ctx(RunKind::Full, g);
  const BrushPictureResult r = RunPainting4(area, 7, Defaults(kPainting4), ctx);
  ASSERT_FALSE(r.strokes.empty());
  // (100 - k*100 div K) div 20 is 5 at k = 0, so the reduced copy is redone at 1/5 at once.
  EXPECT_EQ(r.strokes.front().scale, 5);
  EXPECT_EQ(r.strokes.back().scale, 1);
  // The scale may stay level or fall between strokes but never rise.
  for (size_t i = 1; i < r.strokes.size(); ++i)
    EXPECT_LE(r.strokes[i].scale, r.strokes[i - 1].scale);
  // F is (d + d W) x (d + d H) for the first reduction: 7 + 7 * 9, 7 + 7 * 6.
  EXPECT_EQ(r.painting.width(), 70);
  EXPECT_EQ(r.painting.height(), 49);
  // The first progress report opens the run with a total of 100.
  EXPECT_EQ(ctx.reports.front(), (std::array<int32_t, 4>{0, 100, 1, 1}));
}

// Over an existing drawing the reduction is 1, so F is 1 + 64 by 1 + 48 = 65 x 49.
TEST(Painting4, OverTheDrawingWorksAtScaleOneAndNeverRescales) {
  const Bitmap area = reference::SampleFixture();
  const Bitmap drawing = Bitmap::Filled(64, 48, RgbColour(10, 200, 30));
  RandomGenerator g(3);
  TestRun ctx(RunKind::Full, g);
  const BrushPictureResult r = RunPainting4(area, 1, Defaults(kPainting4), ctx, false, &drawing);
  ASSERT_FALSE(r.strokes.empty());
  for (const StrokeRecord& s : r.strokes) EXPECT_EQ(s.scale, 1);
  EXPECT_EQ(r.painting.width(), 65);
  EXPECT_EQ(r.painting.height(), 49);

  // With P3 = 0 there are K = 1 iterations and the canvas is the source until F is first
  // stretched back into it, so nothing is painted: F is the drawing plus a row and a
  // column of the canvas colour.
  StyleParams p = Defaults(kPainting4);
  // p[2] is P3.
  p[2] = 0;
  RandomGenerator g2(3);
  TestRun none(RunKind::Full, g2);
  const BrushPictureResult idle = RunPainting4(area, 1, p, none, false, &drawing);
  EXPECT_TRUE(idle.strokes.empty());
  for (int y = 0; y < 49; ++y)
    for (int x = 0; x < 65; ++x)
      ASSERT_EQ(idle.painting.colourAt(x, y), x < 64 && y < 48 ? RgbColour(10, 200, 30) : kWhite)
          << x << "," << y;
}

TEST(Painting4, StopKeepsTheStrokesSoFarAndClosesTheProgress) {
  const Bitmap area = reference::SampleFixture();
  RandomGenerator g(3);
  TestRun full(RunKind::Full, g);
  const size_t all = RunPainting4(area, 7, Defaults(kPainting4), full).strokes.size();
  RandomGenerator g2(3);
  TestRun stopped(RunKind::Full, g2);
  // Half the pumps of the full run with the same seed stops the run part-way, after some strokes
  // are made.
  stopped.stopAtPump = full.pumps / 2;
  const BrushPictureResult r = RunPainting4(area, 7, Defaults(kPainting4), stopped);
  EXPECT_GT(r.strokes.size(), 0u);
  EXPECT_LT(r.strokes.size(), all);
  // Report 101 of 100 closes the progress, as at the end of a completed run.
  EXPECT_EQ(stopped.reports.back(), (std::array<int32_t, 4>{101, 100, 1, 1}));
  EXPECT_FALSE(stopped.Processing);
  EXPECT_LE(stopped.pumps, full.pumps / 2);
}

TEST(Painting4, PreviewWithTheParametersWindowHiddenStopsAtOnce) {
  const Bitmap area = reference::SampleFixture();
  // C is left blank, since the run is expected to stop before painting.
  Bitmap S(9, 6), C(9, 6);
  BilinearStretch(area, S);
  const std::vector<Bitmap> brushes = BuiltInBrushes();
  BrushPictureSetup setup;
  setup.brushes = brushes;
  setup.area = &area;
  RandomGenerator g(3);
  // With ForPreview clear, a preview run sets StopRequested and makes no strokes.
  RunContext ctx(g);  // ForPreview clear
  const BrushPictureResult r =
      DrawBrushPicturePainting(S, C, Defaults(kPainting4), 7, true, setup, ctx);
  EXPECT_TRUE(ctx.StopRequested);
  EXPECT_TRUE(r.strokes.empty());
}

// ---- Painting 11 ----

TEST(Painting11, StampSizePerLevel) {
  struct Case {
    int level;
    bool ticked;
    double vBefore, vAfter;
    int size;
  };
  // minSize 25, maxSize 205.
  const Case cases[] = {
      {1000, false, 205, 205, 410},   {999, false, 205, 205, 410},   {1000, true, 205, 205, 230},
      {998, false, 205, 205, 230},    {900, false, 205, 102.5, 127},  // Round(102.5) = 102
      {950, false, 51.25, 51.25, 76}, {0, false, 3, 1.5, 27},         // Round(1.5) = 2
  };
  // Worked sizes: most rows give minSize plus the rounded v, 25 + 205 = 230, 25 + 102 = 127, 25 +
  // 51 = 76 and 25 + 2 = 27; levels 1000 and 999 unticked give twice maxSize, 410. Round halves to
  // even, so 102.5 becomes 102 and 1.5 becomes 2.
  for (const Case& c : cases) {
    double v = c.vBefore;
    EXPECT_EQ(BrushSheetStampSize(c.level, v, 25, 205, c.ticked), c.size) << c.level;
    // v is passed by reference, and at levels 900 and 0 the call halves it.
    EXPECT_EQ(v, c.vAfter) << c.level;
  }
  double v = 10;
  // 2 * 300 = 600 is capped at 512.
  EXPECT_EQ(BrushSheetStampSize(1000, v, 300, 300, false), 512);  // 2 * 300 limited to 512
  v = 0;
  // With v = 0 the size is minSize alone.
  EXPECT_EQ(BrushSheetStampSize(500, v, 40, 60, false), 40);
}

TEST(Painting11, PremultipliedDrawing) {
  Bitmap target = Bitmap::Filled(3, 2, RgbColour(100, 100, 100));
  Bitmap stamp(2, 2, PixelFormat::Bgra32);
  uint8_t* p = stamp.pixel(0, 0);
  p[0] = 50, p[1] = 50, p[2] = 50, p[3] = 128;
  p = stamp.pixel(1, 0);
  p[0] = 0, p[1] = 10, p[2] = 255, p[3] = 255;
  // At y = -1 only the stamp's second row is on the target, and that row is black with alpha 0.
  DrawPremultiplied(target, 1, -1, stamp);  // only the stamp's second row lands: nothing
  EXPECT_EQ(target, Bitmap::Filled(3, 2, RgbColour(100, 100, 100)));
  DrawPremultiplied(target, 1, 0, stamp);
  EXPECT_EQ(target.colourAt(0, 0), RgbColour(100, 100, 100));
  // 50 + 100 * 127 div 255 = 99
  EXPECT_EQ(target.colourAt(1, 0), RgbColour(99, 99, 99));
  // Full alpha replaces the pixel with the stamp colour (bytes blue 0, green 10, red 255).
  EXPECT_EQ(target.colourAt(2, 0), RgbColour(255, 10, 0));
  EXPECT_EQ(target.colourAt(1, 1), RgbColour(100, 100, 100));  // alpha 0, black: unchanged

  Bitmap sheet = Bitmap::Filled(2, 1, RgbColour(200, 100, 0), PixelFormat::Bgra32);
  sheet.pixel(1, 0)[3] = 51;
  PremultiplyAlpha(sheet);
  EXPECT_EQ(sheet.colourAt(0, 0), RgbColour(200, 100, 0));
  // Alpha 51 scales each channel by 51 / 255: 200 to 40, 100 to 20.
  EXPECT_EQ(sheet.colourAt(1, 0), RgbColour(40, 20, 0));
}

// Loads the three repository brush sheets and premultiplies each once. The set holds pointers to
// the members, so a Sheets must stay in place while its set is used.
struct Sheets {
  Bitmap def, cross, pastel;
  BrushSheetSet set;
  Sheets()
      : def(RepositoryBitmap(RepositoryPicture::DefaultBrushes)),
        cross(RepositoryBitmap(RepositoryPicture::CrosshatchBrushes)),
        pastel(RepositoryBitmap(RepositoryPicture::PastelBrushes)) {
    for (Bitmap* b : {&def, &cross, &pastel}) PremultiplyAlpha(*b);
    set.defaultBrushes = &def;
    set.crosshatchBrushes = &cross;
    set.pastelBrushes = &pastel;
  }
};

Bitmap RunPainting11(const Bitmap& source, const StyleParams& p, uint32_t seed, RunContext& ctx,
                     const BrushSheetSet& sheets, Bitmap canvas = {}) {
  BrushSheetSetup setup;
  setup.sheets = sheets;
  setup.seed = seed;
  // startFromSource is read while the canvas is still empty, before it is replaced by the source.
  setup.startFromSource = canvas.empty();
  if (canvas.empty()) canvas = source;
  DrawBrushSheetPainting(source, canvas, p, setup, ctx);
  return canvas;
}

// Sum of absolute differences over the first three bytes of each pixel, with alpha ignored; both
// bitmaps must be the same size.
int64_t DistanceToSource(const Bitmap& a, const Bitmap& s) {
  int64_t d = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int c = 0; c < 3; ++c) d += std::abs(a.pixel(x, y)[c] - s.pixel(x, y)[c]);
  return d;
}

TEST(Painting11, SeedDecidesTheResultAndStampsBringTheCanvasCloser) {
  const Sheets sheets;
  const Bitmap source = reference::SampleFixture();
  RandomGenerator g(1);
  // One context serves every run, so the result depends on the seed in the setup, not on g.
  RunContext ctx(g);
  const Bitmap a = RunPainting11(source, Defaults(kPainting11), 17, ctx, sheets.set);
  const Bitmap b = RunPainting11(source, Defaults(kPainting11), 17, ctx, sheets.set);
  const Bitmap c = RunPainting11(source, Defaults(kPainting11), 18, ctx, sheets.set);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  const Bitmap white = Bitmap::Filled(64, 48, kWhite);
  // The painting must be less than half as far from the source as a plain white canvas.
  EXPECT_LT(DistanceToSource(a, source), DistanceToSource(white, source) / 2);
  // A canvas already equal to the source gains nothing from any stamp and stays as it is.
  const Bitmap kept = RunPainting11(source, Defaults(kPainting11), 17, ctx, sheets.set, source);
  EXPECT_EQ(kept, source);
}

TEST(Painting11, StopWhileTheContourLayerIsMadeLeavesTheFilledCanvas) {
  const Sheets sheets;
  const Bitmap source = reference::SampleFixture();
  RandomGenerator g(1);
  TestRun ctx(RunKind::Full, g);
  ctx.stopAtReport = 3;  // Progress(0, 1000) then the contour layer's rows
  const Bitmap drawn = RunPainting11(source, Defaults(kPainting11), 5, ctx, sheets.set);
  // Stopping at the third report leaves only the white fill of the canvas.
  EXPECT_EQ(drawn, Bitmap::Filled(64, 48, kWhite));
}

// ---- Both styles ----

TEST(BrushSheets, ExtremeParametersOnAwkwardSizes) {
  const Sheets sheets;
  const Bitmap area = reference::SampleFixture();
  // Sizes include 1 x 1 and strips, where W or H would be zero without the max with 1.
  for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {7, 5}, {31, 2}, {141, 97}}) {
    Bitmap source(w, h);
    BilinearStretch(area, source);
    for (const StyleParams& p : {Minimum(kPainting4), Maximum(kPainting4)}) {
      if (w > 100 && p == Maximum(kPainting4)) continue;  // 1786 tries per stroke: too long
      for (int d : {1, 7}) {
        RandomGenerator g(1);
        RunContext ctx(g);
        // With d = 7 the run starts from the source; with d = 1 it paints over the source used as
        // the drawing.
        const BrushPictureResult r = RunPainting4(source, d, p, ctx, d == 7, &source);
        const int W = std::max(1, w / d), H = std::max(1, h / d);
        // The painting is d + d * W wide, e.g. 7 + 7 * 4 = 35 for the 31-wide source.
        EXPECT_EQ(r.painting.width(), d + d * W) << w << "x" << h;
        EXPECT_EQ(r.painting.height(), d + d * H) << w << "x" << h;
      }
    }
    for (const StyleParams& p : {Minimum(kPainting11), Maximum(kPainting11)}) {
      RandomGenerator g(1);
      RunContext ctx(g);
      const Bitmap drawn = RunPainting11(source, p, 3, ctx, sheets.set);
      EXPECT_TRUE(drawn.sameSize(source)) << w << "x" << h;
    }
  }
}

TEST(BrushSheetsReferences, DefaultsOnTheSampleFixture) {
  const Bitmap fixture = reference::SampleFixture();
  {
    RandomGenerator g(1);
    RunContext ctx(g);
    const BrushPictureResult r = RunPainting4(fixture, 7, Defaults(kPainting4), ctx);
    reference::ExpectMatchesReference(r.painting, "style7_defaults");
  }
  {
    const Sheets sheets;
    RandomGenerator g(1);
    RunContext ctx(g);
    reference::ExpectMatchesReference(
        RunPainting11(fixture, Defaults(kPainting11), 1, ctx, sheets.set), "style30_defaults");
  }
}

// ---- Drivers, the stroke store and the SVG export ----

RunResult Draw(Workspace& ws, ParameterModel& model, RunContext& ctx, int style) {
  // The driver picks the style from the model, records history and runs silently.
  model.CurrentStyle = style;
  History history;
  DrawingRunOptions options;
  options.RecordHistory = true;
  ws.SilentMode = true;
  return RunDrawing(ws, model, history, ctx, options);
}

// Splits an SVG polygon line into its numbers; false when the line is not exactly the form.
bool ParsePolygon(const std::string& line, std::array<int, 8>& points, std::array<int, 3>& rgb,
                  std::string& opacity) {
  // 16 bytes hold the 15 characters allowed by %15 and the terminator.
  char opacityText[16] = {};
  // used stays -1 when the scan stops before %n, so a short match fails the size check.
  int used = -1;
  const int n =
      std::sscanf(line.c_str(),
                  "<polygon points=\"%d,%d,%d,%d,%d,%d,%d,%d\" style=\"fill:rgb(%d,%d,%d)\" "
                  "fill-opacity=\"%15[0-9.]\" />%n",
                  &points[0], &points[1], &points[2], &points[3], &points[4], &points[5],
                  &points[6], &points[7], &rgb[0], &rgb[1], &rgb[2], opacityText, &used);
  opacity = opacityText;
  // %n is not counted, so 12 conversions plus used equal to the line length mean nothing trails
  // the polygon.
  return n == 12 && used == static_cast<int>(line.size());
}

TEST(Painting4Run, RecordsTheStrokesAndExportsOnePolygonEach) {
  PaintingStrokeStore& store = PaintingStrokes();
  ClearPaintingStrokes();
  Workspace ws;
  ws.Source = reference::SampleFixture();
  ws.UpdateSizes();
  ws.StartFromSource = true;
  ParameterModel model;
  // P4 = 128 gives opacity 0.5, as in the StrokeSvgLine cases.
  model.ParamValues[kPainting4][3] = 128;  // opacity 0.5
  RandomGenerator g(1);
  TestRun ctx(RunKind::Full, g);
  ASSERT_EQ(Draw(ws, model, ctx, kPainting4).status, RunStatus::Completed);
  EXPECT_EQ(ws.Drawing.width(), 64);
  EXPECT_EQ(ws.Drawing.height(), 48);
  EXPECT_TRUE(ws.StartFromSource);
  EXPECT_TRUE(store.ExportIconsVisible);
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{101, 100, 1, 1}));

  // The drawing is the painting cut to the source size.
  RandomGenerator g2(1);
  TestRun direct(RunKind::Full, g2);
  // A direct run with the same seed and parameters gives the strokes and painting the driver made.
  const BrushPictureResult expected =
      RunPainting4(ws.Source, 7, model.ParamValues[kPainting4], direct);
  ASSERT_EQ(store.HdStrokeList.size(), expected.strokes.size());
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(ws.Drawing.colourAt(x, y), expected.painting.colourAt(x, y)) << x << "," << y;

  // The SVG document: root element, one polygon per stroke with its full-scale corners.
  std::istringstream svg(StrokeSvgDocument(64, 48));
  std::string line;
  std::getline(svg, line);
  EXPECT_EQ(line, "<svg xmlns=\"http://www.w3.org/2000/svg\" height=\"48\" width=\"64\">");
  for (const StrokeRecord& stroke : store.HdStrokeList) {
    ASSERT_TRUE(std::getline(svg, line));
    std::array<int, 8> points{};
    std::array<int, 3> rgb{};
    std::string opacity;
    ASSERT_TRUE(ParsePolygon(line, points, rgb, opacity)) << line;
    const StrokeRecord full = StrokeAtFullScale(stroke);
    const auto corners = StrokeCorners(full.x, full.y, full.length, full.width, full.angle);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(points[2 * i], corners[i].x);
      EXPECT_EQ(points[2 * i + 1], corners[i].y);
    }
    // The corners lie round the stroke's centre at full scale.
    EXPECT_LE(std::abs(points[0] + points[4] - 2 * full.x), 1);
    const ColourValue colour = static_cast<ColourValue>(stroke.colour);
    EXPECT_EQ(rgb, (std::array<int, 3>{RedOf(colour), GreenOf(colour), BlueOf(colour)}));
    EXPECT_EQ(opacity, "0.5");
  }
  ASSERT_TRUE(std::getline(svg, line));
  EXPECT_EQ(line, "</svg>");
  EXPECT_FALSE(std::getline(svg, line));

  // A run over the drawing appends; a run from the source replaces.
  const size_t first = store.HdStrokeList.size();
  ws.StartFromSource = false;
  // EraseBackground with StartFromSource false makes the run paint over the current drawing.
  model.Options.EraseBackground = true;
  RandomGenerator g3(1);
  TestRun again(RunKind::Full, g3);
  ASSERT_EQ(Draw(ws, model, again, kPainting4).status, RunStatus::Completed);
  EXPECT_GT(store.HdStrokeList.size(), first);
  EXPECT_EQ(store.SvgMemo.size(), store.HdStrokeList.size());
  for (size_t i = first; i < store.HdStrokeList.size(); ++i)
    EXPECT_EQ(store.HdStrokeList[i].scale, 1);
  EXPECT_TRUE(ws.StartFromSource);  // the driver sets it again
  model.Options.EraseBackground = false;
  RandomGenerator g4(1);
  TestRun fresh(RunKind::Full, g4);
  ASSERT_EQ(Draw(ws, model, fresh, kPainting4).status, RunStatus::Completed);
  // A run from the source with the same seed replaces the list with the same number of strokes as
  // the first run.
  EXPECT_EQ(store.HdStrokeList.size(), first);
  EXPECT_EQ(store.SvgMemo.size(), first);
}

TEST(Painting4Run, CancelledRunStillFillsTheStrokeListAndTheSvgLines) {
  PaintingStrokeStore& store = PaintingStrokes();
  ClearPaintingStrokes();
  Workspace ws;
  ws.Source = reference::SampleFixture();
  ws.UpdateSizes();
  ParameterModel model;
  RandomGenerator g(1);
  TestRun ctx(RunKind::Full, g);
  // Stopping at pump 300 cancels the run after some strokes are stored.
  ctx.stopAtPump = 300;
  EXPECT_EQ(Draw(ws, model, ctx, kPainting4).status, RunStatus::Stopped);
  EXPECT_FALSE(store.HdStrokeList.empty());
  EXPECT_EQ(store.SvgMemo.size(), store.HdStrokeList.size());
  EXPECT_EQ(ws.Drawing.width(), 64);
}

TEST(Painting4Run, ReplayRepaintsTheStrokesAtTheAskedScale) {
  ClearPaintingStrokes();
  Workspace ws;
  ws.Source = reference::SampleFixture();
  ws.UpdateSizes();
  ParameterModel model;
  RandomGenerator g(1);
  TestRun ctx(RunKind::Full, g);
  ASSERT_EQ(Draw(ws, model, ctx, kPainting4).status, RunStatus::Completed);
  model.CanvasColour = RgbColour(1, 2, 3);
  TestRun replay(RunKind::Full, g);
  ReplayStrokesHd(2.5, ws, model, replay);
  // Scale 2.5 on the 64 x 48 source gives 160 x 120.
  EXPECT_EQ(ws.Drawing.width(), 160);
  EXPECT_EQ(ws.Drawing.height(), 120);
  EXPECT_EQ(ws.DrawingWidth, 160);
  // The first report counts the strokes to replay.
  EXPECT_EQ(replay.reports.front(),
            (std::array<int32_t, 4>{0, static_cast<int32_t>(PaintingStrokes().HdStrokeList.size()),
                                    1, 1}));
  EXPECT_EQ(replay.reports.back(), (std::array<int32_t, 4>{101, 100, 1, 1}));
  EXPECT_FALSE(replay.Processing);

  // An empty list gives the canvas colour at the asked size.
  ClearPaintingStrokes();
  TestRun empty(RunKind::Full, g);
  // An empty list at scale 1.5 gives a 96 x 72 canvas-coloured drawing.
  ReplayStrokesHd(1.5, ws, model, empty);
  EXPECT_EQ(ws.Drawing, Bitmap::Filled(96, 72, RgbColour(1, 2, 3)));
}

TEST(Painting11Run, DrawsOnTheSourceSizeAndHandsOver) {
  Workspace ws;
  ws.Source = reference::SampleFixture();
  ws.UpdateSizes();
  ParameterModel model;
  RandomGenerator g(1);
  TestRun ctx(RunKind::Full, g);
  ASSERT_EQ(Draw(ws, model, ctx, kPainting11).status, RunStatus::Completed);
  EXPECT_TRUE(ws.Drawing.sameSize(ws.Source));
  EXPECT_NE(ws.Drawing, ws.Source);
  // Painting 11's opening report ends in 2, where Painting 4's ends in 1.
  EXPECT_EQ(ctx.reports.front(), (std::array<int32_t, 4>{0, 100, 1, 2}));
  EXPECT_LT(DistanceToSource(ws.Drawing, ws.Source),
            DistanceToSource(Bitmap::Filled(64, 48, kWhite), ws.Source) / 2);
}

// A run the caller seeded (velloria-cli --seed) repeats exactly; the clock seeds the others.
TEST(Painting11Run, SeededRunsRepeat) {
  Bitmap drawings[2];
  for (Bitmap& drawing : drawings) {
    Workspace ws;
    ws.Source = reference::SampleFixture();
    ws.UpdateSizes();
    ParameterModel model;
    model.CurrentStyle = kPainting11;
    History history;
    // No generator is given here; options.Seed alone must make both runs the same.
    RunContext ctx;
    DrawingRunOptions options;
    options.Seed = 77;
    ASSERT_EQ(RunDrawing(ws, model, history, ctx, options).status, RunStatus::Completed);
    drawing = ws.Drawing;
  }
  EXPECT_EQ(drawings[0], drawings[1]);
}

TEST(BrushSheetsPreview, PaintsTheCropAndLowersParameterOne) {
  const Bitmap crop = PreviewCrop(reference::SampleFixture(), PreviewView{});
  for (int style : {kPainting4, kPainting11}) {
    SCOPED_TRACE(style);
    Workspace ws;
    ParameterModel model;
    model.CurrentStyle = style;
    // P1 = 200 is above P2 = 80, so the preview must lower P1.
    if (style == kPainting4) model.ParamValues[style][0] = 200;  // above P2 = 80
    RandomGenerator g(1);
    RunContext ctx(g);
    PreviewState state;
    DrawPreviewRegion(crop, crop, ws, model, ctx, state);
    if (style == kPainting4) {
      EXPECT_EQ(model.ParamValues[style][0], 80);
    }
    EXPECT_TRUE(state.result.sameSize(crop));
    // The preview result is kept as the base as well.
    EXPECT_EQ(state.result, state.base);
    EXPECT_NE(state.result, crop);
  }
}

}  // namespace
}  // namespace velloria
