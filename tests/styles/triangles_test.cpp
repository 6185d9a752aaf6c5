#include "styles/triangles.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/drawing_run.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/preview.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "reference_images.h"
#include "styles/abstract.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

using Report = ProgressReport;

void ExpectRgb(const Bitmap& b, int x, int y, int r, int g, int bl) {
  const uint8_t* p = b.pixel(x, y);
  EXPECT_EQ(p[2], r) << x << "," << y;
  EXPECT_EQ(p[1], g) << x << "," << y;
  EXPECT_EQ(p[0], bl) << x << "," << y;
}

TriangleVertex Red(int x, int y, float red) { return {x, y, red, 0, 0}; }

// The red channel of every pixel, row by row (untouched pixels of a 50-grey target: 50).
std::vector<std::vector<int>> Reds(const Bitmap& b) {
  std::vector<std::vector<int>> reds(b.height(), std::vector<int>(b.width()));
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) reds[y][x] = b.pixel(x, y)[2];
  return reds;
}

const ColourValue kGrey50 = RgbColour(50, 50, 50);

// ---- FillShadedTriangle ----

TEST(FillShadedTriangle, InterpolatesCornerColoursAlongEdgesAndSpans) {
  // (0,0) red 0, (4,0) red 200, (0,4) red 100. Sorted: P = (4,0), Q = (0,0), R = (0,4);
  // the middle corner lies left, so the short edge (restarted at Q, red +25 per row) is the
  // left edge and the long edge (column -1, red -25 per row) the right one. Row y spans
  // columns 0 .. Round(4 - y) - 1 with steps (right - left) / (right - left + 1):
  // row 0: 0, 40, 80, 120; row 1: 25, 62.5, 100; row 2: 50, 83.3; row 3: 75.
  Bitmap t = Bitmap::Filled(6, 5, kGrey50);
  FillShadedTriangle(t, Red(0, 0, 0), Red(4, 0, 200), Red(0, 4, 100));
  const std::vector<std::vector<int>> expected = {{0, 40, 80, 120, 50, 50},
                                                  {25, 62, 100, 50, 50, 50},
                                                  {50, 83, 50, 50, 50, 50},
                                                  {75, 50, 50, 50, 50, 50},
                                                  {50, 50, 50, 50, 50, 50}};
  EXPECT_EQ(Reds(t), expected);
  ExpectRgb(t, 1, 0, 40, 0, 0);  // green and blue interpolate their zeros
}

TEST(FillShadedTriangle, ClipsColumnsAndRowsAndDrawsNothingOnOneRow) {
  // Columns: (-2,0) red 0, (6,0) red 160, (-2,2) red 0 on a 3 x 2 target. Row 0: left -2,
  // right 6, step 160 / 9; the span starts at column 0 two steps in (35.6) and ends at the
  // last column since 6 - 1 > 2: 35, 53, 71. Row 1: right 2, red 80, step 80 / 5 = 16,
  // from 32; it ends at Round(2) - 1 = 1: 32, 48.
  Bitmap t = Bitmap::Filled(3, 2, kGrey50);
  FillShadedTriangle(t, Red(-2, 0, 0), Red(6, 0, 160), Red(-2, 2, 0));
  EXPECT_EQ(Reds(t), (std::vector<std::vector<int>>{{35, 53, 71}, {32, 48, 50}}));

  // Rows: (0,-2), (4,2), (0,2) in red 90 on 4 x 2. Sorted P = (0,-2), Q = (0,2), R = (4,2):
  // the short edge P -> Q runs down column 0 on the left, the long edge P -> R moves one
  // column per row; rows -2 and -1 are walked but not drawn: row 0 spans 0 .. Round(2) - 1,
  // row 1 spans 0 .. 2.
  Bitmap rows = Bitmap::Filled(4, 2, kGrey50);
  FillShadedTriangle(rows, Red(0, -2, 90), Red(4, 2, 90), Red(0, 2, 90));
  EXPECT_EQ(Reds(rows), (std::vector<std::vector<int>>{{90, 90, 50, 50}, {90, 90, 90, 50}}));

  // All three corners on one row: nothing.
  Bitmap flat = Bitmap::Filled(5, 3, kGrey50);
  FillShadedTriangle(flat, Red(0, 1, 200), Red(4, 1, 200), Red(2, 1, 200));
  EXPECT_EQ(flat, Bitmap::Filled(5, 3, kGrey50));
  // Far outside: nothing, and no memory outside the target is touched.
  FillShadedTriangle(flat, Red(-900, -50, 1), Red(-10, -900, 1), Red(-400, -3, 1));
  FillShadedTriangle(flat, Red(9000, 2, 1), Red(7000, 0, 1), Red(8000, 40, 1));
  EXPECT_EQ(flat, Bitmap::Filled(5, 3, kGrey50));
}

// ---- DrawShadedTriangles ----

// Advances a copy of the generator seeded with 1969 by `draws` draws.
uint32_t SeedAfter(int64_t draws) {
  RandomGenerator g(1969);
  for (int64_t i = 0; i < draws; ++i) g.next();
  return g.seed();
}

TEST(DrawShadedTriangles, TrianglesPerStepFollowBatchCrowdAndMaxShortcut) {
  // Black 16 x 12 source with P1 = 255: the threshold 255 - k shr 8 is never exceeded on the
  // black sheet, so every triangle spends all 76 point draws (x, then y) and none is
  // placed. With P2 = 0 the steps are k = 5000 .. 0, each drawing 1 + mu*beta*rho triangles,
  // beta = (7000 - k) div 1315 and rho = (16 div 102 + 12 div 77) div 20 + 2 = 2 in a run,
  // 0 in a preview; mu = 3 with the MAX shortcut.
  auto triangles = [](int mu, int rho) {
    int64_t n = 0;
    for (int k = 5000; k >= 0; --k) n += 1 + mu * ((7000 - k) / 1315) * rho;
    return n;
  };
  const StyleParams p{255, 0, 0, 15, 180};
  for (const bool tripled : {false, true}) {
    for (const bool preview : {false, true}) {
      Bitmap s = Bitmap::Filled(16, 12, kBlack), c;
      TestRun ctx(preview ? RunKind::Preview : RunKind::Full);
      EXPECT_FALSE(DrawShadedTriangles(s, c, p, tripled, ctx));
      EXPECT_EQ(ctx.random().seed(), SeedAfter(152 * triangles(tripled ? 3 : 1, preview ? 0 : 2)))
          << tripled << preview;
      EXPECT_EQ(c, Bitmap::Filled(16, 12, kBlack));
    }
  }
}

TEST(DrawShadedTriangles, RejectedTrialsStopTheRunAndLargeTrianglesAreNeverTried) {
  // Flat source, P1 = 0, P3 = 0 (no detail or brightness change): once the sheet is covered
  // every point is taken (error 0 > -(k shr 8)) and no trial triangle can lower the error,
  // so 800 rejections in a row end the run.
  const ColourValue colour = RgbColour(80, 120, 160);
  Bitmap s = Bitmap::Filled(16, 12, colour), c;
  TestRun ctx;
  EXPECT_TRUE(DrawShadedTriangles(s, c, {0, 0, 0, 15, 180}, false, ctx));
  EXPECT_TRUE(ctx.StopRequested);
  EXPECT_EQ(c.colourAt(8, 6), colour);

  // P4 = P5 = 255: every size is at least 2 * 255 + 20 = 530 > 500, so every placed triangle
  // is drawn without a trial: nothing is rejected and the run ends by itself. The drawing
  // holds only the source's colour and the black ground.
  Bitmap s2 = Bitmap::Filled(16, 12, colour), c2;
  TestRun ctx2;
  EXPECT_FALSE(DrawShadedTriangles(s2, c2, {0, 0, 0, 255, 255}, false, ctx2));
  EXPECT_FALSE(ctx2.StopRequested);
  bool covered = false;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      const ColourValue v = c2.colourAt(x, y);
      EXPECT_TRUE(v == colour || v == kBlack) << x << "," << y;
      covered |= v == colour;
    }
  EXPECT_TRUE(covered);
  // Progress: every k with k mod 500 = 0 of 128 * 0 + 5000 steps, as done of the total.
  ASSERT_FALSE(ctx2.reports.empty());
  EXPECT_EQ(ctx2.reports.front(), (Report{0, 5000, 1, 1}));
  EXPECT_EQ(ctx2.reports.back(), (Report{5000, 5000, 1, 1}));
  EXPECT_EQ(ctx2.reports.size(), 11u);
}

TEST(DrawShadedTriangles, OnePixelWideOrHighPicturesEndAtOnceWithTheBlackSheet) {
  // A triangle whose corners share a column or a row covers no pixel centre. At the
  // maximum parameters no triangle is tried (so none is rejected), and the run used to go
  // through all 255 * 128 + 5000 steps, each with a turn of the message loop.
  for (const auto& [w, h] : {std::pair{1, 500}, std::pair{500, 1}}) {
    Bitmap s(w, h), c;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.setColour(x, y, RgbColour((x + y) % 256, 90, 200));
    TestRun ctx;
    EXPECT_FALSE(DrawShadedTriangles(s, c, {255, 255, 100, 255, 255}, false, ctx));
    EXPECT_EQ(c, Bitmap::Filled(w, h, kBlack)) << w << "x" << h;
    EXPECT_LE(ctx.pumps, w * h) << w << "x" << h;
    ASSERT_FALSE(ctx.reports.empty());
    EXPECT_EQ(ctx.reports.back(), (Report{37640, 37640, 1, 1}));
  }
}

TEST(DrawShadedTriangles, StopReturnsPromptlyWithThePartialDrawing) {
  const StyleParams defaults = ParameterModel::ParamDefaults()[25];
  Bitmap full;
  {
    Bitmap s = reference::SampleFixture();
    TestRun ctx;
    DrawShadedTriangles(s, full, defaults, false, ctx);
  }
  Bitmap s = reference::SampleFixture(), partial;
  TestRun ctx;
  ctx.stopAtPump = 40;
  DrawShadedTriangles(s, partial, defaults, false, ctx);
  // The stop is seen at the next stop test, at most one more turn of the loop away.
  EXPECT_GE(ctx.pumps, 40);
  EXPECT_LE(ctx.pumps, 41);
  EXPECT_NE(partial, full);
  EXPECT_NE(partial, Bitmap::Filled(64, 48, kBlack));
}

struct StyleRun {
  Workspace ws;
  ParameterModel model;
  History history;
  TestRun ctx;
  DrawingRunOptions options;
  StyleRun(int style, Bitmap source) {
    ws.Source = std::move(source);
    ws.Drawing = ws.Source;
    model.CurrentStyle = style;
  }
  RunResult Run() { return RunDrawing(ws, model, history, ctx, options); }
};

TEST(ShadedTrianglesRun, RaisesP5ToP4AndReopensTheParametersAfterGivingUp) {
  StyleRun run(25, Bitmap::Filled(16, 12, RgbColour(80, 120, 160)));
  run.model.ParamValues[25] = {0, 0, 0, 60, 20};
  EXPECT_EQ(run.Run().status, RunStatus::Stopped);
  EXPECT_EQ(run.model.ParamValues[25][4], 60);
  EXPECT_TRUE(run.ws.ShowParametersWhenIdle);
  EXPECT_EQ(run.history.DrawingCount(), 1);
  ASSERT_EQ(run.ws.Drawing.width(), 16);
  EXPECT_EQ(run.ws.Drawing.colourAt(8, 6), RgbColour(80, 120, 160));
}

// ---- DrawAbstract ----

TEST(DrawAbstract, AveragesTheLayersOfShapes) {
  // 1 x 1 (200, 100, 50): one shape per layer, q = 0, a square. a = 0, b = 2, control width
  // 31400: z = 100. Seed a + b = 2; per layer d = Random(4b + 100 - 4i), x, y = Random(1):
  // d = 6, 35, 0 (worked from seed 2). The first two squares cover the pixel, the third
  // layer stays white: (2 * v + 255) div 3. P4 = 127, P5 = 0 and P3 = 50 change nothing.
  const Bitmap s = Bitmap::Filled(1, 1, RgbColour(200, 100, 50));
  Bitmap c;
  TestRun ctx;
  DrawAbstract(s, c, {0, 2, 50, 127, 0}, 31400, ctx);
  ExpectRgb(c, 0, 0, 218, 151, 118);
  // Phase 1: the start and one report per layer; phase 2: one per column; phase 3: three.
  EXPECT_EQ(ctx.reports, (std::vector<Report>{{0, 100, 1, 3},
                                              {0, 2, 1, 3},
                                              {1, 2, 1, 3},
                                              {2, 2, 1, 3},
                                              {0, 0, 2, 3},
                                              {33, 100, 3, 3},
                                              {67, 100, 3, 3},
                                              {101, 100, 3, 3}}));
}

TEST(DrawAbstract, BrightnessOffsetAndTheLargestLayerCount) {
  // A white source: every layer is white whatever the shapes. 257 layers (b = 256) sum to
  // exactly 65535 and average 255; P4 moves the result by P4 - 127.
  const Bitmap white = Bitmap::Filled(9, 7, kWhite);
  struct Case {
    int b, p4, expected;
  };
  for (const Case& k :
       {Case{256, 127, 255}, Case{1, 0, 128}, Case{256, 0, 128}, Case{0, 255, 255}}) {
    Bitmap c;
    RunContext quiet;
    DrawAbstract(white, c, {150, k.b, 55, k.p4, 0}, 9, quiet);
    EXPECT_EQ(c, Bitmap::Filled(9, 7, RgbColour(k.expected, k.expected, k.expected))) << k.b;
  }
}

TEST(DrawAbstract, StopKeepsTheAverageOfTheLayersDone) {
  // Stopped in the first layer: that layer is finished, then the average of one layer
  // (shapes on white) is written and finished; no further layer is drawn.
  const Bitmap s = reference::SampleFixture();
  Bitmap c;
  TestRun ctx;
  ctx.stopAtPump = 1;
  DrawAbstract(s, c, ViewOf<AbstractSettings>(ParameterModel::ParamDefaults()[29]), 64, ctx);
  int layerReports = 0;
  for (const Report& r : ctx.reports) layerReports += r[2] == 1 && r[1] != 100;
  EXPECT_EQ(layerReports, 1);
  ASSERT_EQ(c.width(), 64);
  EXPECT_EQ(ctx.reports.back(), (Report{101, 100, 3, 3}));
}

TEST(AbstractRun, RunPassesP2PlusOneAndThePreviewP2) {
  // One report per layer: P2 = 3 gives layers 0..4 in a run and 0..3 in the preview (where
  // Progress is silent, so the layers are counted through the preview's own seed: the
  // preview equals DrawAbstract with b = P2).
  StyleRun run(29, reference::SampleFixture());
  run.model.ParamValues[29] = {150, 3, 55, 127, 127};
  ASSERT_EQ(run.Run().status, RunStatus::Completed);
  int layers = 0;
  for (const Report& r : run.ctx.reports) layers += r[2] == 1 && r[1] == 4;
  EXPECT_EQ(layers, 5);
  EXPECT_EQ(run.history.DrawingCount(), 1);

  Bitmap expected;
  RunContext quiet;
  DrawAbstract(run.ws.Source, expected, {150, 3, 55, 127, 127}, 64, quiet);
  TestRun preview(RunKind::Preview);
  PreviewState state;
  DrawPreviewRegion(run.ws.Source, run.ws.Source, run.ws, run.model, preview, state);
  EXPECT_EQ(state.base, expected);
}

// ---- References and extremes ----

TEST(TrianglesReference, StylesMatchTheirReferences) {
  {
    StyleRun run(25, reference::SampleFixture());
    run.model.ParamValues[25] = ParameterModel::ParamDefaults()[25];
    run.options.Seed = 7;  // the style seeds itself with 1969
    // On this small picture the defaults end by giving up (800 rejected trials in a row).
    ASSERT_EQ(run.Run().status, RunStatus::Stopped);
    EXPECT_TRUE(run.ws.ShowParametersWhenIdle);
    reference::ExpectMatchesReference(run.ws.Drawing, "style25_sample64x48");
  }
  {
    StyleRun run(29, reference::SampleFixture());
    run.model.ParamValues[29] = ParameterModel::ParamDefaults()[29];
    ASSERT_EQ(run.Run().status, RunStatus::Completed);
    reference::ExpectMatchesReference(run.ws.Drawing, "style29_sample64x48");
  }
}

TEST(TrianglesSmoke, ExtremeParametersOnAwkwardSizes) {
  Bitmap gradient(141, 97);
  for (int y = 0; y < 97; ++y)
    for (int x = 0; x < 141; ++x) gradient.setColour(x, y, RgbColour(x, y * 2, 255 - x));
  const Bitmap pictures[] = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                             Bitmap::Filled(2, 3, kBlack), Bitmap::Filled(7, 5, kWhite),
                             Bitmap::Filled(31, 2, RgbColour(90, 90, 90)), gradient};
  for (const Bitmap& picture : pictures) {
    for (int style : {25, 29}) {
      for (bool atMax : {false, true}) {
        StyleParams p{};
        for (int i = 0; i < 5; ++i) {
          const ParamInfo& info = Style(style).params[i];
          p[i] = atMax ? info.max : info.min;
        }
        for (bool preview : {true, false}) {
          SCOPED_TRACE(testing::Message() << style << " " << atMax << " " << preview << " "
                                          << picture.width() << "x" << picture.height());
          // A full run of style 25 at its maximum draws over a million triangles; the larger
          // pictures take it as a preview only.
          if (style == 25 && atMax && !preview && picture.width() * picture.height() > 9) continue;
          TestRun ctx(preview ? RunKind::Preview : RunKind::Full);
          Bitmap s = picture, c;
          if (style == 25) DrawShadedTriangles(s, c, p, false, ctx);
          if (style == 29) DrawAbstract(s, c, {p[0], p[1] + 1, p[2], p[3], p[4]}, s.width(), ctx);
          EXPECT_EQ(c.width(), picture.width());
          EXPECT_EQ(c.height(), picture.height());
        }
      }
    }
  }
}

}  // namespace
}  // namespace velloria
