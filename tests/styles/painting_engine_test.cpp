#include "styles/painting_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "assets/repository.h"
#include "engine/draw_stamp_paintings.h"
#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/geometry.h"
#include "reference_images.h"
#include "styles/painting_engine_styles.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

StyleParams Defaults(int style) {
  StyleParams p{};
  for (int i = 0; i < 5; ++i) p[i] = Style(style).params[i].defaultValue;
  return p;
}

StyleParams Extreme(int style, bool high) {
  StyleParams p{};
  for (int i = 0; i < 5; ++i) p[i] = high ? Style(style).params[i].max : Style(style).params[i].min;
  return p;
}

// A custom brush that is black everywhere: every orientation fits a flat guide exactly,
// brush 0 (the whole square) wins the ties and paints every pixel of its square.
const Bitmap& BlackBrush() {
  static const Bitmap brush = Bitmap::Filled(4, 4, kBlack);
  return brush;
}

StampSettings BlackBrushSettings(int style, int p2, int p3) {
  StampSettings s;
  s.style = style;
  s.parameter2 = p2;
  s.parameter3 = p3;
  s.brush.custom = &BlackBrush();
  return s;
}

// ---------------------------------------------------------------------------------------
// Pieces of the engine.

TEST(StrokeEdgeValues, CentreAgainstTheTruncatedNeighbourMeanBorderZero) {
  // Neighbours (100, 50, 0) except the top-left one (107, 50, 7): the sums 807, 400 and 7
  // shifted right by 3 give 100, 50 and 0; the centre (10, 20, 30) differs by 90 + 30 + 30.
  Bitmap g = Bitmap::Filled(3, 3, RgbColour(100, 50, 0));
  g.setColour(0, 0, RgbColour(107, 50, 7));
  g.setColour(1, 1, RgbColour(10, 20, 30));
  const std::vector<uint8_t> e = StrokeEdgeValues(g);
  ASSERT_EQ(e.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(e[i], i == 4 ? 150 / 3 : 0) << i;

  // A 5-wide row of 1 or a 1-high strip has no interior: all zero.
  for (const auto& [w, h] : {std::pair{1, 5}, std::pair{5, 1}, std::pair{2, 2}}) {
    Bitmap strip(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) strip.setColour(x, y, RgbColour(x * 60, y * 60, 255));
    const std::vector<uint8_t> values = StrokeEdgeValues(strip);
    EXPECT_EQ(std::count(values.begin(), values.end(), 0), w * h);
  }
}

TEST(StampBrushes, TenOrientationsInkAndTheBrushPictureOfEachPass) {
  // An asymmetric 5 x 3 picture stretched to 8 x 8.
  Bitmap picture(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const int v = x * 50 + y * 20;
      picture.setColour(x, y, RgbColour(v, v, v));
    }
  Bitmap stretched = Bitmap::Filled(8, 8, kWhite);
  BilinearStretch(picture, stretched);
  const auto brushes = OrientedBrushes(picture, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(brushes[0].colourAt(x, y), stretched.colourAt(7 - y, x));  // anticlockwise
      EXPECT_EQ(brushes[5].colourAt(x, y), stretched.colourAt(y, 7 - x));  // clockwise
    }
  for (const int j : {1, 2, 3, 4, 6, 7, 8, 9}) {
    Bitmap turned;
    RunContext quiet;
    RotateBitmap24(stretched, turned, 18.0 * j, quiet);
    EXPECT_EQ(brushes[j], turned) << j;
    EXPECT_EQ(brushes[j].width(), 8);
  }

  // Ink: only reds below 245 count, each with 255 - red.
  Bitmap ink(2, 2);
  ink.setColour(0, 0, RgbColour(0, 9, 9));
  ink.setColour(1, 0, RgbColour(244, 0, 0));
  ink.setColour(0, 1, RgbColour(245, 0, 0));
  ink.setColour(1, 1, kWhite);
  EXPECT_EQ(BrushInk(ink), 255 + 11);

  // The brush picture: the custom brush as it is, else tile (1, 2) or (1, 7) of the sheet.
  const Bitmap& sheet = RepositoryBitmap(RepositoryPicture::BrushSheet);
  for (const int pass : {1, 2}) {
    Bitmap tile = Bitmap::Filled(250, 250, kWhite);
    CopyBrushTile(sheet, tile, 250, 250, 1, pass == 1 ? 2 : 7);
    EXPECT_EQ(StampBrushPicture(StampBrush{}, pass), tile);
    StampBrush custom;
    custom.custom = &picture;
    EXPECT_EQ(StampBrushPicture(custom, pass), picture);
  }
  EXPECT_NE(StampBrushPicture(StampBrush{}, 1), StampBrushPicture(StampBrush{}, 2));
}

// ---------------------------------------------------------------------------------------
// The engine on a flat guide, replayed from its description: every tried pixel fits with
// error 0, so it is stamped; the black brush paints colour*255 >> 8 over its window.

struct FlatCase {
  const char* name;
  int width, height, brushSize, strokes, chance, p2, p3;
};

Bitmap ReplayFlat(const FlatCase& tc, ColourValue guideColour) {
  const int side = tc.brushSize + (tc.brushSize & 1), half = side / 2;
  const int w = tc.width, h = tc.height;
  const int64_t ink = int64_t{side} * side * 255;
  const int64_t t = ink * (125 - tc.p3) / 5;
  Bitmap canvas = Bitmap::Filled(w, h, kWhite);
  const ColourValue paint =
      RgbColour(RedOf(guideColour) * 255 >> 8, GreenOf(guideColour) * 255 >> 8,
                BlueOf(guideColour) * 255 >> 8);
  auto fill = [&](int x0, int x1, int y0, int y1) {
    for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) canvas.setColour(x, y, paint);
  };
  RandomGenerator g(1969);
  std::vector<bool> tried(static_cast<size_t>(w) * h, false);
  int cooldown = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      g.Random(static_cast<int32_t>(t / 8));
      if (cooldown > 0) --cooldown;
      const int r = g.Random(tc.chance);
      if (r < 97 || cooldown != 0) continue;
      tried[static_cast<size_t>(y) * w + x] = true;
      cooldown = 33 - (tc.p2 >> 3);
      const int dx = g.Random(14) - 7, dy = g.Random(14) - 7;
      fill(x - half + std::abs(dx), x + half - std::abs(dx) - 1, y - half + std::abs(dy),
           y + half - std::abs(dy) - 1);
    }
  // Block pass: up to strokes + 1 tried cells per block, first in column order, each
  // painting its whole square.
  for (int by = h / side - 1; by >= 1; --by)
    for (int bx = w / side - 1; bx >= 1; --bx) {
      int left = tc.strokes + 1;
      for (int x = bx * side - half; x < bx * side + half && left > 0; ++x)
        for (int y = by * side - half; y < by * side + half && left > 0; ++y)
          if (tried[static_cast<size_t>(y) * w + x]) {
            fill(x - half, x + half - 1, y - half, y + half - 1);
            --left;
          }
    }
  return canvas;
}

TEST(StampBrushStrokes, FlatGuideMarksFollowTheDrawsCooldownAndBlocks) {
  const FlatCase cases[] = {
      {"every tried cell repainted", 34, 27, 10, 2500, 200, 0, 25},
      {"one mark per block", 34, 27, 10, 0, 200, 0, 25},
      {"shorter cooldown, odd brush size", 31, 23, 5, 3, 120, 255, 100},
      {"narrower than two brushes: no block", 19, 40, 10, 2500, 150, 80, 0},
  };
  const ColourValue colour = RgbColour(200, 100, 50);
  for (const FlatCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    const Bitmap guide = Bitmap::Filled(tc.width, tc.height, colour);
    Bitmap canvas = Bitmap::Filled(tc.width, tc.height, kWhite);
    RandomGenerator g(3);
    RunContext ctx(g);
    StampBrushStrokes(guide, canvas, tc.brushSize, tc.strokes, tc.chance, 1,
                      BlackBrushSettings(20, tc.p2, tc.p3), ctx);
    const Bitmap expected = ReplayFlat(tc, colour);
    EXPECT_EQ(canvas, expected);
    EXPECT_NE(canvas, Bitmap::Filled(tc.width, tc.height, kWhite));
  }
  // A brush size of 9 behaves as 10.
  const Bitmap guide = Bitmap::Filled(34, 27, colour);
  Bitmap nine = Bitmap::Filled(34, 27, kWhite), ten = nine;
  RunContext a, b;
  StampBrushStrokes(guide, nine, 9, 40, 200, 1, BlackBrushSettings(4, 0, 25), a);
  StampBrushStrokes(guide, ten, 10, 40, 200, 1, BlackBrushSettings(4, 0, 25), b);
  EXPECT_EQ(nine, ten);
}

// One tried pixel: a black guide with one white pixel has edge value 255 there and 31
// around it, so with chance range 1 (r = 0 always) only that pixel is tried. Its block is
// visited, and as the block's best mark on an edge it is repainted highlighted (n = 0),
// but only where the brush is darker than 240.
TEST(StampBrushStrokes, SingleEdgePixelIsPlacedThenHighlightedInItsBlock) {
  Bitmap guide = Bitmap::Filled(40, 40, kBlack);
  guide.setColour(15, 15, kWhite);
  const std::vector<uint8_t> e = StrokeEdgeValues(guide);
  EXPECT_EQ(e[15 * 40 + 15], 255);
  EXPECT_EQ(e[15 * 40 + 16], 31);
  for (const int grey : {0, 242}) {
    SCOPED_TRACE(grey);
    // A flat brush picture: every oriented mark is that grey b with white (255) corners.
    const Bitmap picture = Bitmap::Filled(4, 4, RgbColour(grey, grey, grey));
    StampSettings settings;
    settings.style = 4;
    settings.brush.custom = &picture;
    Bitmap canvas = Bitmap::Filled(40, 40, RgbColour(100, 100, 100));
    RunContext ctx;
    StampBrushStrokes(guide, canvas, 10, 5, 1, 2, settings, ctx);

    // The white pixel lies under every mark's centre (5, 5). Mean over the N paint pixels:
    // 255 div N; error: (N - 1) black pixels and the white one, each (3*|m - v|*d) >> 5.
    const auto brushes = OrientedBrushes(picture, 10);
    const int d = 255 - grey;
    int best = -1, bestError = 0, mean = 0;
    for (int j = 0; j < 10; ++j) {
      int n = 0;
      for (int v = 0; v < 10; ++v)
        for (int u = 0; u < 10; ++u) {
          const int red = brushes[j].pixel(u, v)[2];
          ASSERT_TRUE(red == grey || red == 255);
          n += red < 245;
        }
      ASSERT_GT(n, 0);
      ASSERT_EQ(brushes[j].pixel(5, 5)[2], grey);
      const int m = 255 / n;
      const int error = (n - 1) * ((3 * m * d) >> 5) + ((3 * (255 - m) * d) >> 5);
      if (best < 0 || error < bestError) best = j, bestError = error, mean = m;
    }
    const int64_t ink = int64_t{100} * d;  // brush 0 is the whole square
    const int64_t t = ink * 125 / 5;
    ASSERT_LE(bestError, t * 100 / 250);  // accepted by the block pass
    // Draws: two per pixel up to (15, 15), then the offsets with c = 14 - 12 = 2.
    RandomGenerator g(1969);
    for (int i = 0; i <= 40 * 15 + 15; ++i) {
      g.Random(static_cast<int32_t>(t / 8));
      g.Random(1);
    }
    const int dx = g.Random(2) - 1, dy = g.Random(2) - 1;
    const Bitmap& mark = brushes[best];
    const int adj = std::max(mean - 1, 0);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        int v = 100;
        const bool square = x >= 10 && x < 20 && y >= 10 && y < 20;
        if (square && x >= 10 + std::abs(dx) && x <= 19 - std::abs(dx) && y >= 10 + std::abs(dy) &&
            y <= 19 - std::abs(dy)) {
          const int b = mark.pixel(x - 10 - dx, y - 10 - dy)[2];
          if (b < 245) v = (b * v + mean * (255 - b)) >> 8;
        }
        if (square) {
          const int b = mark.pixel(x - 10, y - 10)[2];
          if (b < 240) v = ((v * 50 + adj * 50) / 100 + ((b * v + mean * (255 - b)) >> 8)) >> 1;
        }
        ASSERT_EQ(canvas.pixel(x, y)[1], v) << x << "," << y << " brush " << best;
      }
  }
}

TEST(StampBrushStrokes, StopBeforeOrDuringThePlacementKeepsTheMarksSoFar) {
  const Bitmap guide = reference::SampleFixture();
  const Bitmap white = Bitmap::Filled(64, 48, kWhite);
  // Already stopped: nothing at all, not even the seed.
  RandomGenerator g(42);
  TestRun stopped(RunKind::Full, g);
  stopped.StopRequested = true;
  Bitmap canvas = white;
  StampBrushStrokes(guide, canvas, 10, 100, 100, 1, StampSettings{}, stopped);
  EXPECT_EQ(canvas, white);
  EXPECT_EQ(g.seed(), 42u);
  EXPECT_EQ(stopped.pumps, 0);

  // Stop at the first pump (after row 0): row 0's marks stay, no progress call, no more
  // pumps.
  RandomGenerator g2(1);
  TestRun ctx(RunKind::Full, g2);
  ctx.stopAtPump = 1;
  canvas = white;
  StampBrushStrokes(guide, canvas, 10, 100, 100, 1, StampSettings{}, ctx);
  EXPECT_EQ(ctx.pumps, 1);
  ASSERT_EQ(ctx.reports.size(), 1u);  // the style-20 report of row 0, then nothing
  EXPECT_EQ(ctx.reports[0], (ProgressReport{0, 48, 1, 4}));
  RunContext full;
  Bitmap complete = white;
  StampBrushStrokes(guide, complete, 10, 100, 100, 1, StampSettings{}, full);
  EXPECT_NE(canvas, complete);
  for (int y = 6; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(canvas.colourAt(x, y), kWhite);
}

TEST(StampBrushStrokes, ProgressPhasesOfBothPassesAndPreviewLiveViews) {
  const Bitmap guide = reference::SampleFixture();
  for (const int pass : {1, 2}) {
    RandomGenerator g(1);
    TestRun ctx(RunKind::Full, g);
    Bitmap canvas = guide;
    StampBrushStrokes(guide, canvas, 10, 20, 100, pass, StampSettings{}, ctx);
    // Rows 0, 10, .., 40 in phase 2*pass - 1, then one report per block of the 2 x 3
    // visited blocks in phase 2*pass: done = 48 - by*10.
    std::vector<ProgressReport> expected;
    for (int y = 0; y < 48; y += 10) expected.push_back({y, 48, 2 * pass - 1, 4});
    for (int by = 3; by >= 1; --by)
      for (int bx = 5; bx >= 1; --bx) expected.push_back({48 - by * 10, 48, 2 * pass, 4});
    EXPECT_EQ(ctx.reports, expected);
  }
  // Style 4 reports the block pass only, as phase 3 of 4.
  RandomGenerator g(1);
  TestRun four(RunKind::Full, g);
  Bitmap canvas = guide;
  StampSettings s;
  s.style = 4;
  StampBrushStrokes(guide, canvas, 10, 20, 100, 2, s, four);
  ASSERT_EQ(four.reports.size(), 15u);
  EXPECT_EQ(four.reports.front(), (ProgressReport{18, 48, 3, 4}));

  TestRun preview(RunKind::Preview);
  canvas = guide;
  StampBrushStrokes(guide, canvas, 10, 20, 100, 1, StampSettings{}, preview);
  EXPECT_EQ(preview.liveViews, 5 + 15);  // rows 0..40 step 10, then every block
  for (const int percent : preview.liveViewPercents) EXPECT_EQ(percent, -1);
}

// ---------------------------------------------------------------------------------------
// Style 4.

// A paper with one grey value everywhere and a chosen mean.
PaperTextures FlatPaper(uint8_t value, int mean) {
  PaperTextures paper;
  std::fill(paper.WatercolorPaper.values.begin(), paper.WatercolorPaper.values.end(), value);
  paper.WatercolorPaperMean = mean;
  return paper;
}

TEST(DrawPainting, WithoutMarksOnAFlatPictureOnlyTheColourStepsAndGrainAct) {
  // P2 <= 10: no marks. A flat picture gives the smudging walk no neighbour with a
  // difference above 3, so it restarts at every step (2 draws) and tries the 8 neighbours
  // (8 draws) without writing anything.
  struct Case {
    int w, h;
    StyleParams p;
  };
  const Case cases[] = {
      {7, 5, {90, 10, 0, 200, 255}}, {9, 4, {0, 0, 3, 30, 0}}, {5, 6, {255, 5, 1, 127, 100}}};
  const ColourValue colour = RgbColour(180, 120, 40);
  const PaperTextures paper = FlatPaper(100, 120);
  for (const Case& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.w << "x" << tc.h << " P3 " << tc.p[2]);
    const Bitmap source = Bitmap::Filled(tc.w, tc.h, colour);
    RandomGenerator g(11);
    RunContext ctx(g);
    ctx.Processing = true;
    Bitmap output;
    DrawPainting(source, output, tc.p, StampBrush{}, paper, ctx);
    EXPECT_FALSE(ctx.Processing);

    Bitmap expected = source;
    AdjustBrightness(expected, (tc.p[3] - 127) / 3);
    const uint8_t* px = expected.pixel(0, 0);
    const int m = (px[0] + px[1] + px[2]) / 3;
    int lifted[3];
    for (int c = 0; c < 3; ++c) lifted[c] = std::clamp(px[c] + (px[c] - m) * 12 / 100, 0, 255);
    expected.fill(RgbColour(lifted[2], lifted[1], lifted[0]));
    RunContext detail;
    EnhanceDetails(expected, 25, detail);
    const int grain = (120 - 100) * tc.p[4] / 255;
    for (int y = 0; y < tc.h; ++y)
      for (int x = 0; x < tc.w; ++x)
        for (int c = 0; c < 3; ++c) {
          uint8_t& v = expected.pixel(x, y)[c];
          v = static_cast<uint8_t>(std::clamp(v + grain, 0, 255));
        }
    EXPECT_EQ(output, expected);

    RandomGenerator replay(11);
    const int64_t draws = int64_t{tc.p[2] + 1} * (tc.w * tc.h + 1) * 10 + 6 * tc.w * tc.h;
    for (int64_t i = 0; i < draws; ++i) replay.next();
    EXPECT_EQ(g.seed(), replay.seed());
  }
}

TEST(DrawPainting, TinyPicturesHaveNoWalkAndExtremesStayInBounds) {
  const std::vector<Bitmap> pictures = {
      Bitmap::Filled(1, 1, RgbColour(10, 200, 30)), Bitmap::Filled(2, 3, RgbColour(0, 0, 0)),
      Bitmap::Filled(7, 5, kWhite), Bitmap::Filled(31, 2, RgbColour(128, 64, 32))};
  Bitmap photo(141, 97);
  BilinearStretch(RepositoryBitmap(RepositoryPicture::SampleSource), photo);
  RunContext fill;
  const PaperTextures paper = LoadPaperTextures(fill);
  for (const bool high : {false, true}) {
    for (const Bitmap& picture : pictures) {
      RunContext ctx;
      Bitmap output;
      DrawPainting(picture, output, Extreme(4, high), StampBrush{}, paper, ctx);
      EXPECT_TRUE(output.sameSize(picture));
    }
    RunContext ctx;
    Bitmap output;
    StyleParams p = Extreme(4, high);
    p[2] = std::min(p[2], 2);  // keep the walk short: P3 + 1 sweeps
    DrawPainting(photo, output, p, StampBrush{}, paper, ctx);
    EXPECT_TRUE(output.sameSize(photo));
  }
}

TEST(DrawPainting, StopEndsTheWalkAtOnceWithItsLastReport) {
  const Bitmap source = reference::SampleFixture();
  RunContext fill;
  const PaperTextures paper = LoadPaperTextures(fill);
  RandomGenerator g(1);
  TestRun full(RunKind::Full, g);
  Bitmap complete;
  DrawPainting(source, complete, Defaults(4), StampBrush{}, paper, full);
  ASSERT_GT(full.pumps, 10);
  EXPECT_EQ(full.reports.front(), (ProgressReport{0, 100, 1, 4}));
  EXPECT_EQ(full.reports.back(), (ProgressReport{101, 100, 4, 4}));

  for (const int stopAt : {1, full.pumps / 2}) {
    RandomGenerator g2(1);
    TestRun ctx(RunKind::Full, g2);
    ctx.stopAtPump = stopAt;
    Bitmap partial;
    DrawPainting(source, partial, Defaults(4), StampBrush{}, paper, ctx);
    EXPECT_LT(ctx.pumps, stopAt + 10);  // whatever follows the stop only winds down
    EXPECT_EQ(ctx.reports.back(), (ProgressReport{101, 100, 4, 4}));
    EXPECT_NE(partial, complete);
  }
}

TEST(DrawPainting, ExactReference) {
  const Bitmap source = reference::SampleFixture();
  RunContext fill;
  const PaperTextures paper = LoadPaperTextures(fill);
  RandomGenerator g(1);
  RunContext ctx(g);
  ctx.Processing = true;
  Bitmap output;
  DrawPainting(source, output, Defaults(4), StampBrush{}, paper, ctx);
  reference::ExpectMatchesReference(output, "style04_sample64x48");
}

// ---------------------------------------------------------------------------------------
// Style 20.

TEST(DrawExpressivePainting, DetailEnhancedSourceOnePassWithoutDetailsAndProcessingFlag) {
  const Bitmap fixture = reference::SampleFixture();
  StyleParams p = Defaults(20);
  p[0] = 0;  // a = 15: two block rows fit into 48 rows
  p[4] = 0;  // one pass only
  RandomGenerator g(1);
  RunContext ctx(g);
  Bitmap source = fixture, output = fixture;
  DrawExpressivePainting(source, output, p, StampBrush{}, ctx);
  EXPECT_TRUE(ctx.Processing);  // a drawing run sets it

  RunContext steps;
  Bitmap s = fixture, o = fixture;
  EnhanceDetails(s, p[3] / 5, steps);
  EXPECT_EQ(source, s);  // the source itself is enhanced
  const int a = 15, n = a * p[2] * a / 256;
  StampSettings settings;
  settings.style = 20;
  settings.parameter2 = p[1];
  settings.parameter3 = p[2];
  StampBrushStrokes(s, o, a, n, p[1] / 4 + 98, 1, settings, steps);
  Sharpen(o);
  EnhanceDetails(o, p[3] / 4, steps);
  EXPECT_EQ(output, o);

  // With details, the second pass paints smaller marks on top.
  p[4] = 255;
  RunContext preview;
  preview.ForPreview = true;
  Bitmap source2 = fixture, output2 = fixture;
  DrawExpressivePainting(source2, output2, p, StampBrush{}, preview);
  EXPECT_FALSE(preview.Processing);  // a preview leaves it clear
  EXPECT_NE(output2, output);
}

TEST(DrawExpressivePainting, StopInTheFirstPassSkipsTheRest) {
  const Bitmap fixture = reference::SampleFixture();
  RandomGenerator g(1);
  TestRun ctx(RunKind::Full, g);
  ctx.stopAtPump = 1;
  Bitmap source = fixture, output = fixture;
  DrawExpressivePainting(source, output, Defaults(20), StampBrush{}, ctx);
  EXPECT_EQ(ctx.reports.back(), (ProgressReport{101, 100, 4, 4}));
  EXPECT_LE(ctx.pumps, 3);     // the detail filter's own pumps and the engine's first
  EXPECT_EQ(output, fixture);  // no mark was painted
}

TEST(DrawExpressivePainting, ExtremeParametersOnAwkwardSizes) {
  std::vector<Bitmap> pictures = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                                  Bitmap::Filled(2, 3, kBlack), Bitmap::Filled(7, 5, kWhite),
                                  Bitmap::Filled(31, 2, RgbColour(128, 64, 32))};
  Bitmap photo(163, 141);
  BilinearStretch(RepositoryBitmap(RepositoryPicture::SampleSource), photo);
  pictures.push_back(photo);
  for (const bool high : {false, true})
    for (const Bitmap& picture : pictures) {
      SCOPED_TRACE(testing::Message() << picture.width() << "x" << picture.height() << high);
      RunContext ctx;
      Bitmap source = picture, output = picture;
      DrawExpressivePainting(source, output, Extreme(20, high), StampBrush{}, ctx);
      EXPECT_TRUE(output.sameSize(picture));
    }
}

TEST(DrawExpressivePainting, ExactReference) {
  const Bitmap fixture = reference::SampleFixture();
  RandomGenerator g(1);
  RunContext ctx(g);
  Bitmap source = fixture, output = fixture;
  StyleParams p = Defaults(20);
  DrawExpressivePainting(source, output, p, StampBrush{}, ctx);
  reference::ExpectMatchesReference(output, "style20_sample64x48");
}

// ---------------------------------------------------------------------------------------
// Drawing runs.

struct StyleRunResult {
  Workspace ws;
  History history;
  RunResult result;
};

void RunStyle(StyleRunResult& out, ParameterModel& model, int style) {
  out.ws.Source = reference::SampleFixture();
  out.ws.UpdateSizes();
  out.ws.SilentMode = true;
  model.CurrentStyle = style;
  RandomGenerator g(5);
  RunContext ctx(g);
  DrawingRunOptions options;
  out.result = RunDrawing(out.ws, model, out.history, ctx, options);
}

TEST(PaintingRuns, Style4HandsThePaintingOverWithAHistoryStep) {
  ParameterModel model;
  StyleRunResult run;
  RunStyle(run, model, 4);
  EXPECT_EQ(run.result.status, RunStatus::Completed);
  EXPECT_EQ(run.history.DrawingCount(), 1);
  EXPECT_EQ(run.ws.Source, reference::SampleFixture());  // the source is only copied

  RandomGenerator g(5);
  RunContext direct(g);
  direct.Processing = true;
  RunContext fill;
  Bitmap expected;
  DrawPainting(reference::SampleFixture(), expected, Defaults(4), StampBrush{},
               LoadPaperTextures(fill), direct);
  EXPECT_EQ(run.ws.Drawing, expected);
}

TEST(PaintingRuns, Style20PaintsOverTheDrawingEnhancesTheSourceAndTakesTheCustomBrush) {
  ParameterModel model;
  StyleRunResult run;
  RunStyle(run, model, 20);
  EXPECT_EQ(run.result.status, RunStatus::Completed);
  EXPECT_EQ(run.history.DrawingCount(), 1);
  Bitmap source = reference::SampleFixture(), expected = source;
  RunContext direct;
  DrawExpressivePainting(source, expected, Defaults(20), StampBrush{}, direct);
  EXPECT_EQ(run.ws.Drawing, expected);
  EXPECT_EQ(run.ws.Source, source);  // enhanced in place
  EXPECT_EQ(run.ws.DrawingWidth, 64);

  // The custom brush: the user's picture while the option is on; the repository's own
  // custom brush when the user's picture is empty; the sheet when the option is off.
  model.UseCustomBrush = true;
  EXPECT_EQ(ChosenStampBrush(model).custom, &RepositoryBitmap(RepositoryPicture::CustomBrush));
  model.CustomBrush = Bitmap::Filled(30, 20, kBlack);
  EXPECT_EQ(ChosenStampBrush(model).custom, &model.CustomBrush);
  StyleRunResult custom;
  RunStyle(custom, model, 20);
  source = reference::SampleFixture();
  Bitmap withBlack = source;
  StampBrush black;
  black.custom = &model.CustomBrush;
  RunContext direct2;
  DrawExpressivePainting(source, withBlack, Defaults(20), black, direct2);
  EXPECT_EQ(custom.ws.Drawing, withBlack);
  EXPECT_NE(custom.ws.Drawing, expected);
  model.UseCustomBrush = false;
  EXPECT_EQ(ChosenStampBrush(model).custom, nullptr);
}

}  // namespace
}  // namespace velloria

namespace velloria {
namespace {

TEST(PaintingPreviews, SameAlgorithmsOnTheCropLeavingTheSourceAlone) {
  Workspace ws;
  ws.Source = reference::SampleFixture();
  ws.UpdateSizes();
  RunContext fill;
  const PaperTextures paper = LoadPaperTextures(fill);
  for (const int style : {4, 20}) {
    SCOPED_TRACE(style);
    ParameterModel model;
    model.CurrentStyle = style;
    PreviewState state;
    RandomGenerator g(9);
    RunContext ctx(g);
    ctx.ForPreview = true;
    ASSERT_EQ(ComputePreview(ws, model, ctx, state), PreviewOutcome::Computed);
    EXPECT_EQ(ws.Source, reference::SampleFixture());

    const Bitmap crop = PreviewCrop(ws.Source, state.view);
    RandomGenerator g2(9);
    RunContext direct(g2);
    direct.ForPreview = true;
    Bitmap expected;
    if (style == 4) {
      DrawPainting(crop, expected, Defaults(4), StampBrush{}, paper, direct);
    } else {
      Bitmap s = crop;
      expected = crop;
      DrawExpressivePainting(s, expected, Defaults(20), StampBrush{}, direct);
    }
    EXPECT_EQ(state.result, expected);
    EXPECT_EQ(state.base, expected);
  }
}

}  // namespace
}  // namespace velloria
