#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/canvas.h"
#include "imaging/resample.h"
#include "reference_images.h"
#include "styles/bristle_brush_painting.h"
#include "styles/brushstroke_painting.h"
#include "styles/paint_gradient.h"
#include "styles/watercolour_painting.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

constexpr int kPainting2 = 5;
constexpr int kPainting9 = 27;
constexpr int kPainting10 = 28;

StyleParams Defaults(int style) {
  StyleParams p{};
  for (int i = 0; i < 5; ++i) p[i] = Style(style).params[i].defaultValue;
  return p;
}

Bitmap Fixture(int width, int height) {
  Bitmap fixture(width, height);
  BilinearStretch(RepositoryBitmap(RepositoryPicture::SampleSource), fixture);
  return fixture;
}

// The `done` of the last progress report, -1 without any.
int32_t LastDone(const TestRun& run) { return run.reports.empty() ? -1 : run.reports.back()[0]; }

// The first picture a preview showed, empty without any.
Bitmap FirstLiveView(const TestRun& run) {
  return run.liveViewPictures.empty() ? Bitmap() : run.liveViewPictures.front();
}

const PaperTextures& Paper() {
  static const PaperTextures paper = [] {
    RunContext quiet;
    return LoadPaperTextures(RepositoryBitmap(RepositoryPicture::WatercolorTexture),
                             RepositoryBitmap(RepositoryPicture::ImpastoTexture), quiet);
  }();
  return paper;
}

const Bitmap& Brush3D() { return RepositoryBitmap(RepositoryPicture::ReliefStampBrush); }

// The three styles behind one call: `sheet` is the output (painted over by style 27 when
// startFromSource is false).
Bitmap Paint(int style, const Bitmap& source, const StyleParams& p, RunContext& ctx,
             Bitmap sheet = {}, bool startFromSource = true, const SelfFinishing& contour = {},
             bool tripled = false) {
  if (style == kPainting2) {
    DrawBrushstrokePainting(source, sheet, p, ctx);
  } else if (style == kPainting9) {
    if (sheet.empty()) sheet = source;
    DrawWatercolourPainting(source, sheet, p, startFromSource, Paper().WatercolorPaper,
                            Paper().WatercolorPaperMean, contour, ctx);
  } else {
    Bitmap s = source;
    DrawBristleBrushPainting(s, sheet, p, Brush3D(), tripled, ctx);
  }
  return sheet;
}

const int kStyles[] = {kPainting2, kPainting9, kPainting10};

// ---- The shared gradient -------------------------------------------------------------

TEST(PaintGradient, SignedLargestChannelAndQuarterTurnedAngle) {
  // 3 x 3 (odd row padding): red 10 along the top row, green 5 down the left column, blue
  // 20 along the bottom row. V: red 16 * 10 = 160, green 3 * 5 - 3 * 5 = 0, blue -16 * 20 =
  // -320, so V = 160 (the signed largest, not the largest magnitude). H: red 3 * 10 - 3 *
  // 10 = 0, green 16 * 5 = 80, blue 3 * 20 - 3 * 20 = 0, so H = 80.
  Bitmap b = Bitmap::Filled(3, 3, kBlack);
  for (int x = 0; x < 3; ++x) b.pixel(x, 0)[2] = 10, b.pixel(x, 2)[0] = 20;
  for (int y = 0; y < 3; ++y) b.pixel(0, y)[1] = 5;
  const PaintGradient g = GradientAt(b, 1, 1);
  EXPECT_EQ(g.v, 160);
  EXPECT_EQ(g.h, 80);
  EXPECT_EQ(g.Strength(), 240);
  EXPECT_DOUBLE_EQ(g.EdgeAngle(), std::atan2(160.0, 80.0) + 1.5707);
  // Every channel negative: the largest is still the least negative one.
  Bitmap flatBelow = Bitmap::Filled(3, 3, kBlack);
  for (int x = 0; x < 3; ++x) flatBelow.setColour(x, 2, RgbColour(1, 2, 3));
  EXPECT_EQ(GradientAt(flatBelow, 1, 1).v, -16);
  EXPECT_EQ(GradientAt(flatBelow, 1, 1).Strength(), 16);
}

// ---- Style 5 --------------------------------------------------------------------------

TEST(Painting2Stamp, MixesByAlphaThenWeighsAndClipsAtTheBorder) {
  // Brush 3 x 2, (blue, green, red, alpha): row 0 (10,20,30,255) (40,50,60,0) (70,80,90,100),
  // row 1 (0,0,0,51) (255,255,255,255) (1,2,3,1). Target (red 50, green 100, blue 200),
  // sw = 40, kw = 215: mix = ((255 - a) T + b a) div 255, T := (215 T + 40 mix) div 255.
  Bitmap brush(3, 2, PixelFormat::Bgra32);
  const uint8_t pixels[2][3][4] = {{{10, 20, 30, 255}, {40, 50, 60, 0}, {70, 80, 90, 100}},
                                   {{0, 0, 0, 51}, {255, 255, 255, 255}, {1, 2, 3, 1}}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) std::memcpy(brush.pixel(x, y), pixels[y][x], 4);
  const ColourValue t = RgbColour(50, 100, 200);

  // At (3, 2) of 5 x 3 only row 0's first two pixels land: the opaque one gives blue
  // (43000 + 400) div 255 = 170, green 22300 div 255 = 87, red 11950 div 255 = 46; the
  // transparent one changes nothing.
  Bitmap a = Bitmap::Filled(5, 3, t);
  StampWeightedAlphaBrush(brush, a, 3, 2, 40, 215);
  Bitmap expectedA = Bitmap::Filled(5, 3, t);
  expectedA.setColour(3, 2, RgbColour(46, 87, 170));
  EXPECT_EQ(a, expectedA);

  // At (-1, 0) brush columns 1 and 2 land on columns 0 and 1. Alpha 100 (70, 80, 90): mix
  // (149, 92, 65), result (192, 98, 52) in blue, green, red; white at alpha 255: (208, 124,
  // 82); alpha 1: (199, 99, 49).
  Bitmap b = Bitmap::Filled(5, 3, t);
  StampWeightedAlphaBrush(brush, b, -1, 0, 40, 215);
  Bitmap expectedB = Bitmap::Filled(5, 3, t);
  expectedB.setColour(1, 0, RgbColour(52, 98, 192));
  expectedB.setColour(0, 1, RgbColour(82, 124, 208));
  expectedB.setColour(1, 1, RgbColour(49, 99, 199));
  EXPECT_EQ(b, expectedB);

  // Alpha 51, black, alone on a 1 x 1 target (brush row 1, column 0 at (0, -1)): mix
  // (160, 80, 40), result (193, 96, 48).
  Bitmap c = Bitmap::Filled(1, 1, t);
  StampWeightedAlphaBrush(brush, c, 0, -1, 40, 215);
  EXPECT_EQ(c.colourAt(0, 0), RgbColour(48, 96, 193));
  StampWeightedAlphaBrush(brush, c, 5, 0, 40, 215);  // wholly outside: nothing
  EXPECT_EQ(c.colourAt(0, 0), RgbColour(48, 96, 193));
}

TEST(Painting2Stamp, WholeRowsGiveTheSameBytesAsSinglePixels) {
  // A 7-pixel row (21 bytes: one 16-byte block and a tail) alternating opaque (blue 10,
  // green 20, red 30) and transparent pixels: the opaque ones give (170, 87, 46) as above on
  // any target colour (50, 100, 200) and the transparent ones leave it.
  Bitmap brush(7, 1, PixelFormat::Bgra32);
  for (int x = 0; x < 7; ++x) {
    const uint8_t px[4] = {static_cast<uint8_t>(x % 2 ? 40 : 10), 20, 30,
                           static_cast<uint8_t>(x % 2 ? 0 : 255)};
    std::memcpy(brush.pixel(x, 0), px, 4);
  }
  const ColourValue t = RgbColour(50, 100, 200);
  Bitmap target = Bitmap::Filled(9, 2, t);
  StampWeightedAlphaBrush(brush, target, 1, 1, 40, 215);
  Bitmap expected = Bitmap::Filled(9, 2, t);
  for (int x = 0; x < 7; x += 2) expected.setColour(1 + x, 1, RgbColour(46, 87, 170));
  EXPECT_EQ(target, expected);
}

// ---- Style 27 -------------------------------------------------------------------------

TEST(WatercolourLightness, LiftDependsOnLightnessAndSaturation) {
  // Grey 128: L = (256 * 240 + 255) div 510 = 120, S = 0. P5 = 0 only converts back:
  // 120 * 255 div 240 = 127.
  uint8_t r = 128, g = 128, b = 128;
  WatercolourLightness(r, g, b, 0);
  EXPECT_EQ(r, 127);
  EXPECT_EQ(g, 127);
  EXPECT_EQ(b, 127);
  // P5 = 100: L += ((120 - 128) div 2 + 480) * 255 div (8162 - 3200) = 121380 div 4962 = 24,
  // grey 144 * 255 div 240 = 153, plus 100 div 5.
  r = g = b = 128;
  WatercolourLightness(r, g, b, 100);
  EXPECT_EQ(r, 173);
  EXPECT_EQ(b, 173);
  // P5 = 255: the divisor is 2, L is capped at 240 (255) and the channel sum stays at 255.
  r = g = b = 128;
  WatercolourLightness(r, g, b, 255);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  // Pure red: L 120, S 240: (-4 - 480 + 480) < 0 gives no lift; back to (255, 0, 0) + 20.
  r = 255, g = 0, b = 0;
  WatercolourLightness(r, g, b, 100);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 20);
  EXPECT_EQ(b, 20);
}

TEST(Painting9, BlobsThatNeverFindAPlaceDrawNothingAndUseOnlyTheirTries) {
  // The sheet equals the source (no white pixel): every try sees d = 0, never above the
  // limit, and no white place, so each blob is abandoned after 10 tries. P1 = 1: 76
  // iterations of 2 blobs (7 x 5 gives b = 1). While j < 12 a try draws x, y and four
  // more pairs (the place is never white): 1 + 10 * 10 draws per blob; later 1 + 10 * 2.
  Bitmap source(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) source.setColour(x, y, RgbColour(20 * x, 30 + 10 * y, 90));
  StyleParams p = Defaults(kPainting9);
  p[0] = 1, p[3] = 0, p[4] = 0;
  RunContext ctx;
  const Bitmap painted = Paint(kPainting9, source, p, ctx, source, false);
  RandomGenerator expected(1969);
  for (int i = 0; i < 12 * 2 * 101 + 64 * 2 * 21; ++i) expected.next();
  EXPECT_EQ(ctx.random().seed(), expected.seed());
  // What remains is the lightness step's HLS round trip (P4 = 0 leaves the contours out).
  Bitmap roundTrip = source;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      uint8_t* q = roundTrip.pixel(x, y);
      WatercolourLightness(q[2], q[1], q[0], 0);
    }
  EXPECT_EQ(painted, roundTrip);
}

TEST(Painting9, StartFromSourceIgnoresP5AndP4ZeroIgnoresTheContourOptions) {
  const Bitmap source = Fixture(40, 30);
  StyleParams p = Defaults(kPainting9);
  p[0] = 1;
  auto paint = [&](const StyleParams& q, bool start, const SelfFinishing& contour) {
    RunContext ctx;
    return Paint(kPainting9, source, q, ctx, Bitmap::Filled(40, 30, RgbColour(90, 80, 70)), start,
                 contour);
  };
  StyleParams dark = p, light = p;
  dark[4] = 0, light[4] = 255;
  EXPECT_EQ(paint(dark, true, {}), paint(light, true, {}));
  EXPECT_NE(paint(dark, false, {}), paint(light, false, {}));

  const Bitmap tile = TextureTile(3);
  SelfFinishing textured;
  textured.SoftenEdges = true;
  textured.Texture = &tile;
  textured.TextureStrength = 100;
  StyleParams noEdges = p;
  noEdges[3] = 0;
  EXPECT_EQ(paint(noEdges, true, {}), paint(noEdges, true, textured));
  EXPECT_NE(paint(p, true, {}), paint(p, true, textured));
}

// ---- Style 28 -------------------------------------------------------------------------

TEST(Painting10, LevelsRunDownToFourTimesP1) {
  // The level reports are Progress(1850 - L, 1850 - F, 1, 1) with F = 4 * P1.
  for (int p1 : {0, 255}) {
    SCOPED_TRACE(p1);
    StyleParams p = Defaults(kPainting10);
    p[0] = p1;
    TestRun ctx;
    Paint(kPainting10, Fixture(40, 30), p, ctx);
    int levelReports = 0;
    int32_t highest = 0;
    for (const auto& [done, total, phase, count] : ctx.reports) {
      if (done == 101 || total == 100 || total == 99) continue;  // start, end, saturation
      ++levelReports;
      EXPECT_EQ(total, 1850 - 4 * p1);
      highest = std::max(highest, done);
    }
    EXPECT_GT(levelReports, 10);
    // The last levels report close to the end: the period is at most 35 levels.
    EXPECT_LE(highest, 1850 - 4 * p1);
    EXPECT_GT(highest, 1850 - 4 * p1 - 70);
    EXPECT_EQ(LastDone(ctx), 101);
  }
}

TEST(Painting10, TripledStrokesAndPicturesTooSmallForTheGradient) {
  const Bitmap source = Fixture(40, 30);
  RunContext a, b;
  EXPECT_NE(Paint(kPainting10, source, Defaults(kPainting10), a),
            Paint(kPainting10, source, Defaults(kPainting10), b, {}, true, {}, true));
  // Under 3 x 3 no stroke is drawn (the gradient needs every neighbour): white stays white.
  for (const auto& [w, h] : {std::pair{2, 5}, std::pair{5, 2}, std::pair{1, 1}}) {
    RunContext ctx;
    EXPECT_EQ(
        Paint(kPainting10, Bitmap::Filled(w, h, RgbColour(9, 99, 199)), Defaults(kPainting10), ctx),
        Bitmap::Filled(w, h, kWhite));
  }
}

// ---- All three ------------------------------------------------------------------------

TEST(PaintingVariants, SameInputsSamePaintingInPreviewAndDrawingRuns) {
  const Bitmap source = Fixture(48, 36);
  for (int style : kStyles) {
    SCOPED_TRACE(style);
    StyleParams p = Defaults(style);
    if (style == kPainting9) p[0] = 2;
    TestRun run;
    run.random().setSeed(77);  // each style seeds the generator itself
    const Bitmap drawn = Paint(style, source, p, run);
    TestRun preview(RunKind::Preview);
    preview.keepPictures = true;
    preview.random().setSeed(12345);
    const Bitmap previewed = Paint(style, source, p, preview);
    EXPECT_EQ(drawn, previewed);
    EXPECT_TRUE(drawn.sameSize(source));
    // The preview starts by whitening the 220 x 220 preview image.
    EXPECT_EQ(FirstLiveView(preview), Bitmap::Filled(220, 220, kWhite));
    EXPECT_EQ(preview.refreshes, 0);
    EXPECT_EQ(LastDone(run), 101);
  }
}

TEST(PaintingVariants, ReferencePictures) {
  const char* names[] = {"style5_sample64x48", "style27_sample64x48", "style28_sample64x48"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    RunContext ctx;
    ctx.Processing = true;
    reference::ExpectMatchesReference(
        Paint(kStyles[i], reference::SampleFixture(), Defaults(kStyles[i]), ctx), names[i]);
  }
}

TEST(PaintingVariants, StopKeepsThePartialPaintingAndReturnsPromptly) {
  const Bitmap source = Fixture(90, 70);
  // Pump calls after which the stop is set: inside the underpainting (style 5), at the
  // first blob (style 27), among the first strokes after the saturation step (style 28).
  const int stopAt[] = {3, 2, 200};
  for (int i = 0; i < 3; ++i) {
    const int style = kStyles[i];
    SCOPED_TRACE(style);
    StyleParams p = Defaults(style);
    if (style == kPainting9) p[3] = 0;  // no contour layer: the first pump is the blob loop's
    TestRun whole;
    const Bitmap finished = Paint(style, source, p, whole);
    TestRun ctx;
    ctx.stopAtPump = stopAt[i];
    const Bitmap partial = Paint(style, source, p, ctx);
    EXPECT_TRUE(partial.sameSize(source));
    EXPECT_NE(partial, finished);
    EXPECT_LE(ctx.pumps - stopAt[i], 3);  // the stop is seen at the next test point
    EXPECT_EQ(LastDone(ctx), 101);
  }
}

TEST(PaintingVariants, ExtremeParametersOnAwkwardSizes) {
  struct Size {
    int w, h;
  };
  for (int style : kStyles) {
    StyleParams low{}, high{};
    for (int i = 0; i < 5; ++i) {
      low[i] = Style(style).params[i].min;
      high[i] = Style(style).params[i].max;
    }
    for (const StyleParams& p : {low, high}) {
      for (const Size s : {Size{1, 1}, Size{2, 3}, Size{7, 5}, Size{31, 2}, Size{141, 105}}) {
        SCOPED_TRACE(testing::Message()
                     << "style " << style << " " << s.w << "x" << s.h << " P1 " << p[0]);
        StyleParams q = p;
        // Painting 9's most iterations (19,126 rounds of blobs) run on the two smallest
        // pictures only; elsewhere they would just make the test slow. The other
        // parameters stay at the extreme.
        if (style == kPainting9 && s.w * s.h > 6 && q[0] > 20) q[0] = 20;
        RunContext ctx;
        const Bitmap painted = Paint(style, Fixture(s.w, s.h), q, ctx, {}, true);
        EXPECT_TRUE(painted.sameSize(Bitmap(s.w, s.h)));
        if (style == kPainting9) {
          RunContext over;
          const Bitmap overDrawing = Paint(style, Fixture(s.w, s.h), q, over,
                                           Bitmap::Filled(s.w, s.h, RgbColour(10, 20, 30)), false);
          EXPECT_TRUE(overDrawing.sameSize(Bitmap(s.w, s.h)));
        }
      }
    }
  }
}

TEST(PaintingVariants, EmptyPictureGivesAnEmptyPainting) {
  for (int style : kStyles) {
    SCOPED_TRACE(style);
    RunContext ctx;
    EXPECT_TRUE(Paint(style, Bitmap(), Defaults(style), ctx).empty());
  }
}

// ---- Drivers and previews ---------------------------------------------------------------

struct Prepared {
  Workspace ws;
  ParameterModel model;
  History history;
};

void Prepare(Prepared& r, int style, const Bitmap& source) {
  r.ws.Source = source;
  r.ws.Drawing = source;
  r.ws.UpdateSizes();
  r.ws.SilentMode = true;
  r.model.CurrentStyle = style;
  if (style == kPainting9) r.model.ParamValues[style][0] = 1;
}

TEST(PaintingVariantsRun, DriversHandTheirPaintingOverAndRecordIt) {
  const Bitmap source = Fixture(50, 40);
  for (int style : kStyles) {
    SCOPED_TRACE(style);
    Prepared r;
    Prepare(r, style, source);
    RunContext ctx;
    const RunResult result = RunDrawing(r.ws, r.model, r.history, ctx);
    EXPECT_EQ(result.status, RunStatus::Completed);
    EXPECT_EQ(r.history.KindAt(1), History::kDrawingStep);
    EXPECT_FALSE(ctx.Processing);
    RunContext direct;
    direct.Processing = true;
    EXPECT_EQ(r.ws.Drawing, Paint(style, source, r.model.CurrentParams(), direct));
  }
}

TEST(PaintingVariantsRun, Painting9PaintsOverTheDrawingLaidOnTheSource) {
  // "Don't erase background": the drawing stays; B is the source stretched to its own size
  // with the (smaller) drawing drawn over it at (0, 0); the lightness step runs.
  const Bitmap source = Fixture(50, 40);
  Prepared r;
  Prepare(r, kPainting9, source);
  r.ws.Drawing = Bitmap::Filled(30, 20, RgbColour(200, 40, 40));
  r.ws.StartFromSource = false;
  r.model.Options.EraseBackground = true;
  RunContext ctx;
  RunDrawing(r.ws, r.model, r.history, ctx);
  Bitmap b = source;
  Canvas(b).draw(0, 0, Bitmap::Filled(30, 20, RgbColour(200, 40, 40)));
  RunContext direct;
  direct.Processing = true;
  EXPECT_EQ(r.ws.Drawing, Paint(kPainting9, source, r.model.CurrentParams(), direct, b, false));
}

TEST(PaintingVariantsRun, Painting10TakesTheUsersBrushAndTheTripleOption) {
  const Bitmap source = Fixture(50, 40);
  Prepared r;
  Prepare(r, kPainting10, source);
  Bitmap brush = Bitmap::Filled(31, 33, kBlack, PixelFormat::Bgra32);
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 31; ++x) brush.pixel(x, y)[3] = static_cast<uint8_t>((x * y) % 256);
  r.model.ReliefStampBrush = brush;
  r.model.Options.DoubleStyle28 = true;
  RunContext ctx;
  RunDrawing(r.ws, r.model, r.history, ctx);
  RunContext direct;
  direct.Processing = true;
  Bitmap s = source, expected;
  DrawBristleBrushPainting(s, expected, r.model.CurrentParams(), brush, true, direct);
  EXPECT_EQ(r.ws.Drawing, expected);
}

TEST(PaintingVariantsPreview, Painting9StartsFromTheCropOrTheDrawingRegion) {
  const Bitmap source = Fixture(60, 50);
  Prepared r;
  Prepare(r, kPainting9, source);
  r.model.Options.EraseBackground = true;
  const Bitmap crop = Fixture(60, 50);
  const Bitmap region = Bitmap::Filled(60, 50, RgbColour(10, 120, 240));
  PreviewState state;
  const Bitmap& result = state.result;
  const Bitmap& base = state.base;
  {
    // The drawing equals the source: the box is cleared; StartFromSource starts from C.
    TestRun ctx(RunKind::Preview);
    ctx.keepPictures = true;
    DrawPreviewRegion(crop, region, r.ws, r.model, ctx, state);
    EXPECT_FALSE(r.model.Options.EraseBackground);
    RunContext direct;
    EXPECT_EQ(result, Paint(kPainting9, crop, r.model.CurrentParams(), direct, crop, true));
    EXPECT_EQ(base, result);
  }
  {
    // Painting over: the drawing's region is shown at once and painted over.
    r.ws.Drawing = Bitmap::Filled(60, 50, kBlack);
    r.ws.StartFromSource = false;
    r.model.Options.EraseBackground = true;
    TestRun ctx(RunKind::Preview);
    ctx.keepPictures = true;
    DrawPreviewRegion(crop, region, r.ws, r.model, ctx, state);
    EXPECT_TRUE(r.model.Options.EraseBackground);
    EXPECT_EQ(FirstLiveView(ctx), region);
    RunContext direct;
    EXPECT_EQ(result, Paint(kPainting9, crop, r.model.CurrentParams(), direct, region, false));
  }
}

}  // namespace
}  // namespace velloria
