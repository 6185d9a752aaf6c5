#include "styles/vintage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "assets/repository.h"
#include "engine/drawing_run.h"
#include "engine/finishing.h"
#include "engine/frame_settings.h"
#include "engine/history.h"
#include "engine/parameter_model.h"
#include "engine/style_catalogue.h"
#include "engine/workspace.h"
#include "imaging/resample.h"
#include "reference_images.h"
#include "styles/emergence.h"
#include "support/run_contexts.h"

namespace velloria {
namespace {

void ExpectPixel(const Bitmap& b, int x, int y, int r, int g, int bl) {
  const uint8_t* p = b.pixel(x, y);
  EXPECT_EQ(p[2], r) << x << "," << y;
  EXPECT_EQ(p[1], g) << x << "," << y;
  EXPECT_EQ(p[0], bl) << x << "," << y;
}

// ---- Vignette ----

TEST(Vignette, MaskGreysFollowTheRingRadii) {
  // Masks worked by hand from the ring rule (width-2 outlines of the ellipses in
  // (-i, -i, W + i, H + i)); grey(i) = ((m - 16i div 10) * 255) div m, 0 when negative.
  // 10 x 6, m = 5: grey 255, 204, 102, 51, 0, 0 for i = 0..5.
  const std::vector<std::vector<int>> mask10x6 = {
      {102, 102, 204, 204, 204, 204, 204, 204, 102, 102},
      {102, 204, 255, 255, 255, 255, 255, 255, 204, 102},
      {204, 255, 255, 255, 255, 255, 255, 255, 255, 204},
      {204, 255, 255, 255, 255, 255, 255, 255, 255, 204},
      {102, 204, 255, 255, 255, 255, 255, 255, 204, 102},
      {102, 102, 204, 204, 204, 204, 204, 204, 102, 102}};
  Bitmap white = Bitmap::Filled(10, 6, kWhite);
  Vignette(white);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      const int v = (255 * mask10x6[y][x]) >> 8;
      ExpectPixel(white, x, y, v, v, v);
    }
  // 12 x 2 (m = 6: 255, 212, 127, ...): ends 127, the rest 212; channels scale apart.
  Bitmap strip = Bitmap::Filled(12, 2, RgbColour(200, 100, 10));
  Vignette(strip);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 12; ++x) {
      const int g = (x == 0 || x == 11) ? 127 : 212;
      ExpectPixel(strip, x, y, (200 * g) >> 8, (100 * g) >> 8, (10 * g) >> 8);
    }
  // 3 x 1 (m = 1): the ring of i = 1 is black and covers everything.
  Bitmap tiny = Bitmap::Filled(3, 1, kWhite);
  Vignette(tiny);
  for (int x = 0; x < 3; ++x) ExpectPixel(tiny, x, 0, 0, 0, 0);
  // 1 x 1 (m = 0 would divide by zero): the pixel keeps the white of the first ring.
  Bitmap one = Bitmap::Filled(1, 1, kWhite);
  Vignette(one);
  ExpectPixel(one, 0, 0, 254, 254, 254);
}

// ---- Vintage photo: toning ----

struct ToneCase {
  StyleParams p;
  int r, g, b;  // flat source
  int er, eg, eb;
};

TEST(VintagePhoto, FlatToningFollowsTheFormulas) {
  // A flat picture is unchanged by the blur; a preview has no vignette. With P3 = 0 the
  // paper adds no stain.
  const ToneCase cases[] = {
      // Full sepia, colouring kept, brightness neutral: r' = 195150 div 1000, g' = 171, b' = 133.
      {{255, 127, 0, 255, 127}, 100, 150, 200, 195, 171, 133},
      // P1 = 0, P4 = 0: only the grey C = 450 div 3 = 150 with P5 - 127 = 0.
      {{0, 127, 0, 0, 127}, 100, 150, 200, 150, 150, 150},
      // P1 = 0, P4 = 255: toning without effect, brightness +20.
      {{0, 0, 0, 255, 147}, 100, 150, 200, 120, 170, 220},
      // Half strength: O.R = 100*128 div 255 + 195*127 div 255 = 50 + 97.
      {{127, 255, 0, 255, 127}, 100, 150, 200, 147, 160, 166},
      // Sepia capped at 255 on white; brightness pushes everything past 255.
      {{255, 0, 0, 255, 255}, 255, 255, 255, 255, 255, 255},
      // Darkest: P5 = 0 takes 127 away.
      {{255, 0, 0, 255, 0}, 100, 150, 200, 68, 44, 6},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.er);
    Bitmap s = Bitmap::Filled(5, 4, RgbColour(c.r, c.g, c.b));
    Bitmap o;
    TestRun ctx(RunKind::Preview);
    VintagePhoto(s, o, c.p, ctx);
    ASSERT_EQ(o.width(), 5);
    ASSERT_EQ(o.height(), 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) ExpectPixel(o, x, y, c.er, c.eg, c.eb);
  }
}

TEST(VintagePhoto, StainReadsThePaperWithPeriodWidthLessOne) {
  // One row 1453 wide: the blur leaves a single row alone, column 1451 reads paper column 0.
  const Bitmap& paper = RepositoryBitmap(RepositoryPicture::OldPaper);
  ASSERT_EQ(paper.width(), 1452);
  ASSERT_EQ(paper.height(), 1032);
  const int grey = 120;
  Bitmap s = Bitmap::Filled(1453, 1, RgbColour(grey, grey, grey));
  Bitmap o;
  TestRun ctx(RunKind::Preview);
  const int p3 = 80;
  VintagePhoto(s, o, {0, 0, p3, 255, 127}, ctx);  // P1 = 0: output = source + nothing
  // With P1 = 0 and P4 = 255 the stain does not reach the output (only C = f does, times 0).
  ExpectPixel(o, 1451, 0, grey, grey, grey);
  // P4 = 0: the output is the stained grey f = clamp(grey + e).
  VintagePhoto(s, o, {0, 0, p3, 0, 127}, ctx);
  for (int x : {0, 7, 1450, 1451, 1452}) {
    const int paperRed = paper.pixel(x % 1451, 0)[2];
    const int e = ((190 - paperRed) * p3) / 50;
    const int f = std::clamp(grey + e, 0, 255);
    ExpectPixel(o, x, 0, f, f, f);
  }
}

TEST(VintagePhoto, BlurPassWeighsNeighboursInScanOrder) {
  // 3 x 3, P2 = 0: one pass, q = 255. Only the centre is interior; top row (1,0) first.
  Bitmap s(3, 3);
  const int v[3][3] = {{0, 90, 0}, {30, 200, 60}, {0, 120, 0}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) s.setColour(x, y, RgbColour(v[y][x], v[y][x], v[y][x]));
  Bitmap o;
  TestRun ctx(RunKind::Preview);
  VintagePhoto(s, o, {0, 0, 0, 0, 127}, ctx);                   // output grey = blurred value
  const int top = (0 + 0 + 30 + 200 + 60 + 255 * 90) / 260;     // 89
  const int left = (0 + 0 + top + 200 + 120 + 255 * 30) / 260;  // 30
  const int centre = (0 + top + 0 + left + 60 + 0 + 120 + 0 + 255 * 200) / 263;
  const int right = (0 + 0 + top + centre + 120 + 255 * 60) / 260;
  const int bottom = (left + centre + right + 0 + 0 + 255 * 120) / 260;
  ExpectPixel(o, 1, 0, top, top, top);
  ExpectPixel(o, 0, 1, left, left, left);
  ExpectPixel(o, 1, 1, centre, centre, centre);
  ExpectPixel(o, 2, 1, right, right, right);
  ExpectPixel(o, 1, 2, bottom, bottom, bottom);
  ExpectPixel(o, 0, 0, 0, 0, 0);  // corners stay
}

TEST(VintagePhoto, PreviewHasNoVignetteAndRunHas) {
  Bitmap a = Bitmap::Filled(20, 20, RgbColour(100, 150, 200));
  Bitmap b = a, oa, ob;
  TestRun preview(RunKind::Preview);
  TestRun run;
  const StyleParams p{0, 0, 0, 255, 127};
  VintagePhoto(a, oa, p, preview);
  VintagePhoto(b, ob, p, run);
  ExpectPixel(oa, 0, 0, 100, 150, 200);
  EXPECT_LT(ob.pixel(0, 0)[0], 200);  // the corner is darkened in a run
  EXPECT_FALSE(run.Processing);
  ASSERT_FALSE(run.reports.empty());
  EXPECT_EQ(run.reports.back(), (std::array<int32_t, 4>{100, 100, 2, 2}));
}

// ---- Merge ----

TEST(MergeWithSource, BlendsFirstIntoSecond) {
  struct Case {
    StyleParams p;
    int expected;
  };
  // first (source) 200, second (drawing) 100.
  const Case cases[] = {
      // blend = 100*127 div 255 + 200*128 div 255 = 49 + 100; product = 20000 div 255 = 78;
      // result = 78*100 div 255 + 149*155 div 255 = 30 + 90.
      {{127, 100, 50, 0, 0}, 120},
      {{127, 0, 50, 0, 0}, 149},  // P2 = 0: the plain linear blend
      {{0, 0, 50, 0, 0}, 200},    // P1 = 0: the source
      {{255, 0, 50, 0, 0}, 100},  // P1 = 255: the drawing
  };
  for (const Case& c : cases) {
    const Bitmap a = Bitmap::Filled(3, 1, RgbColour(200, 200, 200));
    Bitmap b = Bitmap::Filled(3, 1, RgbColour(100, 100, 100));
    TestRun ctx;
    MergeWithSource(a, b, c.p, ctx);
    ExpectPixel(b, 2, 0, c.expected, c.expected, c.expected);
    EXPECT_FALSE(ctx.Processing);
    EXPECT_EQ(ctx.reports.size(), 2u);
  }
  // Different sizes: nothing at all, Processing stays set, no progress.
  const Bitmap a = Bitmap::Filled(3, 1, kWhite);
  Bitmap b = Bitmap::Filled(3, 2, kBlack);
  const Bitmap before = b;
  TestRun ctx;
  MergeWithSource(a, b, ParameterModel::ParamDefaults()[13], ctx);
  EXPECT_EQ(b, before);
  EXPECT_TRUE(ctx.Processing);
  EXPECT_TRUE(ctx.reports.empty());
}

struct MergeRun {
  Workspace ws;
  ParameterModel model;
  History history;
  TestRun ctx;
  DrawingRunOptions options;
  MergeRun(Bitmap source, Bitmap drawing) {
    ws.Source = std::move(source);
    ws.Drawing = std::move(drawing);
    model.CurrentStyle = 13;
    model.ParamValues[13] = {0, 0, 50, 0, 0};  // the source itself
    options.RecordHistory = false;
  }
  RunResult Run() { return RunDrawing(ws, model, history, ctx, options); }
};

TEST(MergeRun, MergesIntoTheDrawingsCentreAndRefusesASmallerDrawing) {
  // A larger drawing: the 2 x 2 centre block at (1, 1) of the 4 x 4 drawing is merged.
  Bitmap drawing = Bitmap::Filled(4, 4, RgbColour(9, 9, 9));
  MergeRun larger(Bitmap::Filled(2, 2, RgbColour(70, 80, 90)), drawing);
  larger.model.ParamValues[13] = {255, 0, 50, 0, 0};  // P1 = 255: the drawing's part
  larger.ws.Drawing.setColour(1, 1, RgbColour(1, 2, 3));
  EXPECT_TRUE(DrawingTooSmallMessage(larger.ws).empty());
  ASSERT_EQ(larger.Run().status, RunStatus::Completed);
  ASSERT_EQ(larger.ws.Drawing.width(), 2);
  ExpectPixel(larger.ws.Drawing, 0, 0, 1, 2, 3);
  ExpectPixel(larger.ws.Drawing, 1, 1, 9, 9, 9);

  // The dispatcher keeps the drawing for the merge even without the keep-background option.
  MergeRun same(Bitmap::Filled(3, 2, RgbColour(200, 200, 200)),
                Bitmap::Filled(3, 2, RgbColour(100, 100, 100)));
  same.model.ParamValues[13] = {127, 0, 50, 0, 0};
  ASSERT_EQ(same.Run().status, RunStatus::Completed);
  ExpectPixel(same.ws.Drawing, 2, 1, 149, 149, 149);

  // A drawing narrower than the source: nothing can be merged. The dispatcher refuses the
  // run with the reason and leaves the drawing as it was.
  const Bitmap narrow = Bitmap::Filled(2, 3, RgbColour(40, 50, 60));
  MergeRun smaller(Bitmap::Filled(4, 3, kWhite), narrow);
  const RunResult refused = smaller.Run();
  EXPECT_EQ(refused.status, RunStatus::Refused);
  EXPECT_EQ(refused.error, DrawingTooSmallMessage(smaller.ws));
  EXPECT_NE(refused.error.find("at least as large as the source"), std::string::npos);
  EXPECT_EQ(smaller.ws.Drawing, narrow);
}

// ---- Emergence ----

TEST(RandomPolygons, FlatSourceStopsItselfAfter800FailuresInARow) {
  // P1 = 0: once the sheet is covered every drawn point is accepted (error 0 > -t div 256)
  // and no quadrilateral can lower the error, so the run gives up long before t = 0.
  Bitmap s = Bitmap::Filled(16, 12, RgbColour(80, 120, 160));
  Bitmap o;
  TestRun ctx;
  const bool gaveUp = RandomPolygons(s, o, {0, 80, 0, 25, 130}, false, ctx);
  EXPECT_TRUE(gaveUp);
  EXPECT_TRUE(ctx.StopRequested);
  ASSERT_FALSE(ctx.reports.empty());
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{110, 100, 1, 1}));
  ExpectPixel(o, 8, 6, 80, 120, 160);

  // With P1 = 255 covered points are never accepted, so nothing fails and the run ends.
  Bitmap s2 = Bitmap::Filled(16, 12, RgbColour(80, 120, 160));
  TestRun ctx2;
  EXPECT_FALSE(RandomPolygons(s2, o, {255, 0, 0, 25, 130}, false, ctx2));
  EXPECT_FALSE(ctx2.StopRequested);
}

TEST(RandomPolygons, EndsOnceNoPointCanStartAShapeLeavingTheGeneratorAsTheFullRunWould) {
  // Black 16 x 12 source with P1 = 255: no point ever exceeds the threshold 255 - t div 256
  // on the black sheet, so every search spends its 152 draws and nothing is drawn. With
  // P2 = 0 the steps are t = 4000 .. 0, each with 1 + density * 2 searches, density being
  // (7000 - t) div 1315 (size factor (16 div 102 + 12 div 77) div 20 + 2 = 2).
  int64_t searches = 0;
  for (int t = 4000; t >= 0; --t) searches += 1 + (7000 - t) / 1315 * 2;
  RandomGenerator expected(1969);
  for (int64_t i = 0; i < 152 * searches; ++i) expected.next();

  Bitmap s = Bitmap::Filled(16, 12, kBlack), o;
  TestRun ctx;
  EXPECT_FALSE(RandomPolygons(s, o, {255, 0, 0, 25, 130}, false, ctx));
  EXPECT_EQ(ctx.random().seed(), expected.seed());
  EXPECT_EQ(o, Bitmap::Filled(16, 12, kBlack));
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{4000, 4000, 1, 1}));
  // The run ended after a few searches of the first steps, not after 4001 steps with a
  // turn of the message loop each.
  EXPECT_LT(ctx.pumps, 16 * 12);
}

TEST(RandomPolygons, OnePixelWideOrHighPicturesEndWhenTheDrawingIsComplete) {
  // Flat pictures one pixel across at the maximum parameters: the quadrilaterals soon
  // cover every pixel in the source's colour, after which no point can start a shape.
  // The run then ends, within turns of the message loop counted by the pixels, where it
  // used to go through all 255 * 128 + 4000 steps with a turn each.
  for (const auto& [w, h] : {std::pair{1, 500}, std::pair{500, 1}}) {
    Bitmap s = Bitmap::Filled(w, h, RgbColour(80, 120, 160)), o;
    TestRun ctx;
    EXPECT_FALSE(RandomPolygons(s, o, {255, 255, 100, 255, 255}, false, ctx));
    EXPECT_EQ(o, s) << w << "x" << h;
    EXPECT_LE(ctx.pumps, w * h) << w << "x" << h;
    EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{36640, 36640, 1, 1}));
  }
}

TEST(EmergenceRun, RaisesP5ToP4AndReopensTheParametersAfterGivingUp) {
  Workspace ws;
  ws.Source = Bitmap::Filled(16, 12, RgbColour(80, 120, 160));
  ws.Drawing = ws.Source;
  ParameterModel model;
  model.CurrentStyle = 22;
  model.ParamValues[22] = {0, 80, 0, 60, 20};
  History history;
  TestRun ctx;
  DrawingRunOptions options;
  options.RecordHistory = false;
  EXPECT_EQ(RunDrawing(ws, model, history, ctx, options).status, RunStatus::Stopped);
  EXPECT_EQ(model.ParamValues[22][4], 60);
  EXPECT_TRUE(ws.ShowParametersWhenIdle);
  ExpectPixel(ws.Drawing, 8, 6, 80, 120, 160);
}

TEST(RandomPolygons, StopReturnsPromptlyWithThePartialDrawing) {
  Bitmap full, partial;
  {
    Bitmap s = reference::SampleFixture();
    TestRun ctx;
    RandomPolygons(s, full, ParameterModel::ParamDefaults()[22], false, ctx);
  }
  Bitmap s = reference::SampleFixture();
  TestRun ctx;
  ctx.stopAtPump = 60;
  RandomPolygons(s, partial, ParameterModel::ParamDefaults()[22], false, ctx);
  EXPECT_EQ(ctx.pumps, 60);  // no further pumping after the stop
  EXPECT_EQ(ctx.reports.back(), (std::array<int32_t, 4>{110, 100, 1, 1}));
  EXPECT_NE(partial, full);
  EXPECT_NE(partial, Bitmap::Filled(64, 48, kBlack));
}

TEST(RandomPolygons, PreviewDrawsAndRaisesTheMaximumToTheMinimum) {
  // P5 < P4 is read as P5 = P4.
  Bitmap s1 = reference::SampleFixture(), s2 = reference::SampleFixture(), o1, o2;
  TestRun a(RunKind::Preview), b(RunKind::Preview);
  RandomPolygons(s1, o1, {100, 10, 30, 60, 20}, false, a);
  RandomPolygons(s2, o2, {100, 10, 30, 60, 60}, false, b);
  EXPECT_EQ(o1, o2);
  EXPECT_NE(o1, Bitmap::Filled(64, 48, kBlack));
}

// ---- Reference pictures: whole runs on the sample fixture ----

TEST(VintageReference, StylesMatchTheirReferences) {
  {
    Bitmap s = reference::SampleFixture(), o;
    TestRun ctx;
    VintagePhoto(s, o, ParameterModel::ParamDefaults()[19], ctx);
    reference::ExpectMatchesReference(o, "style19_sample64x48");
  }
  {
    Workspace ws;
    ws.Source = reference::SampleFixture();
    ws.Drawing = Bitmap(64, 48);
    BilinearStretch(RepositoryBitmap(RepositoryPicture::OldPaper), ws.Drawing);
    ParameterModel model;
    model.CurrentStyle = 13;
    model.ParamValues[13] = ParameterModel::ParamDefaults()[13];
    model.ParamValues[13][1] = 120;  // with the multiply pass
    History history;
    TestRun ctx;
    DrawingRunOptions options;
    options.RecordHistory = false;
    ASSERT_EQ(RunDrawing(ws, model, history, ctx, options).status, RunStatus::Completed);
    reference::ExpectMatchesReference(ws.Drawing, "style13_sample64x48");
  }
  {
    Bitmap s = reference::SampleFixture(), o;
    TestRun ctx;
    ctx.random().setSeed(7);  // the style seeds itself with 1969
    RandomPolygons(s, o, ParameterModel::ParamDefaults()[22], false, ctx);
    reference::ExpectMatchesReference(o, "style22_sample64x48");
  }
}

// ---- Extreme parameters on tiny and flat pictures ----

TEST(VintageSmoke, ExtremeParametersOnTinyAndFlatPictures) {
  const Bitmap pictures[] = {Bitmap::Filled(1, 1, RgbColour(10, 200, 30)),
                             Bitmap::Filled(1, 9, kWhite), Bitmap::Filled(9, 1, kBlack),
                             reference::SampleFixture(),
                             Bitmap::Filled(7, 5, RgbColour(90, 90, 90))};
  for (const Bitmap& picture : pictures) {
    for (int style : {13, 19, 22}) {
      for (bool atMax : {false, true}) {
        StyleParams p{};
        for (int i = 0; i < 5; ++i) {
          p[i] = atMax ? Style(style).params[i].max : Style(style).params[i].min;
        }
        for (bool preview : {true, false}) {
          SCOPED_TRACE(testing::Message() << style << " " << atMax << " " << preview << " "
                                          << picture.width() << "x" << picture.height());
          // A full run of style 22 at its maximum draws millions of quadrilaterals; the
          // fixture takes it as a preview only.
          if (style == 22 && atMax && !preview && picture.width() * picture.height() > 9) continue;
          TestRun ctx;
          ctx.ForPreview = preview;
          Bitmap s = picture, o = picture;
          if (style == 13) MergeWithSource(picture, o, p, ctx);
          if (style == 19) VintagePhoto(s, o, p, ctx);
          if (style == 22) RandomPolygons(s, o, p, false, ctx);
          EXPECT_EQ(o.width(), picture.width());
          EXPECT_EQ(o.height(), picture.height());
        }
      }
    }
  }
}

}  // namespace
}  // namespace velloria
